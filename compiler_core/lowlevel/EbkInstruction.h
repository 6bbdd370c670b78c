// The low-level graph's machine instruction: what the graph and its passes ask of every
// instruction without knowing the machine (size and spans, kind of control transfer,
// destinations, copying, comparing, inverting, writing and printing). A target's classes
// derive from it; the code node that holds an instruction owns it. The operations are in
// slot order; the generic answers are the ones a target that says nothing gets.
#pragma once

#include <cstdint>
#include <iosfwd>

class EbkCodeNode;
class EbkGraph;
class EbkLabel;
class EbkNode;
class OgSegmentPart;

class EbkInstruction {
public:
  virtual ~EbkInstruction() = default;
  virtual bool Equals(const EbkInstruction& other) const = 0;
  // A strict order consistent with Equals. Only asked of instructions that answer HasOrder:
  // the passes that sort instructions ask that first and never rely on an exception.
  virtual bool LessThan(const EbkInstruction& other) const;
  virtual bool HasOrder() const { return false; }
  // Equal instructions answer one key (unequal ones may too): passes that look for equal
  // instructions among many compare only those of one key.
  virtual uint64_t EqualityKey() const { return 0; }
  virtual EbkInstruction* Clone() const = 0;
  virtual uint32_t ByteSize() const = 0;
  virtual uint32_t ShortestSpan() const;
  virtual uint32_t NextSpan(uint32_t span) const;
  virtual uint32_t LongestSpan() const;
  virtual bool IsOutOfRange(int32_t distance, uint32_t span) const;
  virtual bool IsConditionalBranch() const { return false; }
  virtual bool IsUnconditionalJump() const { return false; }
  virtual bool IsBranch() const { return IsConditionalBranch() || IsUnconditionalJump(); }
  virtual bool IsSameKindOfBranch(const EbkInstruction& other) const;
  virtual bool IsCall() const { return false; }
  virtual bool EndsFlowHere(const EbkNode*, bool flag) const { return EndsFlowHereFor(flag); }
  virtual bool EndsFlowHereFor(bool) const { return false; }
  virtual bool IsSpecialFlow() const { return false; }
  virtual bool HasSideEffect() const { return false; }
  virtual bool FallsThrough() const { return true; }
  virtual bool HasExceptionDestination() const { return false; }
  virtual bool StopsFallThrough() const { return false; }
  virtual bool StopsFallThroughBefore() const { return false; }
  virtual bool StopsFallThroughAfter() const { return false; }
  virtual bool HasExceptionFlow() const { return false; }
  virtual EbkLabel* Destination() const;
  virtual EbkLabel* ExceptionDestination() const;
  virtual void Generate(OgSegmentPart& output, EbkGraph* graph, EbkCodeNode& node) const = 0;
  // A new instruction with the opposite condition, or null when there is none.
  virtual EbkInstruction* InvertCondition() const { return nullptr; }
  virtual void SetDestination(EbkGraph* graph, EbkGraph* labelGraph, EbkLabel* label);
  virtual void SetExceptionDestination(EbkGraph* graph, EbkGraph* labelGraph, EbkLabel* label);
  virtual bool IsBranchAlike(EbkGraph*, EbkGraph*, const EbkInstruction&) const { return false; }
  virtual bool InstructionFlagQuery(uint32_t) const { return false; }
  virtual void Print(std::ostream& out) const = 0;

  // How far below SP the instruction reaches while it runs: a library routine's return
  // address and its pushes. What outlasts the instruction is its transfer list's; a call of a
  // function counts the callee's own usage instead.
  static constexpr uint32_t kUnknownStackDepth = ~0u;
  virtual uint32_t StackDepthWhileRunning() const { return 0; }
};
