// Constants as handles: the symbol an address names through a pointer or a reference, member
// function and data member pointers, integer values, and the order that makes constants map
// keys; template argument lists, which order by such constants.
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf_specific/objects/PaConstant.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaTemplateArgument.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "compiler_core/util/scalar/SsValue.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

// Tests the handles PaConstant and PaTemplateArgument on constants and argument lists built by
// hand. The fixture registers the type below for int, so integer constants can give their values
// in it. The helpers fill one kind of constant each, and the tests wrap the records and ask for
// symbols, members or values. The ordering tests ask for less in both directions and for equality,
// since the handles serve as map keys. Template argument lists reuse the integer constants,
// because their order rests on that of the constants.
const SsIntegralType target_int(16, true);

class Constants : public ObjectsFixture {
protected:
  // The base constructor has already cleared the registries when this body runs, so the
  // registration lasts for the test. `target_int` is handed over by address and is static, so it
  // outlives each fixture.
  Constants() { PaTypeToOther::Instance().RegisterInteger(integer(ik_int), 3, &target_int); }

  static constant_entry* integer_constant(int64_t value) {
    constant_entry* constant = alloc_constant(ck_integer);
    constant->type = cached_integer_type(ik_int);
    // The value is kept as 64 unsigned bits; the constant's type gives -1 its sign back when it is
    // read.
    constant->integer.value = static_cast<uint64_t>(value);
    return constant;
  }
  // The address of `entity` of the kind, in an object of the type.
  static constant_entry* address(type_entry* type, uint8_t kind, void* entity) {
    constant_entry* constant = alloc_constant(ck_address);
    constant->type = type;
    constant->address.address_kind = kind;
    constant->address.entity = entity;
    return constant;
  }
  static constant_entry* member_pointer(bool function, void* member) {
    constant_entry* constant = alloc_constant(ck_ptr_to_member);
    constant->type = cached_integer_type(ik_int);
    // The flag says what `member` points to, a routine or a field. The parameter is untyped, so
    // the caller must pass the kind of entry that matches `function`.
    constant->ptr_to_member.flags = function ? pmf_routine_member : 0;
    constant->ptr_to_member.member = member;
    return constant;
  }
  static field_entry* field(const char* name) {
    field_entry* member = alloc_field();
    member->header.name = const_cast<char*>(name);
    return member;
  }

  // These initializers run after the base fixture is built, which they rely on because they
  // allocate type system records.
  type_entry* pointer = make_pointer_type(cached_integer_type(ik_int), false, false);
  // A reference is a tk_pointer record with pf_reference set. That flag is what sends the same
  // address to ReferencedSymbol and not to AddressedSymbol.
  type_entry* reference = [] {
    type_entry* type = alloc_type(tk_pointer);
    type->pointer.pointed_to_type = cached_integer_type(ik_int);
    type->pointer.pointer_flags = pf_reference;
    return type;
  }();
  variable_entry* variable = alloc_variable(1);
  routine_entry* routine = alloc_routine();
};

TEST_F(Constants, AnAddressNamesItsSymbolThroughAPointerOrAReference) {
  // Of the two questions only the one that fits the constant's type answers, the other gives null.
  // The symbol must be the same object that VariableSymbolFor returns, since pointers are
  // compared.
  PaConstant ofVariable(address(pointer, ak_variable, variable));
  EXPECT_EQ(ofVariable.AddressedSymbol(), static_cast<PaSymbol*>(VariableSymbolFor(variable)));
  EXPECT_EQ(ofVariable.ReferencedSymbol(), nullptr);
  PaConstant ofRoutine(address(reference, ak_routine, routine));
  EXPECT_EQ(ofRoutine.ReferencedSymbol(), static_cast<PaSymbol*>(FunctionSymbolFor(routine)));
  EXPECT_EQ(ofRoutine.AddressedSymbol(), nullptr);
  // An address kept in an integer names no symbol.
  EXPECT_EQ(PaConstant(address(cached_integer_type(ik_int), ak_variable, variable)).AddressedSymbol(), nullptr);
  // An address in a pointer must be of a kind that has a symbol. A label stops the compiler, while
  // the address held in an integer above simply gives null.
  EXPECT_STOP(PaConstant(address(pointer, ak_label, nullptr)).AddressedSymbol(), "Illegal address constant kind");
}

TEST_F(Constants, MemberPointersNameTheirFunctionOrTheirDataMember) {
  PaConstant function(member_pointer(true, routine));
  EXPECT_EQ(function.MemberFunction(), static_cast<PaSymbol*>(FunctionSymbolFor(routine)));
  EXPECT_FALSE(function.IsDataMemberPointer());
  field_entry* member = field("m");
  PaConstant data(member_pointer(false, member));
  EXPECT_EQ(data.MemberFunction(), nullptr);
  EXPECT_TRUE(data.IsDataMemberPointer());
  EXPECT_STREQ(data.DataMemberName(), "m");
  // The field is not in any scope yet, so its class is unknown and the answer is null, although
  // its name is already available.
  EXPECT_EQ(data.DataMemberClass(), nullptr);
  type_entry* owner = structure_of(tk_class, 2, 1, {});
  il_scope scope{};
  scope.kind = sk_class;
  // The class is found from the field through its parent scope, whose `assoc` is the class record.
  // The same handle answers once the scope is set, so the result is not fixed when the handle is
  // made.
  scope.assoc = owner;
  member->header.parent_scope = &scope;
  EXPECT_EQ(data.DataMemberClass(), of(owner)->AsStructure());
}

// The back end places a literal by the memory of its object's type; a string literal's array
// type names none, so the object takes the default memory its type would get when declared.
TEST_F(Constants, ALiteralObjectHasItsTypeInTheDefaultMemory) {
  // The hook below is a lambda without captures, so it can reach only static variables. They are
  // set again here because statics keep their values if the test runs more than once.
  static int asked;
  static type_entry* placed;
  asked = 0;
  placed = typedef_of(char_string_literal_type(3, 0), "placed");
  fe_adapter_hooks.apply_default_memory_attribute = [](type_entry*, bool report) {
    EXPECT_FALSE(report);
    ++asked;
    return placed;
  };
  constant_entry* text = alloc_constant(ck_string);
  text->type = char_string_literal_type(3, 0);
  PaSymbol* literal = ConstantSymbolFor(text);
  EXPECT_EQ(literal->Type(), of(placed));
  // The repeated question is intended: the second answer must be the same type without another
  // call of the hook, so `asked` stays at 1.
  EXPECT_EQ(literal->Type(), of(placed));
  EXPECT_EQ(asked, 1);

  // A type that names its memory already is the object's type; so is a type the target
  // cannot place (the declaration check reports that).
  constant_entry* settled = alloc_constant(ck_string);
  settled->type = typedef_of(char_string_literal_type(4, 0), "settled");
  // This mark tells that the type already names its memory, so the hook is not called and the
  // count does not move.
  settled->type->memory_attribute_settled = 1;
  EXPECT_EQ(ConstantSymbolFor(settled)->Type(), of(settled->type));
  EXPECT_EQ(asked, 1);
  // The hook answers null when it has no placed type to give, and the symbol then keeps the type
  // of the constant.
  fe_adapter_hooks.apply_default_memory_attribute = [](type_entry*, bool) -> type_entry* { return nullptr; };
  constant_entry* refused = alloc_constant(ck_string);
  refused->type = char_string_literal_type(5, 0);
  EXPECT_EQ(ConstantSymbolFor(refused)->Type(), of(refused->type));
  // The hook is global, so it is cleared to keep later tests from calling this lambda.
  fe_adapter_hooks.apply_default_memory_attribute = nullptr;
}

TEST_F(Constants, AnIntegerHasItsValueInItsType) {
  PaConstant minusOne(integer_constant(-1));
  EXPECT_TRUE(minusOne.IsInteger());
  EXPECT_EQ(minusOne.IntegerValue(), SsValue::FromInt(target_int, -1));
  // member_pointer gives its constant the type int as well, so the answer has to come from the
  // constant's kind and not from its type.
  EXPECT_FALSE(PaConstant(member_pointer(false, field("m"))).IsInteger());
}

TEST_F(Constants, ConstantsOrderBySymbolThenKindThenValueOrMemberName) {
  constant_entry* one = integer_constant(1);
  constant_entry* two = integer_constant(2);
  // This address names no symbol because its type is an integer. It therefore sorts among the
  // constants without a symbol, while the same variable's address in a pointer sorts after them.
  constant_entry* inInteger = address(cached_integer_type(ik_int), ak_variable, variable);
  constant_entry* ofVariable = address(pointer, ak_variable, variable);
  constant_entry* memberA = member_pointer(false, field("a"));
  constant_entry* memberB = member_pointer(false, field("b"));
  struct Case {
    const char* what;
    constant_entry* a;
    constant_entry* b;
  };
  // In each case a comes before b, and not the other way.
  const Case cases[] = {
      {"by value", one, two},
      {"an address without symbol before an integer", inInteger, one},
      {"no symbol before a symbol", one, ofVariable},
      {"another constant before a data member pointer", inInteger, memberA},
      {"data member pointers by name", memberA, memberB},
  };
  // A map needs an order in which two keys are never each less than the other, so every pair is
  // asked both ways and must also not be equal.
  for (const Case& c : cases) {
    EXPECT_TRUE(PaConstant::Less(PaConstant(c.a), PaConstant(c.b))) << c.what;
    EXPECT_FALSE(PaConstant::Less(PaConstant(c.b), PaConstant(c.a))) << c.what;
    EXPECT_FALSE(PaConstant::Equal(PaConstant(c.a), PaConstant(c.b))) << c.what;
  }
  // The two sides are separate records with the same content, so equality goes by type and value
  // or by symbol, not by the address of the record.
  EXPECT_TRUE(PaConstant::Equal(PaConstant(one), PaConstant(integer_constant(1))));
  EXPECT_TRUE(PaConstant::Equal(PaConstant(ofVariable), PaConstant(address(pointer, ak_variable, variable))));
}

// A list of template arguments, each a type, a constant or an entity (a template).
template_arg_entry* arguments(std::initializer_list<std::pair<uint8_t, void*>> entries) {
  template_arg_entry* first = nullptr;
  // `link` is the place where the next entry goes, first the head and then the `next` of the entry
  // just added. An empty list of entries returns null.
  template_arg_entry** link = &first;
  for (const auto& [kind, value] : entries) {
    *link = alloc_template_arg(kind);
    (*link)->value[0] = value;
    link = &(*link)->next;
  }
  return first;
}

TEST_F(Constants, TemplateArgumentsOrderTypesLastThenConstantsByTheirOrder) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* char_type = cached_integer_type(ik_char);
  template_entry* templ = alloc_template();
  auto list = [](std::initializer_list<std::pair<uint8_t, void*>> entries) {
    return PaTemplateArgument(arguments(entries));
  };
  // Each call allocates a new constant, so lists built from `one` can be equal only through the
  // value. `entity` hands out the same template each time.
  auto one = [&] { return std::pair<uint8_t, void*>{tak_nontype, integer_constant(1)}; };
  auto two = [&] { return std::pair<uint8_t, void*>{tak_nontype, integer_constant(2)}; };
  auto type = [](type_entry* t) { return std::pair<uint8_t, void*>{tak_type, t}; };
  auto entity = [&] { return std::pair<uint8_t, void*>{tak_template, templ}; };
  struct Case {
    const char* what;
    PaTemplateArgument a;
    PaTemplateArgument b;
  };
  // In each case a comes before b, and not the other way.
  const Case cases[] = {
      {"a constant before a type", list({one()}), list({type(int_type)})},
      {"an entity before a type", list({entity()}), list({type(int_type)})},
      {"an entity before a constant", list({entity()}), list({one()})},
      {"constants by value", list({one()}), list({two()})},
      {"the first differing entry decides", list({type(int_type), one()}), list({type(int_type), two()})},
  };
  // Together the cases give the order entity, constant, type. In the last case the types are the
  // same, so the comparison moves on and 1 against 2 decides.
  for (const Case& c : cases) {
    EXPECT_TRUE(PaTemplateArgument::ListLess(c.a, c.b)) << c.what;
    EXPECT_FALSE(PaTemplateArgument::ListLess(c.b, c.a)) << c.what;
    EXPECT_FALSE(PaTemplateArgument::ListEqual(c.a, c.b)) << c.what;
  }
  // Two types order one way only.
  PaTemplateArgument ints = list({type(int_type)});
  PaTemplateArgument chars = list({type(char_type)});
  // Which of the two types comes first is left open; the check asks only that exactly one
  // direction is true.
  EXPECT_NE(PaTemplateArgument::ListLess(ints, chars), PaTemplateArgument::ListLess(chars, ints));
  EXPECT_TRUE(PaTemplateArgument::ListEqual(list({type(int_type), one()}), list({type(int_type), one()})));
  // A list and a longer list that begins with it: neither comes first.
  EXPECT_FALSE(PaTemplateArgument::ListLess(list({one()}), list({one(), two()})));
  // Here neither list is less and yet they are not equal, so a caller that must tell a list from
  // its own beginning has to ask ListEqual.
  EXPECT_FALSE(PaTemplateArgument::ListLess(list({one(), two()}), list({one()})));
  EXPECT_FALSE(PaTemplateArgument::ListEqual(list({one(), two()}), list({one()})));
}

TEST_F(Constants, ATemplateArgumentAnswersByItsKind) {
  type_entry* int_type = cached_integer_type(ik_int);
  constant_entry* one = integer_constant(1);
  PaTemplateArgument list(arguments({{tak_type, int_type}, {tak_nontype, one}, {tak_template, alloc_template()}}));
  EXPECT_EQ(list.Type(), of(int_type));
  EXPECT_FALSE(list.IsConstant());
  PaTemplateArgument second = list.Next();
  // A question that does not fit the entry's kind gives null here and no stop, so the caller may
  // try Type first and then IsConstant.
  EXPECT_EQ(second.Type(), nullptr);
  EXPECT_TRUE(second.IsConstant());
  EXPECT_TRUE(PaConstant::Equal(second.Constant(), PaConstant(one)));
  PaTemplateArgument third = second.Next();
  EXPECT_EQ(third.Entity(), nullptr);
  EXPECT_TRUE(third.FlagClear());
  third = PaTemplateArgument(arguments({{tak_type, int_type}}));
  // Next after the last entry gives a handle that reports AtEnd, so a walk tests the handle and
  // not a pointer.
  EXPECT_TRUE(third.Next().AtEnd());
  // The marker in front of a pack's arguments is neither a type nor a constant.
  PaTemplateArgument marker(arguments({{tak_pack_start, nullptr}}));
  EXPECT_FALSE(marker.IsConstant());
  EXPECT_EQ(marker.Type(), nullptr);
}

}  // namespace
