// Calls beyond the plain ones: what a call carries besides its arguments, virtual calls
// through a computed callee, forwarding the function's own parameters; member access and
// the exception switch.
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "tests/compiler_core/optimizer/builder/BuilderFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

namespace {

// The callee is a function address typed int*, so calls built from it print as "(funcaddr int*
// g)". Tests that inspect a call node without putting it in a statement delete the node
// themselves.
class Calls : public BuilderFixture {
protected:
  GoBuildValue callee() { return builder.FunctionAddress(&g, type("int*")); }

  NamedSymbol g{"g"};
};

// A plain call keeps its two extras on the node: the attribute comes back from CallFlag and the
// landing label from LinkedRoot.
TEST_F(Calls, ACallCarriesItsCalleesAndLandingLabel) {
  GoBuildList landing = builder.Label();
  GoCallExtras extras;
  extras.attribute = 3;
  // The extras hold a bare pointer to the label node inside the list, so the list must stay alive
  // as long as the call is looked at.
  extras.landing = landing.roots.Head();
  GoBuildValue call = builder.PlainCall(nullptr, type("int"), callee(), GoBuildArgs(0), extras);
  const GoCallCvm* node = call.node->AsCall(go_any_kind);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->LinkedRoot(), landing.roots.Head());
  EXPECT_EQ(node->CallFlag(), 3);
  // PlainCall makes no call point, unlike VirtualCallThrough in the next test, so nothing waits
  // for a debug statement.
  EXPECT_TRUE(call.pendingCalls.empty());
  delete call.node;
  text(landing);
}

// The callee is already computed, so the node is an ordinary fcall. That the call is virtual shows
// in its call point alone, not in the printed text.
TEST_F(Calls, AVirtualCallThroughAComputedCalleeHasAVirtualCallPoint) {
  GoBuildValue call = builder.VirtualCallThrough(nullptr, type("int"), callee(), GoBuildArgs(0), &g, DiSourceRange());
  ASSERT_EQ(call.pendingCalls.size(), 1u);
  EXPECT_EQ(call.pendingCalls[0]->Kind(), di_call_virtual);
  // The range is null, yet a sync node is printed, because the waiting call point needs a
  // statement to belong to.
  GoBuildList statement = builder.ExpressionStatement(std::move(call), DiSourceRange(), di_expression);
  EXPECT_EQ(text(statement), "sync Expression\nexpr (fcall int (funcaddr int* g) (argend void))\n");
}

// A class laid out by hand: the vptr (pointing to int) at 0, then an int at 2; or an int
// at 2 only.
class VirtualCalls : public BuilderFixture {
protected:
  // Links the records by hand. withVptr has the chain vptr, then data at offset 2; withoutVptr has
  // a single int at offset 2, so nothing in it covers offset 0. The vptr field is told from a
  // plain member by its compiler-generated and layout flags and its name.
  VirtualCalls() {
    vptr->type = type("int*")->FrontEndType();
    vptr->header.name = const_cast<char*>("__vptr_C");
    vptr->flags = ff_compiler_generated | ff_layout_field;
    data->type = type("int")->FrontEndType();
    data->offset = 2;
    vptr->next = data;
    withVptr->size = 4;
    withVptr->class_type.fields = vptr;
    withoutVptr->size = 4;
    withoutVptr->class_type.fields = alloc_field();
    withoutVptr->class_type.fields->type = type("int")->FrontEndType();
    withoutVptr->class_type.fields->offset = 2;
  }

  // f(object, 7) where `object` points to the class.
  GoBuildValue call(type_entry* classRecord, uint64_t vptrOffset) {
    // The class type is put in near memory before the pointer to it is formed, the memory for
    // which BuilderFixture registers an index type.
    PaType* pointer = pa_type_for(classRecord)->WithMemoryAttribute(near_memory)->PointerToAsIs();
    GoBuildArgs arguments(2);
    arguments.Add(builder.VariableAddress(builder.Function().VarTab().NewTemporary(pointer->PointedToType()), pointer));
    arguments.Add(constant(7, "int"));
    // The 3 is the index into the vtable, which the next test reads back through VtableIndex.
    return builder.VirtualCall(vptrOffset, 3, nullptr, type("int"), std::move(arguments), &g, DiSourceRange());
  }

  NamedSymbol g{"g"};
  field_entry* data = alloc_field();
  field_entry* vptr = alloc_field();
  type_entry* withVptr = alloc_type(tk_class);
  type_entry* withoutVptr = alloc_type(tk_class);
};

// The call node records where the vptr lies and which entry to take, and gets the vtable type from
// the field found at that offset.
TEST_F(VirtualCalls, TheCallGoesThroughTheVptrFieldOfTheObjectsClass) {
  GoBuildValue value = call(withVptr, 0);
  ASSERT_EQ(value.pendingCalls.size(), 1u);
  EXPECT_EQ(value.pendingCalls[0]->Kind(), di_call_virtual);
  const GoVCallCvm* node = value.node->AsVCall();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->VptrOffset(), 0);
  EXPECT_EQ(node->VtableIndex(), 3);
  // The vptr field has type int*, so the vtable type is what it points to, int.
  EXPECT_EQ(universe.NameOf(node->VtableType()), "int");
  // The object pointer, added first, is the outermost argument.
  EXPECT_EQ(node->Op1()->Op2()->Kind(), go_var_addr);
  delete value.node;
}

// The explicit std::pair in the first element fixes the list's element type, so the two braced
// entries after it can convert to it.
TEST_F(VirtualCalls, AnOffsetWithoutVptrFieldStops) {
  // Offsets before a field, inside the vptr, and beyond 32 bits.
  for (auto [record, offset] : {std::pair{withoutVptr, uint64_t(0)}, {withVptr, uint64_t(1)}, {withVptr, uint64_t(1) << 32}}) {
    // Each offset must miss for its own reason: 0 comes before withoutVptr's first field at 2, 1
    // falls inside the vptr that starts at 0, and 1 << 32 would become 0 if cut to 32 bits and
    // then wrongly match the vptr.
    EXPECT_THAT(StopReport([&] { call(record, offset); }),
                testing::HasSubstr(InternalErrorReport("GoBuilder - vptr field not found")))
        << offset;
  }
}

// The parameters have different types, int and long, so a swapped order shows up in the types of
// the argument cells.
TEST_F(Calls, AForwardingCallPassesTheParametersInTheirOrder) {
  NamedVariableSymbol first("a", true, type("int"));
  NamedVariableSymbol second("b", true, type("long"));
  builder.RegisterParameter(&first);
  builder.RegisterParameter(&second);
  // Registering parameters does not count as forwarding; the flag changes when ForwardCall builds
  // the call.
  EXPECT_FALSE(builder.HasForwardingCall());
  GoBuildValue call = builder.ForwardCall(callee(), type("int"));
  EXPECT_TRUE(builder.HasForwardingCall());
  EXPECT_TRUE(call.pendingCalls.empty());
  // The outermost argument cell holds the first parameter.
  const GoExprCvm* arguments = call.node->Op2();
  ASSERT_NE(arguments, nullptr);
  // In an argument cell Op2 is the value and Op1 the rest of the chain. The walk here is the int
  // cell, then the long cell, then the end marker.
  EXPECT_EQ(universe.NameOf(arguments->Op2()->Type()), "int");
  EXPECT_EQ(universe.NameOf(arguments->Op1()->Op2()->Type()), "long");
  EXPECT_EQ(arguments->Op1()->Op1()->Kind(), go_arg_end);
  delete call.node;
}

// FieldLoad reads through a field address whose pointer type is that of the member, int*, although
// the base is a long*. The offset 2 is in bytes and is not scaled.
TEST_F(Calls, MembersAreAddressedFromTheBaseByTheirOffset) {
  GoBuildValue member = builder.FieldLoad(type("int"), 2, type("long"), address("long*"));
  ASSERT_EQ(member.node->Kind(), go_load);
  const GoExprCvm* field = member.node->Op1();
  EXPECT_EQ(GoIrPrintExpr(field, universe), "(fieldaddr int* (varaddr long* v1) (const int 2))");
  // Here the bits come out of a value: the whole long is loaded first and the bit node sits on top
  // of that load, where BitFieldLoad would give a bit load on an address.
  GoBuildValue bits = builder.BitFieldOfValue(type("uint"), 3, 1, 0, type("long"), address("long*"));
  EXPECT_EQ(bits.node->Kind(), go_bit_of_value);
  EXPECT_EQ(bits.node->Op1()->Kind(), go_load);
  delete member.node;
  delete bits.node;
}

// The region and handler statements have null ranges and no waiting calls, so they bring neither
// debug statements nor sync nodes. That is why the list has one statement, the switch's own, and
// why the two expressions follow the switch directly.
TEST_F(Calls, TheExceptionSwitchComesBeforeItsRegionsAndHandlers) {
  const DiSourceRange line4{DiSourcePosition(4, 1, nullptr)};
  GoBuildList regions = builder.ExpressionStatement(constant(1, "int"), DiSourceRange(), di_expression);
  GoBuildList handlers = builder.ExpressionStatement(constant(2, "int"), DiSourceRange(), di_expression);
  GoBuildList list = builder.ExceptionSwitch(true, false, line4, std::move(regions), std::move(handlers));
  ASSERT_EQ(list.statements.size(), 1u);
  EXPECT_EQ(list.statements[0]->Kind(), di_switch);
  // The head of the list is the sync node of the switch statement, so the switch itself is the
  // second root.
  GoRootCvm* exceptionSwitch = list.roots.Head()->Next();
  ASSERT_EQ(exceptionSwitch->Kind(), go_exception_switch);
  EXPECT_TRUE(exceptionSwitch->AsExceptionSwitch()->IsTryStatement());
  EXPECT_FALSE(exceptionSwitch->AsExceptionSwitch()->HasFallThrough());
  EXPECT_EQ(exceptionSwitch->Next()->Kind(), go_root_expr);
  EXPECT_EQ(exceptionSwitch->Next()->Next()->Kind(), go_root_expr);
}

}  // namespace
