// Tree surgery and its misuse, the As queries, statement lists, use rings of labels, the
// variable an access records, and copying through the base maker.
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Tree = IrFixture;

// Collects the users in the order of the label's use ring, until Next() returns null. The tests
// compare this order exactly, so it must not be sorted here.
std::vector<GoCvm*> LabelUsers(const GoLabelCvm& label) {
  std::vector<GoCvm*> users;
  GoUseDefIterator it(label.Uses());
  while (GoCvm* user = it.Next()) users.push_back(user);
  return users;
}

// A refused operation must leave the trees as they were, because the same nodes serve the
// following checks and are still owned by their pointers at the end.
TEST_F(Tree, MisuseStopsWithPlaceAndText) {
  std::unique_ptr<GoExprCvm> sum(maker.MakeBinary(go_add, constant(1, sint), constant(2, sint)));
  std::unique_ptr<GoExprCvm> loose(constant(3, sint));
  // Position 2 already holds the constant 2, and position 3 is no place for an operand of this
  // sum. Both are refused with the same text.
  EXPECT_STOP(loose->PasteInto(sum.get(), 2), "[GoExprCvm::PasteChild]: Illegal argument");
  EXPECT_STOP(loose->PasteInto(sum.get(), 3), "[GoExprCvm::PasteChild]: Illegal argument");
  EXPECT_STOP(loose->Cut(), "[GoCvm::Cut]: CVM is detached");
  EXPECT_STOP(sum->RootCvm(), "[GoCvm::RootCvm]: Not a root CVM");
  EXPECT_STOP(sum->CutChild(loose.get()), "[GoExprCvm::CutChild]: Inconsistent tree");
  // Attaching checks both directions: a node that already has a parent is refused, and so is a
  // detached node that the named parent does not hold as a child.
  EXPECT_STOP(sum->Op1()->AttachToParent(sum.get()), "[GoCvm::AttachToParent]: CVM is attached");
  EXPECT_STOP(loose->AttachToParent(sum.get()), "[GoCvm::AttachToParent]: Inconsistent tree");
  std::unique_ptr<GoRootCvm> statement(maker.MakeRootExpr(constant(4, sint)));
  EXPECT_STOP(loose->PasteInto(statement.get(), 1), "[GoRootCvm::PasteChild]: Illegal argument");
  EXPECT_STOP(statement->CutChild(loose.get()), "[GoRootCvm::CutChild]: Inconsistent tree");
  // The general Create does not accept a load; the accesses in these tests come from the maker's
  // access methods instead.
  EXPECT_STOP(GoCvm::Create(go_load, sint, 0, 1, nullptr, nullptr, nullptr), "[GoCvm::Create]: Illegal CVM");
}

TEST_F(Tree, CutPasteReplaceAndSwapKeepParentsRight) {
  std::unique_ptr<GoExprCvm> sum(maker.MakeBinary(go_add, constant(1, sint), constant(2, sint)));
  // Cut returns the node together with the position it had, which is what a later paste needs.
  // Until then the sum has a null second operand and nothing owns the cut node.
  auto [cut, position] = sum->Op2()->Cut();
  EXPECT_EQ(position, 2);
  EXPECT_EQ(sum->Op2(), nullptr);
  EXPECT_EQ(cut->Parent(), nullptr);
  cut->PasteInto(sum.get(), 2);
  EXPECT_EQ(cut->Parent(), sum.get());
  // ReplaceWith puts the new node in place and hands back the old one detached, so the caller has
  // to take ownership of it. The new constant belongs to the sum.
  std::unique_ptr<GoExprCvm> old(sum->Op1()->ReplaceWith(constant(7, sint)));
  EXPECT_EQ(old->Parent(), nullptr);
  EXPECT_NE(sum->Op1()->AsConstValue(7), nullptr);
  GoExprCvm* first = sum->Op1();
  GoExprCvm* second = sum->Op2();
  // Both nodes have the same parent here, so the swap only exchanges their positions: 7 and 2
  // become 2 and 7.
  first->SwapWith(second);
  EXPECT_EQ(sum->Op1(), second);
  EXPECT_EQ(sum->Op2(), first);
  // Post order visits operands before their parent. After the swap it runs second, first, sum.
  EXPECT_EQ(first->PostOrderNext(), sum.get());
  EXPECT_EQ(second->PostOrderNext(), first);
}

TEST_F(Tree, MakersChooseClassesAndTypes) {
  GoVar* v = temporary();
  // A sequence has the type of its second operand, here slong. The sum below has the type of its
  // first, uchar, although its second operand is wider; no common type is worked out.
  std::unique_ptr<GoExprCvm> sequence(maker.MakeBinary(go_sequence, constant(1, uchar), constant(2, slong)));
  EXPECT_TRUE(sequence->Type()->IsSame(slong));
  std::unique_ptr<GoExprCvm> sum(maker.MakeBinary(go_add, constant(1, uchar), constant(2, slong)));
  EXPECT_TRUE(sum->Type()->IsSame(uchar));
  // Create picks the node class from the kind: a bit increment answers as AsBitIncDec, while a
  // sign extension answers as AsBit and not as AsBitIncDec.
  std::unique_ptr<GoExprCvm> bitIncrement(GoCvm::Create(go_bit_post_inc, sint, 2, 3, address_of(v), nullptr, nullptr));
  EXPECT_NE(bitIncrement->AsBitIncDec(go_any_kind), nullptr);
  std::unique_ptr<GoExprCvm> signExtend(GoCvm::Create(go_sign_extend, sint, 0, 4, constant(1, sint), nullptr, nullptr));
  EXPECT_NE(signExtend->AsBit(go_any_kind), nullptr);
  EXPECT_EQ(signExtend->AsBitIncDec(go_any_kind), nullptr);
  // A leaf made without a type has the void type rather than a null one.
  std::unique_ptr<GoExprCvm> voidLeaf(maker.MakeLeaf());
  EXPECT_NE(voidLeaf->Type()->AsVoid(), nullptr);
}

TEST_F(Tree, AsQueriesAnswerTheirClassAndKind) {
  GoVar* v = temporary();
  std::unique_ptr<GoExprCvm> conversion(maker.MakeUnary(address_of(v), uint, 0));
  std::unique_ptr<GoRootCvm> label(maker.MakeLabel(0));
  std::unique_ptr<GoLeaveCvm> leave(maker.MakeLeave(3));
  EXPECT_EQ(conversion->AsExpr(go_any_kind), conversion.get());
  EXPECT_EQ(conversion->AsExpr(go_convert), conversion.get());
  // The operand is an expression, but of another kind, so the query returns null. An As query has
  // to match both the class and the kind, unless it is given the any kind.
  EXPECT_EQ(conversion->Op1()->AsExpr(go_convert), nullptr);
  EXPECT_EQ(conversion->AsRoot(go_any_kind), nullptr);
  EXPECT_EQ(label->AsRoot(go_any_kind), label.get());
  EXPECT_EQ(label->AsExpr(go_any_kind), nullptr);
  // For a leave, the argument is its own number instead of a node kind, and go_any_leave matches
  // whatever the number is.
  EXPECT_EQ(leave->AsLeave(go_any_leave), leave.get());
  EXPECT_EQ(leave->AsLeave(3), leave.get());
  EXPECT_EQ(leave->AsLeave(2), nullptr);
  // This label was never put into a list, so it has no block, and its block number reads as -1
  // instead of failing on the null block.
  EXPECT_FALSE(label->IsInserted());
  EXPECT_EQ(label->Block(), nullptr);
  EXPECT_EQ(label->BlockNumber(), -1);
  std::unique_ptr<GoExprCvm> load(maker.MakeAccess(go_load, slong->WithMemoryAttribute(5)->PointerToAsIs(),
                                                   address_of(v), nullptr, nullptr));
  // An access made without a width reports size 0, so 0 has to be read as no explicit width. The
  // next one is given 12 and reports 12.
  EXPECT_EQ(load->AsIndExpr(go_any_kind)->AccessSize(), 0);
  std::unique_ptr<GoExprCvm> narrow(maker.MakeAccessWidth(go_load, sint, address_of(v), nullptr, nullptr, 12));
  EXPECT_EQ(narrow->AsIndExpr(go_load)->AccessSize(), 12);
}

TEST_F(Tree, AccessesRecordTheirVariableFromTheAddress) {
  GoVar* v = temporary();
  std::unique_ptr<GoExprCvm> constantOffset(
      maker.MakeLoad(sint, maker.MakeBinary59(address_of(v), constant(4, sint)), nullptr));
  // The address is v plus the constant 4, so the access records v as its variable and 4 as a known
  // offset.
  const GoIndExprCvm* access = constantOffset->AsIndExpr(go_any_kind);
  EXPECT_EQ(access->Variable(), v);
  EXPECT_TRUE(access->HasOffset());
  EXPECT_EQ(access->Offset(), 4);

  GoVar* x = temporary();
  // The offset is itself loaded from x, so its value is unknown. The outer access still records v,
  // not x, but has no offset, so HasOffset must be asked before Offset is relied on.
  std::unique_ptr<GoExprCvm> unknownOffset(
      maker.MakeLoad(sint, maker.MakeBinary59(address_of(v), maker.MakeLoad(sint, address_of(x), nullptr)), nullptr));
  EXPECT_EQ(unknownOffset->AsIndExpr(go_any_kind)->Variable(), v);
  EXPECT_FALSE(unknownOffset->AsIndExpr(go_any_kind)->HasOffset());

  // A quiet paste leaves the record; a normal one brings it up to date.
  std::unique_ptr<GoExprCvm> load(maker.MakeLoad(sint, address_of(v), nullptr));
  GoIndExprCvm* l = load->AsIndExpr(go_any_kind);
  // Detach passes the old address to the test, which must keep it in an owning pointer, since the
  // load no longer holds it.
  std::unique_ptr<GoExprCvm> oldAddress(l->Op1()->Detach());
  address_of(x)->PasteIntoQuiet(l, 1);
  EXPECT_EQ(l->Variable(), v);
  std::unique_ptr<GoExprCvm> quietAddress(l->Op1()->Detach());
  // The record is cleared first, so that finding x below can only be the work of the normal paste.
  l->SetVariable(nullptr);
  address_of(x)->PasteInto(l, 1);
  EXPECT_EQ(l->Variable(), x);
}

TEST_F(Tree, StatementListsKeepTheirFirstRoot) {
  GoBasicBlock block(4);
  GoCvmList& list = block.Roots();
  GoLabelCvm* a = maker.MakeLabel(0);
  GoLabelCvm* b = maker.MakeLabel(0);
  GoLabelCvm* c = maker.MakeLabel(0);
  list.Splice(a);
  list.Splice(b);
  // Inserting before the beginning does not change which root is first. The place before the first
  // root is the end of the list, so c lands behind b and the order is a, b, c.
  list.InsertBefore(list.Begin(), c);
  std::vector<GoRootCvm*> order;
  for (GoCvmIterator it = list.Begin(); it.Current(); it = list.IteratorNext(it)) order.push_back(it.Current());
  EXPECT_EQ(order, (std::vector<GoRootCvm*>{a, b, c}));
  EXPECT_STOP(list.Splice(b), "[GoCvmList::Insert]: CVM already inserted");
  GoCvmList other;
  // An iterator belongs to the list that made it, even when that list is empty, and Delete refuses
  // one from another list.
  GoCvmIterator foreign = other.Begin();
  EXPECT_STOP(list.Delete(foreign), "[GoCvmList::Delete]: Iterator into wrong list");
  GoCvmIterator first = list.Begin();
  // Delete changes the iterator it is given: its Current() is null afterwards, so it cannot be
  // used to go on walking.
  list.Delete(first);
  EXPECT_EQ(list.First(), b);
  EXPECT_EQ(first.Current(), nullptr);
}

TEST_F(Tree, JumpsAreUsersOfTheirLabelOldestFirst) {
  std::unique_ptr<GoLabelCvm> here(maker.MakeLabel(0));
  std::unique_ptr<GoLabelCvm> there(maker.MakeLabel(0));
  std::unique_ptr<GoJumpCvm> first(maker.MakeJump(here.get()));
  std::unique_ptr<GoJumpCvm> second(maker.MakeJump(here.get()));
  std::unique_ptr<GoJumpCvm> third(maker.MakeJump(here.get()));
  EXPECT_EQ(LabelUsers(*here), (std::vector<GoCvm*>{first.get(), second.get(), third.get()}));
  // Setting a new target moves the jump from one use ring to the other; the jumps that remain keep
  // their order.
  second->SetTarget(there.get());
  EXPECT_EQ(LabelUsers(*here), (std::vector<GoCvm*>{first.get(), third.get()}));
  EXPECT_EQ(LabelUsers(*there), std::vector<GoCvm*>{second.get()});
  // Destroying a jump takes it out of its label's ring, so the ring holds no dangling user.
  first.reset();
  EXPECT_EQ(LabelUsers(*here), std::vector<GoCvm*>{third.get()});
  here.reset();
  // Destroying the label clears the target of the jumps that still use it. The pointer is null
  // after the reset, so this expects a null target.
  EXPECT_EQ(third->Target(), here.get());
}

TEST_F(Tree, RootsCompareByKindThenShape) {
  std::unique_ptr<GoLabelCvm> label(maker.MakeLabel(0));
  std::unique_ptr<GoSwitchCvm> choice(maker.MakeSwitch(label.get(), constant(1, sint)));
  // Roots of different kinds are told apart by kind, before their content matters; a switch
  // against a label gives 10.
  EXPECT_EQ(choice->Compare(label.get()), 10);
  std::unique_ptr<GoLeaveCvm> two(maker.MakeLeave(2));
  // Both leaves have the number 2, so only their exits can differ. Exits 0 and 1 compare as
  // smaller than 0, 1 and 2, which gives -1.
  std::unique_ptr<GoLeaveCvm> three(maker.MakeLeave(2));
  for (uint8_t exit : {0, 1}) two->SetExit(exit, label.get());
  for (uint8_t exit : {0, 1, 2}) three->SetExit(exit, label.get());
  EXPECT_EQ(two->Compare(three.get()), -1);
  // Setting an exit to null removes it. Both leaves then have exits 0 and 1 and compare equal.
  three->SetExit(2, nullptr);
  EXPECT_EQ(two->Compare(three.get()), 0);
}

TEST_F(Tree, BaseMakerCopies) {
  std::unique_ptr<GoLabelCvm> label(maker.MakeLabel(1));
  std::unique_ptr<GoJumpCvm> jump(maker.MakeJumpOfKind(go_jump_if_true, label.get(), constant(1, sint)));
  std::unique_ptr<GoRootCvm> jumpCopy(jump->Clone(maker));
  // The copied jump shares the label of the original but has a condition of its own, so each can
  // be destroyed independently.
  EXPECT_EQ(jumpCopy->AsJump(go_jump_if_true)->Target(), label.get());
  EXPECT_EQ(jumpCopy->Compare(jump.get()), 0);
  // The base maker returns the label itself instead of a copy. The result must not go into a
  // second owning pointer, or the label would be deleted twice.
  EXPECT_EQ(label->Clone(maker), label.get());

  std::unique_ptr<GoLeaveCvm> leave(maker.MakeLeave(3));
  leave->SetExit(1, label.get());
  std::unique_ptr<GoRootCvm> leaveCopy(leave->Clone(maker));
  // The copy keeps the number 3 but none of the exits, so whoever copies a leave has to set them
  // again.
  EXPECT_EQ(leaveCopy->AsLeave(3)->ExitCount(), 0u);

  GoVar* v = temporary();
  std::unique_ptr<GoExprCvm> withStore(
      maker.MakeBinary(go_sequence, maker.MakeDependentStore(go_dependent_store, address_of(v), constant(1, sint)),
                       constant(2, sint)));
  std::unique_ptr<GoExprCvm> copy(withStore->Clone(maker));
  // The base maker does not copy a dependent store. The copied sequence keeps its kind of shape
  // with a null first operand, so code that walks copies must expect the gap.
  EXPECT_EQ(copy->Op1(), nullptr);
  EXPECT_NE(copy->Op2()->AsConstValue(2), nullptr);

  const DiStatement* step = new DiSimpleStatement(di_expression, DiSourceRange());
  std::unique_ptr<GoRootCvm> sync(maker.MakeSync(step));
  GoMakerBase quiet(&function);
  // With step mapping turned off, copying a sync gives null, so callers of Clone on roots must be
  // ready for that. The usual maker returns a sync whose step leads back to the original through
  // Prototype().
  quiet.SetMapSteps(0);
  EXPECT_EQ(sync->Clone(quiet), nullptr);
  std::unique_ptr<GoRootCvm> syncCopy(sync->Clone(maker));
  ASSERT_NE(syncCopy, nullptr);
  EXPECT_EQ(syncCopy->AsSync()->Step()->Prototype(), step);

  std::unique_ptr<GoRootCvm> enter(maker.MakeEnter(nullptr));
  EXPECT_STOP(enter->Clone(maker), "[GoMaker::Clone(GoEnterCvm*)]: Can't clone");
}

}  // namespace

namespace {

TEST_F(Tree, NoOpsAreSkippedUpwardsAndVolatilityComesFromThePointedType) {
  GoVar* v = temporary();
  GoVarAddrCvm* address = address_of(v);
  // Builds a load through an address to which 0 is added and which is then converted. Both steps
  // leave the address unchanged, so they count as no-ops.
  std::unique_ptr<GoRootCvm> statement(maker.MakeRootExpr(maker.MakeLoad(
      sint, maker.MakeUnary(maker.MakeBinary59(address, constant(0, sint)), intPointer, 0), nullptr)));
  GoExprCvm* load = statement->AsRootExpr(go_any_kind)->Expr();
  // The upward walk passes the addition and the conversion and stops at the load, the first node
  // that does something with the address.
  EXPECT_EQ(address->SkipNoOpsUp(), load);
  EXPECT_EQ(address->SkipAddressNoOpsUp(), load);
  // Nothing above the load is a no-op, so the walk yields its direct parent, which is the
  // statement root.
  EXPECT_EQ(load->SkipNoOpsUp(), statement.get());
  EXPECT_TRUE(load->AsIndExpr(go_any_kind)->IsWholeVariable());
  EXPECT_FALSE(load->AsIndExpr(go_any_kind)->IsVolatileAccess());
  // The variable itself stays a plain int; only the type its address points to is volatile, and
  // that is what the access answers from.
  PaType* volatilePointer = sint->AddVolatile()->WithMemoryAttribute(near_memory)->PointerToAsIs();
  std::unique_ptr<GoExprCvm> volatileLoad(maker.MakeLoad(sint, maker.MakeVarAddr(v, volatilePointer), nullptr));
  EXPECT_TRUE(volatileLoad->AsIndExpr(go_any_kind)->IsVolatileAccess());
  std::unique_ptr<GoExprCvm> volatileAddress(maker.MakeBinary(go_add, maker.MakeVarAddr(v, volatilePointer), constant(1, sint)));
  // Arithmetic on a volatile address is not an access, so there is no access node to ask about
  // volatility.
  EXPECT_EQ(volatileAddress->AsIndExpr(go_any_kind), nullptr);
}

}  // namespace

namespace {

TEST_F(Tree, UsersMoveToAnotherLabelInTheirOrder) {
  std::unique_ptr<GoLabelCvm> from(maker.MakeLabel(0));
  std::unique_ptr<GoLabelCvm> to(maker.MakeLabel(0));
  // This jump already uses the receiving label, which shows that moved users are added behind the
  // existing ones: own, then a, then b.
  std::unique_ptr<GoJumpCvm> own(maker.MakeJump(to.get()));
  std::unique_ptr<GoJumpCvm> a(maker.MakeJump(from.get()));
  std::unique_ptr<GoJumpCvm> b(maker.MakeJump(from.get()));
  from->Users()->MoveUsesTo(to.get());
  EXPECT_TRUE(from->Uses().IsEmpty());
  EXPECT_EQ(LabelUsers(*to), (std::vector<GoCvm*>{own.get(), a.get(), b.get()}));
  EXPECT_EQ(a->Target(), to.get());
  // Moving to null empties the ring and clears the targets but leaves the jumps alive; their
  // owning pointers still hold them.
  to->Users()->MoveUsesTo(nullptr);
  EXPECT_TRUE(to->Uses().IsEmpty());
  EXPECT_EQ(b->Target(), nullptr);
}

}  // namespace
