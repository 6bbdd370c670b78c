// The two kinds of T8 instruction behind T8Instr: plain forms of a fixed size, and branches
// and calls to a label, which grow through their spans.
#pragma once

#include "tools/llscript/t8/T8Instr.h"

#include <cstdint>
#include <string>
#include <vector>

class T8Plain final : public T8Instr {
public:
  // `assembly` is the operands as the assembler is given them (the operands as written when it
  // is empty); `externals` the names they refer to, which the module's object takes from
  // other objects.
  T8Plain(std::string mnemonic, std::string operands, uint32_t size, bool writesFlags, std::string assembly = {},
          std::vector<std::string> externals = {})
      : mnemonic_(std::move(mnemonic)),
        operands_(std::move(operands)),
        assembly_(assembly.empty() ? operands_ : std::move(assembly)),
        externals_(std::move(externals)),
        size_(size),
        writesFlags_(writesFlags) {}

  bool Equals(const EbkInstruction& other) const override;
  EbkInstruction* Clone() const override { return new T8Plain(*this); }
  uint32_t ByteSize() const override { return size_; }
  bool EndsFlowHereFor(bool) const override { return mnemonic_ == "RET"; }
  std::vector<Line> LinesAt(uint32_t span, const EbkGraph* graph) const override;
  void Generate(OgSegmentPart& output, EbkGraph* graph, EbkCodeNode& node) const override;
  std::string Text() const override;
  bool WritesFlags() const override { return writesFlags_; }
  // The statics named "io_..." are device registers: every access of one must happen, once and
  // in its place.
  bool HasSideEffect() const override;
  const std::string& Mnemonic() const { return mnemonic_; }
  // Joined by ", ".
  const std::string& Operands() const { return operands_; }

protected:
  int Rank() const override { return 0; }

private:
  std::string mnemonic_;
  std::string operands_;
  std::string assembly_;
  std::vector<std::string> externals_;
  uint32_t size_;
  bool writesFlags_;
};

class T8Branch final : public T8Instr {
public:
  enum Kind : uint8_t { kJump, kConditional, kCall };

  // `condition` is the condition's name for a conditional branch ("EQ"), else empty. A branch
  // made long starts at its longest span.
  T8Branch(Kind kind, std::string condition, EbkLabel* destination, bool madeLong = false)
      : kind_(kind), condition_(std::move(condition)), destination_(destination), madeLong_(madeLong) {}

  bool Equals(const EbkInstruction& other) const override;
  EbkInstruction* Clone() const override { return new T8Branch(*this); }
  uint32_t ByteSize() const override { return madeLong_ ? LongestSpan() : ShortestSpan(); }
  uint32_t ShortestSpan() const override { return 2; }
  uint32_t NextSpan(uint32_t) const override { return LongestSpan(); }
  uint32_t LongestSpan() const override { return kind_ == kConditional ? 5 : 3; }
  bool IsOutOfRange(int32_t distance, uint32_t span) const override;
  bool IsConditionalBranch() const override { return kind_ == kConditional; }
  bool IsUnconditionalJump() const override { return kind_ == kJump; }
  bool IsSameKindOfBranch(const EbkInstruction& other) const override;
  bool IsCall() const override { return kind_ == kCall; }
  bool FallsThrough() const override { return kind_ != kJump; }
  EbkLabel* Destination() const override { return destination_; }
  EbkLabel* ExceptionDestination() const override { return nullptr; }
  std::vector<Line> LinesAt(uint32_t span, const EbkGraph* graph) const override;
  EbkInstruction* InvertCondition() const override;
  void SetDestination(EbkGraph*, EbkGraph*, EbkLabel* label) override { destination_ = label; }
  std::string Text() const override;
  // A call may change any flag; a conditional branch reads them.
  bool WritesFlags() const override { return kind_ == kCall; }
  bool ReadsFlags() const override { return kind_ == kConditional; }

  // The mnemonic of the short form.
  std::string Mnemonic() const;

protected:
  int Rank() const override { return 1 + kind_; }

private:
  Kind kind_;
  std::string condition_;
  EbkLabel* destination_;
  bool madeLong_;
};

// Mnemonic and operands in the columns of an STM8 assembler line.
std::string T8Line(const std::string& mnemonic, const std::string& operands);
// The condition that tests the opposite; empty for a name that is no condition.
std::string T8InvertedCondition(const std::string& condition);
