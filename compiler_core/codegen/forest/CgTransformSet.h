// The tree canonicalisation of a forest: every conversion becomes a chain of single steps the
// target supports, aggregate arguments and assignments the target cannot handle as values
// become memory copies, a value returned through the return-value location is stored through
// it, a call that returns through a hidden pointer becomes a statement of its own (one with
// an exception edge keeps it, and the rest of its statement moves to a block of its own), and
// a statement that only reads memory is reduced to its address computation. Only roots whose
// canonical flag is clear are visited; every edit of a tree clears it.
#pragma once

#include <cstdint>

class CgAggregateTypesControl;
class CgAsmCvm;
class CgCastCvm;
class CgCastControl;
class CgCvm;
class CgCvmMaker;
class CgExtraControl;
class CgFlowGraph;
class CgInlineAsmControl;
class CgParaCvm;
class CgRootCvm;
class CgStoreIndCvm;
class PaType;

class CgTransformSet {
 public:
  // `blocks` are the forest's: a call with an exception edge splits its block.
  CgTransformSet(CgCvmMaker& maker, CgFlowGraph& blocks, CgCastControl& cast, CgAggregateTypesControl& aggregates,
                 CgInlineAsmControl* inlineAsm, CgExtraControl* extra);

  void CanonicaliseForest();
  // The root that now stands in the place of `root`; the blocks' orders, dominators and loops
  // are current again when it returns.
  CgRootCvm* Canonicalise(CgRootCvm* root);
  // The node that now stands in the place of the conversion.
  CgCvm* SplitCast(CgCastCvm* cast);
  struct Step {
    PaType* type;
    bool converts;
  };
  // The next type on the way from `current` to `target`.
  Step NextCastStep(PaType* current, PaType* target);

 private:
  // As Canonicalise, but a split block leaves the loop data to RefreshLoopData.
  CgRootCvm* CanonicaliseRoot(CgRootCvm* root);
  void RefreshLoopData();
  CgRootCvm* DropUnusedLoad(CgRootCvm* root);
  CgRootCvm* CanonicaliseReturn(CgRootCvm* root);
  // The node that now stands in the place of `node`.
  CgCvm* Normalise(CgCvm* node);
  void LowerAsmOperands(CgAsmCvm& statement);
  CgCvm* LowerAggregateArgument(CgParaCvm* argument);
  CgCvm* LowerAggregateAssignment(CgStoreIndCvm* store);
  CgCvm* HoistHiddenResultCall(CgCvm* call);
  CgCvm* KeepExceptionEdge(CgRootCvm& jump, CgCvm* call);

  CgCvmMaker& maker_;
  CgFlowGraph& graph_;
  CgCastControl& cast_;
  CgAggregateTypesControl& aggregates_;
  CgInlineAsmControl* inlineAsm_;
  CgExtraControl* extra_;
  // A block was split after the graph got its orders: they are made again once, when the
  // canonicalisation is done (nothing on its way reads them), not once per split.
  bool loopDataStale_ = false;
};
