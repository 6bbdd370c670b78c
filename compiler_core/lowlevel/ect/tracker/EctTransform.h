// The base of the passes that rewrite instructions one at a time through the tracker: a walk
// over the reachable blocks, forwards or backwards, offering every instruction node with its
// context pair to the subclass, which keeps it, replaces its instruction or removes it. The
// analyses are brought up to date after every step unless the pass asks otherwise.
#pragma once

#include <cstdint>

class EbkInstruction;
class EctBasicBlock;
class EctBlockNode;
class EctContextPair;
class EctFlowGraph;
class EctInstrRules;
class EctTracker;

class EctTransform {
public:
  // Each step outside a begin/end-update bracket of the tracker.
  static constexpr uint8_t kNoUpdateBracket = 2;

  EctTransform(EctTracker& tracker, uint8_t flags);
  EctTransform(const EctTransform&) = delete;
  EctTransform& operator=(const EctTransform&) = delete;
  virtual ~EctTransform() = default;

  // The node's own instruction keeps it; null removes the node; any other instruction, which
  // the tracker then owns, takes its place.
  virtual EbkInstruction* Transform(EctBlockNode& node, EctContextPair& pair) = 0;

  // Whether any step changed something.
  bool RunForward();
  bool RunBackward();
  // Offers the node at `at` and moves `at` on, reading the block as the step left it:
  // forwards to the node after it (or to its replacement), backwards to the node before it.
  // Whether the step changed something.
  bool Step(EctBlockNode*& at, bool forward);

protected:
  EctTracker& Tracker() const { return tracker_; }
  EctFlowGraph& FlowGraph() const { return flowGraph_; }
  EctInstrRules& InstrRules() const { return instrRules_; }

private:
  bool Run(bool forward);
  bool BracketedStep(EctBlockNode*& at, bool forward);

  EctTracker& tracker_;
  EctFlowGraph& flowGraph_;
  EctInstrRules& instrRules_;
  uint8_t flags_;
};
