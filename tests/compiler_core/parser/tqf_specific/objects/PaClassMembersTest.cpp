// What a class holds besides its fields and what an enum holds: the direct bases with their
// access, the base class behind a lowered class's base-subobject field, the packing index, the
// enumerators with their values; and the parameters of a lowered routine type.
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf_specific/objects/PaClassMembers.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks what the adapter answers about a class beyond its fields, about an enum's enumerators and
// about a lowered routine's parameters. Each test builds the front end's records by hand, turns
// them into a PaType with `of` and questions that. Classes and enums are mostly asked through a
// typedef, so the answer has to come from the type behind it. The enumerator test registers the
// integer type below for int before it reads a value, because values come back in that type.
const SsIntegralType enumerator_int(16, true);

using ClassMembers = ObjectsFixture;

TEST_F(ClassMembers, DirectBasesInOrderWithTheirAccess) {
  type_entry* a = structure_of(tk_class, 2, 1, {});
  type_entry* b = structure_of(tk_class, 2, 1, {});
  type_entry* c = structure_of(tk_class, 2, 1, {});
  type_entry* derived = structure_of(tk_class, 6, 1, {});
  // add_base appends, so the list stands as a, c, b. The walk has to step over c in the middle and
  // still go on to b.
  add_base(derived, a, bcf_direct, 0, 0);
  add_base(derived, c, 0, 4, 2);  // reached through b only: not walked
  add_base(derived, b, bcf_direct | bcf_virtual, 2, 1);
  struct Seen {
    PaType* type;
    bool isVirtual;
    uint8_t access;
    uint64_t offset;
  };
  std::vector<Seen> seen;
  // A null iterator ends the walk. A class without bases therefore gives null from
  // BaseClassesBegin itself, which the last two checks ask for a class and for a plain structure.
  for (PaBaseClassIterator* base = of(typedef_of(derived, "D"))->BaseClassesBegin(); base;
       base = PaBaseClassIterator::Next(base))
    seen.push_back({base->BaseType(), base->IsVirtual(), base->Access(), base->Offset()});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].type, of(a));
  EXPECT_FALSE(seen[0].isVirtual);
  EXPECT_EQ(seen[0].access, 0);
  EXPECT_EQ(seen[1].type, of(b));
  EXPECT_TRUE(seen[1].isVirtual);
  EXPECT_EQ(seen[1].access, 1);
  // Offset 2 belongs to b; the skipped entry c would have shown 4.
  EXPECT_EQ(seen[1].offset, 2u);
  EXPECT_EQ(of(a)->BaseClassesBegin(), nullptr);
  EXPECT_EQ(of(structure_of(tk_struct, 2, 1, {}))->BaseClassesBegin(), nullptr);
}

// A field stands for a base only if its flag, name, type and offset all fit. Each of the four
// rejected fields below differs from the accepted field at offset 0 in just one of these.
TEST_F(ClassMembers, ABaseSubobjectFieldNamesItsBase) {
  type_entry* base = structure_of(tk_class, 2, 1, {});
  // A base with virtual bases of its own is embedded as its subobject structure.
  type_entry* embedded = structure_of(tk_class, 4, 1, {});
  type_entry* subobject = structure_of(tk_struct, 2, 1, {});
  // With this set, the layout field for the base has the type `subobject`, yet the answer must be
  // the class `embedded` and not the structure the field was declared with.
  embedded->class_type.supplement->subobject_type = subobject;
  type_entry* derived = structure_of(tk_class, 8, 1, {});
  add_base(derived, base, bcf_direct, 0, 2);
  add_base(derived, embedded, bcf_direct, 2, 1);
  // Without bcf_direct, add_base gives this base a derivation that lacks drf_direct. The last
  // check depends on that.
  add_base(derived, structure_of(tk_class, 2, 1, {}), bcf_virtual, 6, 3);

  // Both start with values the right answer does not have, so the call must really write them:
  // true becomes false and 9 becomes 2.
  bool isVirtual = true;
  uint8_t access = 9;
  PaType* structure = of(derived);
  EXPECT_EQ(structure->BaseClassOfField(layout_field("__b_1B", base, 0), &isVirtual, &access), of(base));
  EXPECT_FALSE(isVirtual);
  EXPECT_EQ(access, 2);
  // Either output may be null when the caller does not need it; here only the access is asked for.
  EXPECT_EQ(structure->BaseClassOfField(layout_field("__b_1E", subobject, 2), nullptr, &access), of(embedded));
  EXPECT_EQ(access, 1);
  // Wrong offset, wrong class, a member that is no layout field, the table pointer.
  EXPECT_EQ(structure->BaseClassOfField(layout_field("__b_1B", base, 2), nullptr, nullptr), nullptr);
  EXPECT_EQ(structure->BaseClassOfField(layout_field("__b_1B", embedded, 0), nullptr, nullptr), nullptr);
  field_entry* member = layout_field("__b_1B", base, 0);
  // Clearing the flags makes this an ordinary member, which is no base even though its name, type
  // and offset fit.
  member->flags = 0;
  EXPECT_EQ(structure->BaseClassOfField(member, nullptr, nullptr), nullptr);
  EXPECT_EQ(structure->BaseClassOfField(layout_field("__vptr", base, 0), nullptr, nullptr), nullptr);
  // A base no derivation reaches with access.
  field_entry* hidden = layout_field("__v_1H", derived->class_type.supplement->base_classes->next->next->base_class_type, 6);
  // The field does match the third base at offset 6, but no direct derivation supplies an access
  // for it. Asking for the access then stops the compiler, where a field that matches no base just
  // gives null.
  EXPECT_STOP(structure->BaseClassOfField(hidden, nullptr, &access), "Illegal access specifier");
}

TEST_F(ClassMembers, PackingAsAnIndex) {
  struct Case {
    uint8_t packing;
    uint8_t index;
  };
  // Zero stays zero and a packing of 2^n gives n + 1, so 8, which is 2^3, gives 4. The added one
  // keeps a packing of 1 apart from a packing of 0.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{4, 3}, Case{8, 4}, Case{16, 5}}) {
    type_entry* structure = structure_of(tk_struct, 2, 1, {});
    structure->class_type.supplement->packing_alignment = c.packing;
    EXPECT_EQ(of(typedef_of(structure, "P"))->PackedMaxAlignment(), c.index) << int(c.packing);
  }
  // 3 is no power of two and has no index, so the question stops the compiler and does not round
  // to a neighbour.
  type_entry* odd = structure_of(tk_struct, 2, 1, {});
  odd->class_type.supplement->packing_alignment = 3;
  EXPECT_STOP(of(odd)->PackedMaxAlignment(), "Unknown packed struct max alignment");
}

TEST_F(ClassMembers, EnumeratorsInDeclarationOrderWithTheirValues) {
  // The registry keeps the link from int to the type that enumerator values are expressed in, so
  // this comes before the first call of Value.
  PaTypeToOther::Instance().RegisterInteger(integer(ik_int), 3, &enumerator_int);
  type_entry* enumeration = alloc_type(tk_integer);
  enumeration->integer.int_kind = ik_int;
  enumeration->integer.int_flags = if_enum;
  const std::pair<const char*, int64_t> declared[] = {{"low", -1}, {"zero", 0}, {"high", 7}};
  // The second word of the supplement serves as the head of the enumerator list. The first pass of
  // the loop writes the head through `tail`, later passes write the previous constant's `next`.
  constant_entry** tail = reinterpret_cast<constant_entry**>(&enumeration->integer.supplement->words[1]);
  // The parser names the last one through its symbol only.
  identifier_entry high{};
  high.spelling = "high";
  symbol_entry high_symbol{};
  high_symbol.identifier = &high;
  for (auto [name, value] : declared) {
    constant_entry* constant = alloc_constant(ck_integer);
    if (value == 7)
      constant->header.symbol = &high_symbol;
    else
      constant->header.name = name;
    constant->type = enumeration;
    // The record holds 64 unsigned bits, so -1 is stored with all bits set. Value must bring it
    // back as -1 in the registered type.
    constant->integer.value = static_cast<uint64_t>(value);
    *tail = constant;
    tail = &constant->next;
  }
  std::vector<std::pair<std::string, SsValue>> seen;
  // Unlike the walk over bases, this one has an iterator object even at the end, so the loop asks
  // AtEnd and does not compare with null.
  for (auto enumerator = of(typedef_of(enumeration, "E"))->EnumeratorsBegin(); !enumerator->AtEnd(); enumerator->Next())
    seen.emplace_back(enumerator->Name(), enumerator->Value());
  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, declared[i].first);
    EXPECT_EQ(seen[i].second, SsValue::FromInt(enumerator_int, declared[i].second)) << seen[i].first;
  }
  // No constants are linked to this enum, so its iterator is at the end from the start but can
  // still be dereferenced.
  type_entry* empty = alloc_type(tk_integer);
  empty->integer.int_flags = if_enum;
  EXPECT_TRUE(of(empty)->EnumeratorsBegin()->AtEnd());
}

// The lowering puts the hidden parameters in the list and passes a class by a copy's address;
// the debug information shows such a parameter as the class it was written as.
TEST_F(ClassMembers, LoweredParametersShowAClassPassedByAddressAsTheClass) {
  type_entry* record = structure_of(tk_struct, 4, 1, {});
  // The third parameter points to this typedef, while the expected answer is the record itself and
  // not R.
  type_entry* named = typedef_of(record, "R");
  type_entry* routine = routine_type();
  struct Parameter {
    type_entry* type;
    uint8_t flags;
  };
  // The flags decide what is shown, not the pointer type. Parameters 0 and 2 both point to the
  // record, but only the one flagged 0x02 is shown as the class; the one flagged 0x04 stays a
  // pointer and is still counted.
  const Parameter parameters[] = {{make_pointer_type(record, false, false), 0x04},  // hidden result pointer
                                  {cached_integer_type(ik_int), 0},
                                  {make_pointer_type(named, false, false), 0x02}};
  param_type_entry** tail = &routine->routine.supplement->param_types;
  for (const Parameter& p : parameters) {
    auto* parameter = static_cast<param_type_entry*>(alloc_il(sizeof(param_type_entry)));
    *parameter = param_type_entry{};
    parameter->type = p.type;
    parameter->flags_a = p.flags;
    *tail = parameter;
    tail = &parameter->next;
  }
  PaType* function = of(routine);
  EXPECT_EQ(function->LoweredParameterCount(), 3u);
  EXPECT_EQ(function->LoweredParameterType(0), of(parameters[0].type));
  EXPECT_EQ(function->LoweredParameterType(1), integer(ik_int));
  EXPECT_EQ(function->LoweredParameterType(2), of(record));
}

}  // namespace
