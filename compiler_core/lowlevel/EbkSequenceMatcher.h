// Matching two instruction tails for the cross-jump passes: walking back from two end nodes in
// step while the nodes pair, keeping only as much of the tail as one copy can stand for (its
// flows correspond and nothing outside enters the copy that goes), and the tests that decide
// whether a match is worth a jump. A matcher does its work in its constructor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class EbkCodeNode;
class EbkCrossCallHandler;
class EbkInstruction;
class EbkNode;

// A match as the passes keep it: side A is replaced by a jump into side B, which stays.
struct EbkSequenceMatch {
  EbkNode* startA = nullptr;
  EbkNode* endA = nullptr;
  EbkNode* startB = nullptr;
  EbkNode* endB = nullptr;
  uint32_t byteSize = 0;
  uint32_t count = 0;
  const EbkInstruction* jumpInstruction = nullptr;

  void SwapSides() {
    std::swap(startA, startB);
    std::swap(endA, endB);
  }
};

class EbkSequenceMatcher {
public:
  EbkSequenceMatcher(EbkNode* endA, EbkNode* endB, int32_t mode) : endA_(endA), endB_(endB), mode_(mode) {}
  EbkSequenceMatcher(const EbkSequenceMatcher&) = delete;
  EbkSequenceMatcher& operator=(const EbkSequenceMatcher&) = delete;
  virtual ~EbkSequenceMatcher() = default;

  bool Found() const { return found_; }
  EbkNode* StartA() const { return startA_; }
  EbkNode* EndA() const { return endA_; }
  EbkNode* StartB() const { return startB_; }
  EbkNode* EndB() const { return endB_; }
  uint32_t ByteSize() const { return byteSize_; }
  uint32_t Count() const { return count_; }
  int32_t Mode() const { return mode_; }

  // Both tails end in a jump out of the graph and share more than it; else more than
  // `minSize` bytes (by size) or more than one instruction.
  bool IsWorthwhile(bool bySize, uint32_t minSize) const;
  bool IsLargerThan(uint32_t minSize) const { return IsWorthwhile(true, minSize); }

protected:
  virtual bool Equal(EbkCodeNode& a, EbkCodeNode& b) = 0;
  // Walks back from the ends, then trims the pairs to a tail one copy can stand for.
  void Match();
  void SetEndB(EbkNode* node) { endB_ = node; }

private:
  bool Pairs(EbkNode& a, EbkNode& b);
  // Where the walk goes on from a pair; false where it stops.
  bool StepBack(EbkNode*& a, EbkNode*& b) const;
  // How many of the first `count` pairs stay before the first whose labels or branches do
  // not correspond.
  size_t Prune(size_t count) const;
  // Whether the first `count` pairs make tails whose copies can be swapped.
  bool Consistent(size_t count) const;

  bool found_ = false;
  EbkNode* startA_ = nullptr;
  EbkNode* endA_;
  EbkNode* startB_ = nullptr;
  EbkNode* endB_;
  uint32_t byteSize_ = 0;
  uint32_t count_ = 0;
  int32_t mode_;
  std::vector<std::pair<EbkNode*, EbkNode*>> pairs_;
};

// Equal as the handler's instruction comparison says.
class SequenceMatcher : public EbkSequenceMatcher {
public:
  SequenceMatcher(EbkNode* endA, EbkNode* endB, int32_t mode, EbkCrossCallHandler& handler)
      : EbkSequenceMatcher(endA, endB, mode), handler_(handler) {}

protected:
  bool Equal(EbkCodeNode& a, EbkCodeNode& b) override;
  EbkCrossCallHandler& handler_;
};

// Across functions.
class InterSequenceMatcher final : public SequenceMatcher {
public:
  InterSequenceMatcher(EbkNode* endA, EbkNode* endB, EbkCrossCallHandler& handler);
};

// Inside one function: the attached call-frame sets must be equal too, and side B may end
// just before a closing jump that side A lacks.
class IntraSequenceMatcher final : public SequenceMatcher {
public:
  IntraSequenceMatcher(EbkNode* endA, EbkNode* endB, EbkCrossCallHandler& handler);

  bool SkippedJump() const { return skippedJump_; }
  const EbkInstruction* JumpInstruction() const { return jumpInstruction_; }
  bool IsWorthwhileIntra(bool bySize, uint32_t minSize) const {
    return IsWorthwhile(bySize, minSize) || (skippedJump_ && Count() >= 1);
  }
  EbkSequenceMatch Result() const;

protected:
  bool Equal(EbkCodeNode& a, EbkCodeNode& b) override;

private:
  bool skippedJump_ = false;
  const EbkInstruction* jumpInstruction_ = nullptr;
};
