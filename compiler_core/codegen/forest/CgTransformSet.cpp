// Canonical form of the roots: the statement and return rewrites at the root, then every node
// normalised bottom-up in evaluation order, continuing after each replacement.
#include "compiler_core/codegen/forest/CgTransformSet.h"

#include "compiler_core/codegen/BeCallingConvention.h"
#include "compiler_core/codegen/CgControls.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/forest/CgAsmOperandLowering.h"
#include "compiler_core/parser/tqf_specific/handover/PaHandOver.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

bool IsVolatileLoad(const CgCvm* node) {
  if (!node || node->Kind() != 48) return false;
  BeCvmAttributes attributes;
  node->PrimaryAttributes(attributes, false);
  return attributes.isVolatile != 0;
}

bool IsPlainLoad(const CgCvm* node) { return node && node->Kind() == 48 && !IsVolatileLoad(node); }

bool IsStatement(const CgCvm* node) { return node && (node->Kind() == 47 || node->Kind() == 93); }

bool IsAggregate(PaType* type) { return type && type->AsAggregate(); }

// A variable or its address, a constant, or either plus a constant.
bool IsSimpleAddress(const CgCvm* node) {
  auto leaf = [](const CgCvm* n) { return n && (n->Kind() == 43 || n->Kind() == 40 || n->Kind() == 39); };
  if (leaf(node)) return true;
  return node && node->Kind() == 57 && leaf(node->Op1()) && node->Op2() && node->Op2()->Kind() == 39;
}

}  // namespace

CgTransformSet::CgTransformSet(CgCvmMaker& maker, CgFlowGraph& blocks, CgCastControl& cast,
                               CgAggregateTypesControl& aggregates, CgInlineAsmControl* inlineAsm,
                               CgExtraControl* extra)
    : maker_(maker), graph_(blocks), cast_(cast), aggregates_(aggregates), inlineAsm_(inlineAsm), extra_(extra) {}

void CgTransformSet::CanonicaliseForest() {
  // Blocks split on the way are visited too.
  for (CgBasicBlock* block = graph_.StartBlock(); block; block = block->Next())
    for (CgRootCvm* root = block->FirstRoot(); root; root = root->NextRoot())
      if (!root->IsCanonical()) root = CanonicaliseRoot(root);
  RefreshLoopData();
}

CgRootCvm* CgTransformSet::Canonicalise(CgRootCvm* root) {
  root = CanonicaliseRoot(root);
  RefreshLoopData();
  return root;
}

void CgTransformSet::RefreshLoopData() {
  if (!loopDataStale_) return;
  loopDataStale_ = false;
  graph_.RecomputeLoopData();
}

CgRootCvm* CgTransformSet::DropUnusedLoad(CgRootCvm* root) {
  CgCvm* load = root->Op1();
  while (IsPlainLoad(load->Op1())) load = load->Op1();
  CgCvm* address = load->RawOp1()->Detach();
  CgCvm* loads = root->RawOp1()->Detach();
  address->Paste(root, 1);
  delete loads;
  return root;
}

CgRootCvm* CgTransformSet::CanonicaliseReturn(CgRootCvm* root) {
  CgVariableLocation& result = *maker_.ResultAddressLocation();
  CgCvm* value = root->RawOp1()->Detach();
  CgCvm* address = maker_.MakeLoadOf(result);
  CgStoreIndCvm* store = maker_.MakeStore(root->Type(), address, value, result.Type(), CgAccessRef::Empty());
  CgRootCvm* replacement = maker_.MakeReturnValue(root->Type(), store);
  replacement->SetDebug(root->ReleaseDebug());
  root->Block()->Replace(root, replacement);
  delete root;
  return replacement;
}

CgRootCvm* CgTransformSet::CanonicaliseRoot(CgRootCvm* root) {
  if (root->IsEmptied()) {
    root->SetCanonical(true);
    return root;
  }
  if (root->Kind() == 60) LowerAsmOperands(*root->AsAsm());
  if (root->Kind() != 94) {
    if (IsStatement(root) && IsPlainLoad(root->Op1())) root = DropUnusedLoad(root);
    CgVariableLocation* result = maker_.ResultAddressLocation();
    if (root->Kind() == 46 && result && root->Op1() && !(root->Op1()->Type() && root->Op1()->Type()->AsPointer()))
      root = CanonicaliseReturn(root);
  }
  for (CgCvm* node = root->FirstLeaf();;) {
    if (node == root) break;
    CgCvm* replacement = Normalise(node);
    node = replacement->NextInEvaluationOrder();
  }
  root->SetCanonical(true);
  return root;
}

// The trees that now carry the operands in front of the statement are canonical like any.
void CgTransformSet::LowerAsmOperands(CgAsmCvm& statement) {
  CgBasicBlock& block = *statement.Block();
  CgRootCvm* previous = statement.PreviousRoot();
  CgLowerAsmOperands(statement, maker_, *inlineAsm_, pa_asm_option_set());
  for (CgRootCvm* root = previous ? previous->NextRoot() : block.FirstRoot(); root && root != &statement;
       root = root->NextRoot())
    root = CanonicaliseRoot(root);
}

CgCvm* CgTransformSet::Normalise(CgCvm* node) {
  if (CgCastCvm* cast = node->AsCast()) return SplitCast(cast);
  if (node->AsCall()) return HoistHiddenResultCall(node);
  if (!IsAggregate(node->Type())) return node;
  if (node->Kind() == 44 && node->Op2() && node->Op2()->Kind() == 48) return LowerAggregateArgument(node->AsPara());
  if (node->Kind() == 49 && node->Op2() && node->Op2()->Kind() == 48)
    return LowerAggregateAssignment(node->AsStoreInd());
  return node;
}

CgCvm* CgTransformSet::LowerAggregateArgument(CgParaCvm* argument) {
  CgIndCvm* load = argument->Op2()->AsInd();
  PaType* type = load->Type();
  uint64_t size = type->Size();
  uint32_t alignment = type->Alignment();
  CgCvm* call = argument->Parent();
  while (call && !call->AsCallBase()) call = call->Parent();
  if (CgFunctionArgument* own = argument->FunctionArgument();
      own && own->Type() && own->Type()->Alignment() > alignment) {
    alignment = own->Type()->Alignment();
    size = (size + alignment - 1) / alignment * alignment;
  }
  BeCvmAttributes attributes;
  load->PrimaryAttributes(attributes, false);
  if (!aggregates_.IsReservedOperandType(*argument, call, type, load->PointerType(), attributes, size, alignment))
    return argument;
  CgCvm* rest = argument->RawOp1() ? argument->RawOp1()->Detach() : nullptr;
  CgCvm* address = load->RawOp1()->Detach();
  CgLongFargCvm* copy = maker_.MakeLongFarg(type, rest, address, load->PointerType(), load->Access(), size, alignment,
                                            size, alignment, argument->ReleaseArgument());
  argument->ReplaceWith(copy);
  delete argument;
  return copy;
}

CgCvm* CgTransformSet::LowerAggregateAssignment(CgStoreIndCvm* store) {
  CgIndCvm* load = store->Op2()->AsInd();
  BeCvmAttributes source, destination;
  load->PrimaryAttributes(source, false);
  store->PrimaryAttributes(destination, false);
  if (!aggregates_.IsReservedType(*store, store->Type(), load->PointerType(), source, store->PointerType(),
                                  destination))
    return store;
  CgCvm* parent = store->Parent();
  CgCvm* from = load->RawOp1()->Detach();
  CgCvm* to = store->RawOp1()->Detach();
  CgMoveLongCvm* move = maker_.MakeMoveLong(store->Type(), from, to, store->PointerType(), load->PointerType(),
                                            CgAccessRef::Combine(load->Access(), store->Access()));
  CgCvm* replacement = move;
  // A store whose value is used keeps its value: the destination read back after the move.
  if (parent && parent->Kind() != 46 && !IsStatement(parent))
    replacement = maker_.MakeLoad(store->Type(), move, store->PointerType(), CgAccessRef::ReadBack(store->Access()));
  store->ReplaceWith(replacement);
  delete store;
  return replacement;
}

CgCvm* CgTransformSet::HoistHiddenResultCall(CgCvm* node) {
  CgCallCvm* call = node->AsCall();
  if (call->Kind() == 1 || call->Kind() == 5 || !call->Layout() || !call->Layout()->HasHiddenResult() ||
      !call->ResultTemporary())
    return call;
  if (call->FirstFlag() || IsStatement(call->Parent())) return call;
  CgRootCvm* root = call->RawRoot();
  CgBasicBlock* block = root->Block();
  CgCvm* argument = call->ReturnArgument();
  if (!IsSimpleAddress(argument)) {
    // The address is computed once, into a temporary, before the statement.
    CgVariableLocation& location = *maker_.MakeLocation(argument->Type(), true, nullptr, 0, false, 0, nullptr);
    CgCvm* parentOfValue = argument->Parent();
    int which = 0;
    argument->Cut(which);
    CgRootCvm* compute = maker_.MakeQuitExpr(argument->Type(), maker_.MakeStoreTo(location, argument));
    block->InsertBefore(root, compute);
    CanonicaliseRoot(compute);
    argument = maker_.MakeLoadOf(location);
    argument->Paste(parentOfValue, which);
  }
  CgCvm* address = argument->Clone();
  call->ReplaceWith(address);
  if (root->Kind() == 93) return KeepExceptionEdge(*root, call);
  CgRootCvm* statement = maker_.MakeQuitExpr(PaVoidTypeOf(), call);
  block->InsertBefore(root, statement);
  CanonicaliseRoot(statement);
  return address;
}

// The exception edge belongs to the call: the call becomes the jump's own tree, and what the
// statement does with the result moves to a block of its own, with the jumps that followed it.
// A jump ends its block's straight line, so the rest cannot stay behind it. The split block
// goes on to the new one by a goto of its own, as every block ending in a call jump does: the
// later passes (veneers for exception code among them) read a block's way on from its last
// jumps, and a call jump alone at the end names none.
CgCvm* CgTransformSet::KeepExceptionEdge(CgRootCvm& jump, CgCvm* call) {
  CgBasicBlock* block = jump.Block();
  CgCvm* tree = jump.RawOp1()->Detach();
  call->Paste(&jump, 1);
  CgBasicBlock* after = graph_.InsertBlockAfter(block);
  after->SetExceptionCode(block->IsExceptionCode());
  after->SetFallThrough(block->FallThrough());
  block->SetFallThrough(nullptr);
  CgLabelCvm* label = graph_.MakeLabel(maker_, 0);
  after->Append(label);
  CgRootCvm* rest = maker_.MakeQuitExpr(tree->Type(), tree);
  after->Append(rest);
  while (CgRootCvm* next = jump.NextRoot()) {
    block->Remove(next);
    after->Append(next);
  }
  graph_.AppendGoto(block, maker_, label);
  // Once the graph has its orders (the forest is made with them), the new block has no
  // predecessors and the successors still name the split one: the orders, dominators and
  // loops are made again, as after any change of the blocks: once, when the canonicalisation
  // is done.
  if (graph_.FirstForward()) loopDataStale_ = true;
  CanonicaliseRoot(rest);
  return call;
}
