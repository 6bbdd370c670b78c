// The temporary holds what the first call returned, which is the address it was given; a
// successor takes the pending call over only when its one way in is a jump, so the statement
// that filled the temporary has completed on every path to the load.
#include "compiler_core/optimizer/addressreuse/GoReturnedAddressReuse.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

namespace {

// go_icall and go_vcall hang the list under their first operand; any other call kind has it under
// the second, as go_fcall keeps its callee there in the first.
GoExprCvm* ArgumentList(const GoCallCvm& call) {
  GoCallCvm& node = const_cast<GoCallCvm&>(call);
  return call.Kind() == go_icall || call.Kind() == go_vcall ? node.Op1() : node.Op2();
}

// The argument cells in order, the first argument's first.
std::vector<GoExprCvm*> ArgumentCells(const GoCallCvm& call) {
  std::vector<GoExprCvm*> cells;
  // Op1 links a cell to the next and Op2 holds its value. The walk ends at a cell without a value,
  // so Matches and Rewrite may use Op2 of each returned cell without a null test.
  for (GoExprCvm* cell = ArgumentList(call); cell && cell->Kind() == go_arg && cell->Op2(); cell = cell->Op1())
    cells.push_back(cell);
  return cells;
}

// Peels one conversion at most, so of two nested ones the inner stays; a null node comes back as
// null.
const GoExprCvm* SkipOneConversion(const GoExprCvm* node) {
  return node && node->Kind() == go_convert && node->Op1() ? node->Op1() : node;
}

// Asks for a direct call with a known function symbol. The test for a non-empty list is what lets
// Rewrite take the front cell of `previous` unchecked.
bool ReturnsItsFirstArgument(const GoCallCvm& call) {
  const GoFuncAddrCvm* callee = call.Kind() == go_fcall && call.Op1() ? call.Op1()->AsFuncAddr() : nullptr;
  const PaFunctionSymbol* function = callee && callee->Function() ? callee->Function()->AsFunctionSymbol() : nullptr;
  return function && function->ReturnsThis() && !ArgumentCells(call).empty();
}

bool IsStatementRoot(const GoCvm* node) {
  return node && (node->Kind() == go_root_expr || node->Kind() == go_call_with_exit);
}

// The block's predecessor when a jump is its only way in; not where it is a call's landing,
// which is reached when the call did not complete.
const GoBasicBlock* JumpPredecessor(const GoBasicBlock& block) {
  const GoRootCvm* first = block.Roots().First();
  const GoLabelCvm* label = first ? first->AsLabel() : nullptr;
  if (!label || GoCountUses(&block, 2) != 1) return nullptr;
  GoUseDefIterator users(label->Uses());
  const GoCvm* user = users.Next();
  const int32_t kind = user ? user->Kind() : -1;
  const bool jump = kind == go_jump || kind == go_jump_if_false || kind == go_jump_if_true || kind == go_switch;
  return jump ? user->Block() : nullptr;
}

}  // namespace

// Blocks are visited in list order and a block's entry in lastCall_ is made at its end, so a jump
// from a block later in the list, or from the block itself, finds no pending call. The entries
// stay as long as the object lives and are keyed by block number alone, which ties one object to
// one function.
bool GoReturnedAddressReuse::Run(GoBlockList& blocks) {
  bool changed = false;
  for (GoBasicBlock* block = blocks.First(); block; block = block->NextBlock()) {
    GoCallCvm* pending = nullptr;
    if (const GoBasicBlock* predecessor = JumpPredecessor(*block)) {
      auto found = lastCall_.find(predecessor->Number());
      if (found != lastCall_.end()) pending = found->second;
    }
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      if (!IsStatementRoot(root) || !root->Op1()) continue;
      // Inline assembler's operands keep the shapes their constraints ask for.
      if (root->Op1()->Kind() == go_asm) {
        // No call from before the assembler statement is matched with one after it.
        pending = nullptr;
        continue;
      }
      GoCallCvm* call = GoExpressionCall(root->Op1());
      // A statement without a call leaves the pending one in place.
      if (!call) continue;
      GoCallArgumentIndices positions;
      // The match comes before `pending` moves on, so a call can take a result and then lend its
      // own. Take three such calls A, B and C, each given &v first: B is made to load A's result,
      // its first argument is then no variable address, and C finds no match in B. C in turn
      // becomes pending for a fourth.
      if (Matches(*call, pending, positions)) changed |= Rewrite(*call, *pending, positions);
      pending = ReturnsItsFirstArgument(*call) ? call : nullptr;
    }
    // A block with no call of its own hands on what it took over, so a pending call can travel
    // down a chain of blocks that each have one way in.
    if (pending) lastCall_[block->Number()] = pending;
  }
  return changed;
}

bool GoReturnedAddressReuse::Matches(const GoCallCvm& call, const GoCallCvm* previous,
                                     GoCallArgumentIndices& positions) {
  if (!previous) return false;
  const std::vector<GoExprCvm*> given = ArgumentCells(*previous);
  // The conversion is peeled on both sides, so an argument (T*)&v matches a first argument &v.
  // Positions count from 1: for g(x, &v, (T*)&v) after a call on &v the set becomes {2, 3}.
  const GoExprCvm* address = given.empty() ? nullptr : SkipOneConversion(given.front()->Op2());
  if (!address || !address->AsVarAddr()) return false;
  const std::vector<GoExprCvm*> cells = ArgumentCells(call);
  for (size_t i = 0; i < cells.size(); ++i)
    if (!SkipOneConversion(cells[i]->Op2())->NotEqual(address)) positions.insert(static_cast<uint32_t>(i + 1));
  return !positions.empty();
}

bool GoReturnedAddressReuse::Rewrite(GoCallCvm& call, GoCallCvm& previous, const GoCallArgumentIndices& positions) {
  // A call that was already rewritten sits under a store, so it is refused here. That happens when
  // two successors of one block both take over its last call.
  if (!IsStatementRoot(previous.Parent())) return false;
  const std::vector<GoExprCvm*> cells = ArgumentCells(call);
  PaType* passed = nullptr;
  // One temporary serves all the positions, so their types must agree, conversions included: &v
  // and (T*)&v in the same call end the attempt. Each refusal comes before the first change to the
  // tree.
  for (uint32_t position : positions) {
    PaType* type = cells[position - 1]->Op2()->Type();
    if (passed && !passed->IsSame(type)) return false;
    passed = type;
  }
  PaType* given = ArgumentCells(previous).front()->Op2()->Type();
  // The result is the argument only as a value of the argument's own type.
  if (!passed || !given || !given->IsSame(previous.Type())) return false;
  const uint16_t width = previous.AccessSize();
  GoVarAddrCvm* kept = maker_.MakeTemporaryAddress(given, 0, 0);
  // The parent is read before Cut takes the call out of it; the store then goes in at the position
  // the call had.
  GoCvm* statement = previous.Parent();
  const int position = previous.Cut().second;
  maker_.MakeStoreWidth(given, kept, &previous, nullptr, width)->PasteInto(statement, position);
  const GoVarAddrCvm* source = kept;
  // The conversion is done once, in a statement of its own before the call, however many arguments
  // use it. For a result of type P passed as Q: t1 = f(&v), then t2 = (Q)t1, and each matched
  // argument loads t2.
  if (!passed->IsSame(given)) {
    GoVarAddrCvm* converted = maker_.MakeTemporaryAddress(passed, 0, 0);
    GoExprCvm* load = maker_.MakeLoadWidth(given, kept->Clone(maker_), nullptr, width);
    GoExprCvm* value = maker_.MakeUnary(load, passed, 1);
    maker_.MakeRootExpr(maker_.MakeStore(passed, converted, value, nullptr))->InsertBefore(call.RootOf());
    source = converted;
  }
  // Each load gets its own clone of the address, as a node has one parent; the argument it
  // replaces is deleted.
  for (uint32_t position : positions)
    delete cells[position - 1]->Op2()->ReplaceWith(
        maker_.MakeLoadWidth(passed, source->Clone(maker_), nullptr, width));
  return true;
}

// A fresh object for each function keeps lastCall_ from carrying calls over from another one.
bool GoPhase2Prepare(GoFunction& function) {
  GoReturnedAddressReuse reuse(function.SimpleMaker());
  if (!reuse.Run(function.Blocks())) return false;
  function.MarkChanged();
  return true;
}
