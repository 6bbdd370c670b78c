// The bit-field pass of one function: per statement, which bits of each integer node its users
// need and which may be non-zero with the memory bits they carry; single-use temporaries
// forwarded into their one reader; shift-and-mask code on memory words rebuilt as bit-field
// reads, or the target's extract intrinsic, wherever the target performs them; fields written
// with their own value dropped; and shifts spread over the logic the rewriting made.
#pragma once

#include "compiler_core/optimizer/rootaccess/GoLiveTemporaryChecker.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class GoBasicBlock;
class GoCtrlFlow;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoRootCvm;
class GoSimpleMaker;
class GoTargetControlAdvanced;
class PaType;

struct GoBitRecord {
  static constexpr uint8_t kFromMemory = 1;
  static constexpr uint8_t kAllDemanded = 2;
  static constexpr uint8_t kInverted = 4;

  // Both within the node's type.
  uint64_t maybe = 0;
  uint64_t demanded = 0;
  // The load whose memory bits the value carries, and the bit of it that bit 0 comes from.
  GoIndExprCvm* source = nullptr;
  int32_t position = 0;
  uint8_t flags = 0;
};

class GoBitfieldImpl final : public GoLiveTemporaryChecker {
public:
  // A pass's work on one statement is bounded: the statement is processed again only this many
  // times, and shifts are spread over at most this many rounds.
  static constexpr int32_t kStatementRounds = 8;

  explicit GoBitfieldImpl(GoFunction& function);
  ~GoBitfieldImpl() override;

  void ProcessBlock(GoBasicBlock& block);
  void ProcessStatement(GoRootCvm& statement);
  // Whether a cap ended some work early since the last call.
  bool TakeCapped();

  void DemandBits(GoExprCvm* node, uint64_t demand);
  void DemandAllBits(GoExprCvm* node);
  const GoBitRecord* RecordOf(const GoExprCvm* node) const;
  // The value the definition of the temporary the load reads stores, before the statement.
  GoExprCvm* FindDefinition(const GoIndExprCvm& load, const GoRootCvm& statement) const;
  bool ForwardTemporaries(GoRootCvm& statement);

  void RewriteOperand(GoExprCvm* node, bool shifted);
  void RecognizeExtract(GoExprCvm* node, bool shifted);
  void RecognizeBitTest(GoExprCvm* node, bool shifted);

protected:
  void OnLoad(GoIndExprCvm& load) override;

private:
  struct TemporaryRead {
    GoIndExprCvm* load;
    bool live;
  };

  void StoreRecord(GoExprCvm* node, uint64_t demand);
  GoBitRecord Compute(const GoExprCvm& node, uint64_t demand);
  uint64_t OperandDemand(const GoExprCvm& node, uint64_t demand, bool second) const;
  void SpreadShifts(GoRootCvm& statement);
  bool IsNoOpWrite(const GoRootCvm& statement) const;
  // A bit-field read of the source's field, or the target's extract call; null when the target
  // refuses both.
  GoExprCvm* ReadField(GoIndExprCvm& source, PaType* field, int32_t offset, int32_t width, bool unsignedRead);
  // Clears the attribute words above a node whose bits changed.
  void InvalidateAbove(GoExprCvm* node);
  bool VolatileAllowed(const GoIndExprCvm& access) const;

  GoFunction& function_;
  GoSimpleMaker& maker_;
  GoTargetControlAdvanced* target_;
  // Bit 0: multi-bit fields allowed; bit 1: volatile locations may be rewritten.
  uint8_t flags_ = 0;
  int32_t bitLoadOperator_;
  // By creation number, which a node made after another's deletion never reuses; looked up
  // only, and live for one statement.
  std::unordered_map<uint64_t, GoBitRecord> records_;
  std::vector<GoExprCvm*> removals_;
  std::vector<GoExprCvm*> shifts_;
  // Ordered by variable number.
  std::map<int32_t, std::vector<TemporaryRead>> reads_;
  // The statements of the current block deleted when it is done, in the order they were found.
  std::vector<GoRootCvm*> deletions_;
  GoRootCvm* current_ = nullptr;
  bool capped_ = false;
};
