// The module handler of the low-level graphs and the target's plug-ins in it, as far as the
// graphs ask them: which option flags a graph gets, what happens when a node goes, how two
// copies of one instruction merge and how padding is made. The module driver and the other
// operations of the plug-ins come with the module passes.
#pragma once

#include <cstdint>

class EbkGraph;
class EbkHandler;
class EbkInstruction;
class EbkNode;

class EbkHandlerInterface {
public:
  virtual ~EbkHandlerInterface() = default;
  // Null until the handler is installed.
  EbkHandler* Owner() const { return owner_; }
  void SetOwner(EbkHandler* owner) { owner_ = owner; }

private:
  EbkHandler* owner_ = nullptr;
};

class EbkOptimizationHandler : public EbkHandlerInterface {
public:
  // The module optimisation word: one for the process, 0 at start.
  static uint32_t Flags() { return flags_; }
  static void SetFlags(uint32_t flags) { flags_ = flags; }
  // The flags with the bits they imply: 0x8 or 0x80 imply 0x200 (label merge), 0x80 implies
  // 0x100 (unreachable-code removal).
  static uint32_t ImpliedFlags(uint32_t flags);

  // The option flags of one graph, by its function.
  virtual void SetGraphFlags(EbkGraph& graph) = 0;
  virtual void NodeRemoved(EbkNode*) {}

private:
  static inline uint32_t flags_ = 0;
};

class EbkInstructionHandler : public EbkHandlerInterface {
public:
  // Called while the graph is patched in front of `node`, which the padding replaces.
  virtual void MakePadding(EbkGraph* graph, uint32_t bytes, EbkNode* node);
  virtual void CreatePadding(EbkGraph* graph, uint32_t bytes);
  // One instruction standing for both, or null when the target has none.
  virtual EbkInstruction* InstructionQuery(const EbkInstruction&, const EbkInstruction&) { return nullptr; }
};

class EbkHandler {
public:
  EbkHandler(EbkOptimizationHandler* optimization, EbkInstructionHandler* instructions);
  EbkHandler(const EbkHandler&) = delete;
  EbkHandler& operator=(const EbkHandler&) = delete;

  EbkOptimizationHandler* Optimization() const { return optimization_; }
  EbkInstructionHandler* Instructions() const { return instructions_; }

private:
  EbkOptimizationHandler* optimization_;
  EbkInstructionHandler* instructions_;
};
