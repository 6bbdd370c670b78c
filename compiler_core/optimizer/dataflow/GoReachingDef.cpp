// The reaching-definition scan: blocks in dominator-tree order, each child starting from the
// definitions at the end of its immediate dominator (the context undoes what the previous
// child's subtree changed), the statements' definitions recorded after their hook.
#include "compiler_core/optimizer/dataflow/GoReachingDef.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/dataflow/GoReachingContexts.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAddressWalk.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

namespace {

// A block scanned, the next of its dominator children to scan and the point of the history at
// its end, which each child starts from.
struct Visited {
  BlockTree* node;
  BlockTree* next;
  size_t mark;
  int32_t position;
};

bool Counts(const GoExprCvm& expression) {
  return expression.AsCall(go_any_kind) || expression.Kind() == go_asm || expression.Kind() == go_store;
}

// The size in bytes an assembly argument writes through its address.
uint64_t WrittenSize(const GoAsmArgCvm& argument) {
  PaType* type = argument.Type();
  PaType* pointee = type && type->AsPointer() ? type->PointedToType() : type;
  return pointee ? pointee->Size() : 0;
}

}  // namespace

GoReachingDef::GoReachingDef(GoDataFlowImpl& dataFlow, uint32_t variableCount, bool detailed)
    : dataFlow_(dataFlow), mergeTable_(dataFlow.MergeTable()), variableCount_(variableCount), detailed_(detailed) {}

GoReachingDef::~GoReachingDef() = default;

void GoReachingDef::Scan(BlockTree* root) {
  if (!root) return;
  context_ = GoNewReachingContext(variableCount_, detailed_);
  position_ = 0;
  ScanBlock(*root->Block());
  std::vector<Visited> path{{root, root->FirstChild(), context_->Mark(), position_}};
  while (!path.empty()) {
    Visited& top = path.back();
    BlockTree* child = top.next;
    if (!child) {
      path.pop_back();
      continue;
    }
    top.next = child->NextSibling();
    context_->UndoTo(top.mark);
    position_ = top.position;
    ScanBlock(*child->Block());
    path.push_back({child, child->FirstChild(), context_->Mark(), position_});
  }
  context_.reset();
  block_ = nullptr;
}

void GoReachingDef::ScanBlock(const GoBasicBlock& block) {
  block_ = &block;
  BlockBegin(block);
  for (const GoPhiCvm* merge : mergeTable_.At(block.Number())) {
    const int32_t number = merge->VariableNumber();
    if (number < 0) continue;
    Define(merge, static_cast<uint32_t>(number));
    const SmallBitSet overlap = Overlap(*merge->Variable());
    if (!overlap.Empty()) Clobber(overlap, merge);
  }
  for (const GoRootCvm* root = block.Roots().First(); root;) {
    Visit(*root);
    const GoRootCvm* following = block.NextRoot(root);
    RecordRoot(*root);
    root = following;
  }
  for (auto it = GoSuccessorIterator::Begin(&block, false); GoBasicBlock* successor = it.Current(); it.Next())
    for (const GoPhiCvm* merge : mergeTable_.At(successor->Number())) Visit(*merge);
  BlockEnd(block);
}

// The effect sets of a statement start empty in the list form: they hold a few variables, and a
// set of the universe's width per statement made a scan grow with the square of the function.
void GoReachingDef::RecordRoot(const GoRootCvm& root) {
  const int32_t kind = root.Kind();
  if (kind == go_jump_if_true || kind == go_switch) {
    ++position_;
    return;
  }
  if (kind != go_call_with_exit && kind != go_root_expr) return;
  const GoExprCvm* expression = root.Op1();
  if (!expression) return;
  if (const GoIndExprCvm* access = expression->AsIndExpr(go_any_kind); access && Counts(*expression)) {
    ++position_;
    if (expression->Kind() == go_store) return RecordStore(root, *access);
    SmallBitSet read, write;
    GoNodeAccesses(*access, dataFlow_, variableCount_, read, write);
    Clobber(write, &root);
    if (const GoAsmCvm* assembly = expression->AsAsm()) RecordAsmOutputs(root, *assembly);
    return;
  }
  // A definition marker is an access; the builder's evaluation of a volatile value for its
  // effect has the same kind without being one, and defines nothing.
  if (const GoIndExprCvm* marker = expression->AsIndExpr(go_any_kind); marker && expression->Kind() == go_volatile_use) {
    const GoIndExprCvm& use = *marker;
    if (use.Variable() && use.Variable()->Number() >= 0) Define(&root, static_cast<uint32_t>(use.Variable()->Number()));
    SmallBitSet read, write;
    GoNodeAccesses(use, dataFlow_, variableCount_, read, write);
    read.UnionWith(write);
    DefineEach(&root, read);
  }
}

void GoReachingDef::RecordStore(const GoRootCvm& root, const GoIndExprCvm& store) {
  if (const GoExprCvm* value = store.Op2(); value && value->AsCall(go_any_kind)) {
    SmallBitSet read, write;
    GoNodeAccesses(*value->AsCall(go_any_kind), dataFlow_, variableCount_, read, write);
    Clobber(write, value);
  }
  SmallBitSet read, touched;
  GoNodeAccesses(store, dataFlow_, variableCount_, read, touched);
  const GoVar* variable = store.Variable();
  if (!variable || variable->Number() < 0) return Clobber(touched, &root);
  Define(&root, static_cast<uint32_t>(variable->Number()));
  const SmallBitSet overlap = Overlap(*variable);
  if (!overlap.Empty()) Clobber(overlap, &root);
  if (variable->HasSubVariables() && store.Type()->Size() == variable->Type()->Size()) {
    const SmallBitSet parts = variable->SubVariableNumbers();
    DefineEach(&root, parts);
    touched.Subtract(parts);
  }
  touched.Erase(static_cast<uint32_t>(variable->Number()));
  Clobber(touched, &root);
}

void GoReachingDef::RecordAsmOutputs(const GoRootCvm& root, const GoAsmCvm& assembly) {
  for (const GoExprCvm* link = assembly.Op1(); link && link->Kind() == go_asm_arg; link = link->Op1()) {
    const GoAsmArgCvm& argument = *link->AsAsmArg();
    if (!argument.IsOutput()) continue;
    bool valid = false;
    int32_t offset = 0;
    const GoVar* variable = GoAddressedVariableAndOffset(argument.Op2(), &valid, &offset);
    if (!variable || variable->Number() < 0) continue;
    const uint32_t number = static_cast<uint32_t>(variable->Number());
    if (valid && offset == 0 && WrittenSize(argument) == variable->Type()->Size()) {
      Define(&root, number);
    } else {
      SmallBitSet one(variableCount_);
      one.Insert(number);
      Clobber(one, &root);
    }
  }
}

SmallBitSet GoReachingDef::Overlap(const GoVar& variable) const {
  // Only what encloses a variable overlaps it; most variables stand alone.
  if (!variable.EnclosingVariable()) return SmallBitSet();
  SmallBitSet overlap = GoStorageOf(variable);
  if (variable.Number() >= 0) overlap.Erase(static_cast<uint32_t>(variable.Number()));
  overlap.Subtract(variable.SubVariableNumbers());
  return overlap;
}

const GoRootCvm* GoReachingDef::LastFullDefinition(const GoVar& variable) const {
  return variable.Number() < 0 ? nullptr : LastFullDefinitionByNumber(static_cast<uint32_t>(variable.Number()));
}

const GoRootCvm* GoReachingDef::LastFullDefinitionByNumber(uint32_t number) const {
  return number < variableCount_ ? context_->LastFullDefinition(number) : nullptr;
}

const GoRootCvm* GoReachingDef::LatestClobber(const GoVar& variable) const {
  const int32_t number = variable.Number();
  return number < 0 || static_cast<uint32_t>(number) >= variableCount_
             ? nullptr
             : context_->LatestClobber(static_cast<uint32_t>(number));
}

const GoRootCvm* GoReachingDef::ReachingDefinition(const GoVar& variable) const {
  const GoRootCvm* clobber = LatestClobber(variable);
  return clobber ? clobber : LastFullDefinition(variable);
}

void GoReachingDef::DefineEach(const GoCvm* node, const SmallBitSet& set) {
  for (uint32_t number : set)
    if (number < variableCount_) Define(node, number);
}

const GoBasicBlock* GoReachingDef::DeadMergeSince(const GoVar& variable, const GoCvm* definition) const {
  if (variable.Number() < 0) return nullptr;
  const uint32_t number = static_cast<uint32_t>(variable.Number());
  const GoBasicBlock* stop = definition ? definition->Block() : nullptr;
  for (const BlockTree* node = block_ ? GoDominatorNode(block_) : nullptr; node; node = node->Parent()) {
    const GoBasicBlock* at = node->Block();
    if (at == stop) return nullptr;
    if (mergeTable_.DeadAt(at->Number()).Contains(number)) return at;
  }
  return nullptr;
}
