// Tree nodes made through the maker: emptied roots, transparent and materialised common
// subexpressions, call roots, editing checks, label users, completeness of stores, address
// alignment, cloning and call-information checks, and the illegal calls of the node view.
#include "tests/compiler_core/codegen/TreeFixture.h"

#include "compiler_core/codegen/CgSwitchTable.h"

#include <gtest/gtest.h>

namespace {

// Builds small trees through the fixture's maker and checks what the nodes report after being
// hidden, edited, cloned or destroyed. Two views of a tree run through the tests: the Raw
// accessors give the stored links, while Op1, Op2, Parent and Kind give what a walker is meant to
// see. The topmost node sits in a unique_ptr and takes its operands with it, so a node pasted into
// a tree must be released from its own pointer. Refused calls run inside Stop, which returns the
// text of the report, or an empty string when nothing was refused.
class CgCvmTest : public TreeFixture {};

// Emptying changes the view and not the tree: the kind reads 47 instead of 46 and Op1 gives null,
// while the operand stays linked underneath. That is why Restore can bring back the very same
// node.
TEST_F(CgCvmTest, AnEmptiedRootHidesItsOperandsUntilRestored) {
  std::unique_ptr<CgRootCvm> root(maker.MakeReturnValue(byte, Const(3)));
  CgCvm* value = root->RawOp1();
  root->MakeEmpty();
  EXPECT_EQ(root->Kind(), 47);
  EXPECT_EQ(root->Op1(), nullptr);
  EXPECT_TRUE(root->IsEmpty());
  EXPECT_EQ(root->RawOp1(), value);
  root->Restore();
  EXPECT_EQ(root->Kind(), 46);
  EXPECT_EQ(root->Op1(), value);
  EXPECT_FALSE(root->IsEmpty());
}

TEST_F(CgCvmTest, ATransparentSubexpressionIsLookedThrough) {
  CgVariableLocation* temporary = Variable(byte);
  CgCvm* expression = maker.MakeOperator(14, byte, Const(1), Const(2));
  // The first operand is the temporary's address, the second the expression itself. Each decided
  // state below shows one of them and hides the other.
  CgCseCvm* cse = maker.MakeCse(63, byte, AddressOf(temporary), expression, nullptr, CgAccessRef(), 0);
  std::unique_ptr<CgQuitExprCvm> root(maker.MakeQuitExpr(byte, maker.MakeOperator(15, byte, cse, Const(4))));
  CgCvm* parent = root->RawOp1();

  EXPECT_EQ(parent->Op1(), cse);  // undecided: seen as itself
  // From here the parent's Op1 skips the node down to the expression, and the expression's Parent
  // skips it upwards. The stored parent is still the subexpression node, which also keeps its own
  // kind 63.
  cse->SetTransparent();
  EXPECT_EQ(cse->Kind(), 63);
  EXPECT_EQ(parent->Op1(), expression);
  EXPECT_EQ(expression->Parent(), parent);
  EXPECT_EQ(expression->RawParent(), cse);
  EXPECT_FALSE(cse->RawOp1()->IsLiveUse());  // the temporary's address is hidden

  // The decision may be changed without undoing the first. The node now reads as a load, kind 48,
  // whose one visible operand is the temporary's address, so both directions of the walk have to
  // stop at it again.
  cse->SetMaterialised();
  EXPECT_EQ(cse->Kind(), 48);
  EXPECT_EQ(cse->Op2(), nullptr);
  EXPECT_EQ(parent->Op1(), cse);
  EXPECT_EQ(expression->Parent(), cse);
  EXPECT_FALSE(expression->IsLiveUse());  // the expression is hidden now
  EXPECT_TRUE(cse->RawOp1()->IsLiveUse());
}

TEST_F(CgCvmTest, OnlyACallStatementIsARoot) {
  // Both calls get the same arguments, so the kind alone decides: 5 answers AsRoot and 3 does not,
  // though either one is a call.
  for (int32_t kind : {3, 5}) {
    std::unique_ptr<CgCallCvm> call(maker.MakeCall(kind, byte, nullptr, maker.MakeBeginCall(nullptr), nullptr,
                                                   nullptr, 0, 1, nullptr, 0, 0, 0, nullptr, CgAccessRef(), nullptr,
                                                   false));
    EXPECT_EQ(call->AsRoot() != nullptr, kind == 5) << kind;
    EXPECT_NE(call->AsCallBase(), nullptr);
  }
}

TEST_F(CgCvmTest, PastingChecksTheOperandAndThePlace) {
  // The second place is left null so that a later paste has somewhere to go.
  std::unique_ptr<CgCvm> parent(maker.MakeOperator(14, byte, Const(1), nullptr));
  std::unique_ptr<CgCvm> node(Const(2));
  EXPECT_NE(Stop([&] { node->Paste(parent.get(), 3); }).find("Pasting wrong child"), std::string::npos);
  EXPECT_NE(Stop([&] { node->Paste(parent.get(), 1); }).find("Already has op1."), std::string::npos);
  CgCvm* first = parent->RawOp1();
  int which = 0;
  // Cut reports through its argument the place the node was taken from, here 1, which is the
  // number Paste needs to put it back.
  first->Cut(which);
  EXPECT_EQ(which, 1);
  first->Paste(parent.get(), 1);
  // The place is taken even by the node that would be pasted there.
  EXPECT_NE(Stop([&] { first->Paste(parent.get(), 1); }).find("Already has parent."), std::string::npos);
  node->Paste(parent.get(), 2);
  // The parent owns the node once it is pasted, so the local pointer has to let go or the node
  // would be freed twice.
  EXPECT_EQ(parent->RawOp2(), node.release());
  std::unique_ptr<CgCvm> other(Const(5));
  EXPECT_NE(Stop([&] { other->Paste(parent.get(), 2); }).find("Already has op2."), std::string::npos);
  // A node without a parent cannot be cut.
  std::unique_ptr<CgCvm> stray(Const(6));
  EXPECT_NE(Stop([&] { stray->Cut(which); }).find("Cvm not member of parent"), std::string::npos);
}

TEST_F(CgCvmTest, EditsClearTheCanonicalFlagOfTheRootAbove) {
  std::unique_ptr<CgQuitExprCvm> root(maker.MakeQuitExpr(byte, maker.MakeOperator(14, byte, Const(1), Const(2))));
  root->SetCanonical(true);
  std::unique_ptr<CgCvm> replacement(Const(9));
  // The pointer takes the operand while it still hangs in the tree. It becomes the sole owner when
  // ReplaceWith has detached the node, which the null raw parent below confirms.
  std::unique_ptr<CgCvm> replaced(root->RawOp1()->RawOp2());
  // The edit happens two levels below the root, at an operand of the root's operand, so the change
  // has to travel upwards to clear the flag.
  replaced->ReplaceWith(replacement.get());
  EXPECT_FALSE(root->IsCanonical());
  EXPECT_EQ(replaced->RawParent(), nullptr);
  EXPECT_EQ(root->RawOp1()->RawOp2(), replacement.release());
}

TEST_F(CgCvmTest, AJumpAddedTwiceIsOneUserCountedTwice) {
  // Declared before the jump so that it outlives it: destroying a jump still takes its use off the
  // label.
  std::unique_ptr<CgLabelCvm> label(maker.MakeLabel(0));
  // Making the goto already registers it, hence the count of 1 before AddUser is called by hand.
  std::unique_ptr<CgJumpCvm> jump(maker.MakeGoto(label.get()));
  ASSERT_NE(label->FirstUser(), nullptr);
  EXPECT_EQ(label->FirstUser()->count, 1u);
  label->AddUser(jump.get());
  EXPECT_EQ(label->FirstUser()->count, 2u);
  EXPECT_EQ(label->FirstUser()->next, nullptr);
  // One of the two uses goes, so the entry stays with count 1. It would leave the list only with
  // its last use.
  label->RemoveUser(jump.get());
  ASSERT_NE(label->FirstUser(), nullptr);
  EXPECT_EQ(label->FirstUser()->count, 1u);
  EXPECT_EQ(label->FirstUser()->user, jump.get());
  jump.reset();
  EXPECT_EQ(label->FirstUser(), nullptr);  // destruction removes exactly its use
}

TEST_F(CgCvmTest, ASwitchRegistersWithItsCasesAndItsDefault) {
  std::unique_ptr<CgLabelCvm> a(maker.MakeLabel(0)), b(maker.MakeLabel(0)), fallback(maker.MakeLabel(0));
  auto* cases = new CgSwitchTable;
  cases->AddCase(a.get(), Value(1));
  cases->AddCase(b.get(), Value(2));
  // Label a is named by the cases 1 and 3, so the switch appears on it as one user with count 2.
  cases->AddCase(a.get(), Value(3));
  std::unique_ptr<CgVSwitchCvm> without(maker.MakeVSwitch(byte, Const(0), cases));
  EXPECT_EQ(a->FirstUser()->count, 2u);
  EXPECT_EQ(b->FirstUser()->count, 1u);
  EXPECT_EQ(fallback->FirstUser(), nullptr);

  auto* withDefault = new CgSwitchTable;
  withDefault->SetDefault(fallback.get());
  withDefault->AddCase(b.get(), Value(1));
  std::unique_ptr<CgVSwitchCvm> with(maker.MakeVSwitch(byte, Const(0), withDefault));
  EXPECT_EQ(fallback->FirstUser()->count, 1u);
  // Retargeting has to change two things together: the label stored in this switch's table and the
  // users of both labels. The other switch's use of b must survive it.
  EXPECT_TRUE(with->RetargetLabel(b.get(), a.get()));
  EXPECT_EQ(b->FirstUser()->user, without.get());  // only the other switch still names b
  EXPECT_EQ(withDefault->CaseLabel(0), a.get());
  // A default can be set once per table. A second one is refused even when it names another label.
  EXPECT_NE(Stop([&] { withDefault->SetDefault(a.get()); }).find("Default label already inserted"),
            std::string::npos);
}

TEST_F(CgCvmTest, AStoreNarrowerThanItsVariableIsNotComplete) {
  CgVariableLocation* wide = Variable(word);
  // The access record names the whole variable as written although the store covers 1 of its 2
  // bytes. Completeness must therefore come from the sizes, not from the record.
  CgStoreIndCvm* narrow = maker.MakeStore(byte, AddressOf(wide), Const(1), nullptr, CgAccessRef::SingleWrite(*wide));
  std::unique_ptr<CgQuitExprCvm> first(maker.MakeQuitExpr(byte, narrow));
  EXPECT_FALSE(narrow->IsComplete());
  EXPECT_EQ(narrow->DefinedVariable(), nullptr);

  CgStoreIndCvm* whole = maker.MakeStoreTo(*wide, Const(1, word));
  std::unique_ptr<CgQuitExprCvm> second(maker.MakeQuitExpr(word, whole));
  EXPECT_TRUE(whole->IsComplete());
  // The defined variable is given as the address node under the store, not as the location.
  EXPECT_EQ(whole->DefinedVariable(), whole->RawOp1());
  EXPECT_EQ(whole->Size(), 2u);
}

TEST_F(CgCvmTest, AddressAlignmentFollowsConstantOffsets) {
  CgVariableLocation* aligned = Variable(word, 4);
  struct Case {
    int32_t offset;
    // The result is the largest power of two that divides both the variable's alignment and the
    // offset. With alignment 4, offset 6 gives 2 and offset 12 gives 4, while 8 also gives 4
    // because the variable's own alignment is the ceiling.
    uint32_t alignment;
  } cases[] = {{0, 4}, {2, 2}, {8, 4}, {1, 1}, {12, 4}, {6, 2}};
  for (const Case& c : cases) {
    std::unique_ptr<CgCvm> address(maker.MakeOperator(57, word, AddressOf(aligned), Const(c.offset)));
    uint32_t alignment = 0;
    ASSERT_TRUE(CgCvm::AddressAlignment(address.get(), alignment));
    EXPECT_EQ(alignment, c.alignment) << "+" << c.offset;
  }
  // The same shape with kind 14 in place of 57 is not followed. The call returns false and leaves
  // the caller's 99 untouched, so the output may be read only after a true result.
  std::unique_ptr<CgCvm> unknown(maker.MakeOperator(14, word, AddressOf(aligned), Const(2)));
  uint32_t alignment = 99;
  EXPECT_FALSE(CgCvm::AddressAlignment(unknown.get(), alignment));
  EXPECT_EQ(alignment, 99u);
}

TEST_F(CgCvmTest, RootsThatCannotBeClonedSaySo) {
  std::unique_ptr<CgLabelCvm> label(maker.MakeLabel(0));
  std::unique_ptr<CgJumpCvm> jump(maker.MakeGoto(label.get()));
  const std::string report = Stop([&] { jump->Clone(); });
  EXPECT_NE(report.find("CgRootCvm::Clone"), std::string::npos) << report;
  EXPECT_NE(report.find("Cannot clone CVM"), std::string::npos) << report;

  std::unique_ptr<CgQuitExprCvm> statement(maker.MakeQuitExpr(byte, LoadOf(Variable(byte))));
  statement->SetCanonical(true);
  // Cloning makes new nodes linked to each other and carries the canonical flag over, but the
  // access record is held in common. Code that changes a record of a clone has to reckon with the
  // original holding it too.
  std::unique_ptr<CgCvm> copy(statement->Clone());
  EXPECT_EQ(copy->Kind(), 47);
  EXPECT_TRUE(copy->AsRoot()->IsCanonical());
  EXPECT_EQ(copy->RawOp1()->RawParent(), copy.get());
  EXPECT_NE(copy->RawOp1(), statement->RawOp1());
  EXPECT_EQ(copy->RawOp1()->Access().Record(), statement->RawOp1()->Access().Record());  // shared
  CgVariableLocation* location = statement->RawOp1()->AsInd()->AccessLocation();
  EXPECT_EQ(location->Users().size(), 2u);  // the cloned variable node registered itself
}

TEST_F(CgCvmTest, CallsCheckThatTheirDebugPointsWereConsumed) {
  std::unique_ptr<CgCallCvm> call(maker.MakeCall(5, byte, nullptr, maker.MakeBeginCall(nullptr), nullptr, nullptr, 0,
                                                 1, nullptr, 0, 0, 0, nullptr, CgAccessRef(), nullptr, false));
  EXPECT_NE(Stop([&] { call->CheckCallInfoUsed(); }).find("Call Point not used!"), std::string::npos);
  // Calling the accessor is what marks the point as used; its result is not needed. The check
  // looks at the call point first, so the complaint about the return point shows up only after
  // this call.
  call->CallPoint();
  EXPECT_NE(Stop([&] { call->CheckCallInfoUsed(); }).find("Return Point not used!"), std::string::npos);
  call->ReturnPoint();
  EXPECT_EQ(Stop([&] { call->CheckCallInfoUsed(); }), "");
}

TEST_F(CgCvmTest, ACallChangingTwoLocationsDefinesNoSingleVariable) {
  CgVariableLocation* a = Variable(byte);
  CgVariableLocation* b = Variable(byte);
  CgAccessRef access = CgAccessRef::Empty();
  // One changed location, and its address is among the arguments: that is the case in which a call
  // defines a variable.
  access.AddSideEffect(*a);
  CgCvm* arguments = maker.MakePara(nullptr, maker.MakeBeginCall(nullptr), AddressOf(a), byte->PointerTo(), 0, nullptr);
  std::unique_ptr<CgCallCvm> call(maker.MakeCall(5, byte, nullptr, arguments, nullptr, nullptr, 0, 1, nullptr, 0, 0, 0,
                                                 nullptr, access, nullptr, false));
  EXPECT_EQ(call->DefinedVariable(), arguments->RawOp2());
  // The argument list is unchanged, but with two changed locations there is no single answer, so
  // the result turns from the address node to null.
  call->Access().AddSideEffect(*b);
  EXPECT_EQ(call->DefinedVariable(), nullptr);
}

TEST_F(CgCvmTest, WrongQuestionsAreIllegalCallsNamingTheAccessorAndTheKind) {
  std::unique_ptr<CgIndCvm> load(LoadOf(Variable(byte)));
  EXPECT_NE(Stop([&] { load->SwitchTable(); }).find("Illegal call to 'BeCvm::SwitchTable' on CVM 48"),
            std::string::npos);
  EXPECT_NE(Stop([&] { load->IsComplete(); }).find("Illegal call to 'CgCvm::IsComplete' on CVM 48"),
            std::string::npos);
  // A load does answer questions about storage, with its own size and alignment, so an empty
  // report is expected here.
  EXPECT_EQ(Stop([&] { EXPECT_EQ(load->StorageSize(), load->Size()); }), "");
  EXPECT_EQ(load->StorageAlignment(), load->Alignment());

  std::unique_ptr<CgLabelCvm> label(maker.MakeLabel(1));
  // A jump has no label of its own: both answers below are those of the label it points to.
  std::unique_ptr<CgJumpCvm> jump(maker.MakeJump(7, label.get(), Const(1)));
  EXPECT_EQ(jump->Label(), label->Label());
  EXPECT_EQ(jump->Location(), label->Location());
  EXPECT_EQ(label->OwnLocation().LabelKind(), 1u);
  EXPECT_STREQ(LabelKindName(1), "exception");
  EXPECT_STREQ(LabelKindName(7), "unknown label type");

  std::unique_ptr<CgCvm> sum(maker.MakeOperator(14, byte, Const(1), Const(2)));
  std::unique_ptr<CgCvm> cast(maker.MakeCast(word, Const(1), byte));
  // The nodes cover a load, a label, a jump, an operator, a cast and a constant. Even the label
  // made with the exception kind refuses the question.
  for (const BeCvm* node : std::initializer_list<const BeCvm*>{load.get(), label.get(), jump.get(), sum.get(),
                                                               cast.get(), sum->RawOp1()}) {
    const std::string expected = "Illegal call to 'BeCvm::IsCatch' on CVM " + std::to_string(node->Kind());
    EXPECT_NE(Stop([&] { node->IsCatch(); }).find(expected), std::string::npos) << node->Kind();
  }
}

}  // namespace
