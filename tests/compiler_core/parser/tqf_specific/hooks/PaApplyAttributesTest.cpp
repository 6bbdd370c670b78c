// Extended keywords applied to declarations and types: memory attributes placed by the
// target, type attributes one bit at a time with "__packed" on byte-aligned types, what a
// refused attribute reports, duplicates, and the merging of object attribute sets.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf_specific/hooks/PaApplyAttributes.h"
#include "compiler_core/parser/tqf_specific/hooks/PaEntityAttributes.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/parser/tqf_specific/hooks/HookConsoleFixture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

namespace {

// Drives the hooks that put extended keywords onto types, declarations and object attribute sets,
// and checks both the result and the printed message. The fixture installs a scripted target and
// registers the keywords; the tests then build qualifier words from the registry's slots and pass
// them to the hooks, which ask that target for the resulting type. Registration has to come first,
// since the tests dereference what the keyword lookup returns. Messages collect in the stream
// inherited from the console fixture, so tests that search it in several steps empty it in
// between.
constexpr uint32_t far_memory = 6;
constexpr uint32_t code_memory = 1;

// Places types in the near and far memories and makes interrupt routine types; refuses the
// far memory for arrays by throwing, after reporting, and every other request by giving none.
class PlacingTarget final : public CountingTargetControl {
public:
  // Three outcomes are scripted: a far array throws, the code memory gives null, and any other
  // pair gets the attributed type. An int in memory 6 is thus placed, while an array in memory 6
  // fails.
  PaType* MemoryAttributeType(PaType* type, uint8_t memory, const source_position*) override {
    if (memory == far_memory && type->AsArray()) {
      // Raising the counter stands in for a diagnostic of the target's own. Nothing is printed, so
      // a test can tell the hook's messages from the target's.
      if (reportBeforeFailure) ++front_end_error_count;
      throw Failure();
    }
    return memory == code_memory ? nullptr : type->WithMemoryAttribute(memory);
  }
  PaType* InterruptFunctionType(PaType* type, const source_position*) override { return type->WithInterrupt(); }

  // Cleared by a test to throw without raising the error count, which the hook answers by stopping
  // with an inconsistency message.
  bool reportBeforeFailure = true;
};

// Adds the scripted target and a small keyword set to the console fixture. The target is a member,
// so it is already constructed when the constructor body installs it.
class ApplyAttributes : public HookConsoleFixture {
protected:
  ApplyAttributes() {
    PaTargetStuff::Install(placing);
    pa_register_memory_keyword("__near", near_memory, true, nullptr);
    pa_register_memory_keyword("__far", far_memory, true, nullptr);
    pa_register_code_memory_keyword("__code", code_memory, true, nullptr);
    // Registered as known but unavailable. The last argument is the reason, which a test expects
    // to find after the general message.
    pa_register_memory_keyword("__eeprom", 8, false, "not with this core");
    register_type_attribute(PaAttributeKind::Data, "__packed", 0);
    // Number 0 is used again here because the kind differs: this one is a function attribute, the
    // one above a data attribute.
    register_type_attribute(PaAttributeKind::Function, "__interrupt", 0);
    register_type_attribute(PaAttributeKind::Function, "__task", 3);
  }
  static qualifier_set memory_word(uint32_t memory) { return with_memory_attribute(empty_qualifier_set, memory); }
  // Builds a word holding one type attribute, with the bit taken from the keyword's slot: slot 2
  // would give 0x4. The keyword must be registered beforehand, as the lookup result is not tested
  // for null.
  static qualifier_set attribute_word(const char* keyword) {
    return {tq_extended, 1u << pa_find_keyword(keyword)->slot};
  }

  PlacingTarget placing;
};

TEST_F(ApplyAttributes, MemoryAttributesArePlacedByTheTarget) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* near_int = pa_apply_qualifiers(int_type, memory_word(near_memory));
  EXPECT_EQ(of(near_int)->MemoryAttribute(), near_memory);
  qualifier_set const_near = memory_word(near_memory);
  // Or-ing adds const while keeping whatever the memory word already holds, so one call has to
  // apply both.
  const_near.qualifiers |= tq_const;
  type_entry* both = pa_apply_qualifiers(int_type, const_near);
  EXPECT_TRUE(of(both)->IsConst());
  EXPECT_EQ(of(both)->MemoryAttribute(), near_memory);
  EXPECT_EQ(printed.str(), "");
}

TEST_F(ApplyAttributes, AMemoryThatDoesNotSuitTheTypeLeavesItUnchanged) {
  type_entry* int_type = cached_integer_type(ik_int);
  struct Case {
    type_entry* type;
    uint32_t memory;
    const char* message;
  };
  // The first two rows pair a keyword with the wrong sort of type, and the message names that
  // sort. In the third the code keyword does meet a function type, but the target gives null, so
  // the message speaks of the declaration instead.
  const Case cases[] = {
      {int_type, code_memory, "the type attribute \"__code\" is not allowed on object types"},
      {routine_type(), near_memory, "the type attribute \"__near\" is not allowed on function types"},
      {routine_type(), code_memory, "the type attribute \"__code\" is not allowed on this declaration"},
  };
  for (const Case& c : cases) {
    // Without emptying the stream, text left by an earlier row could satisfy the search for a
    // later one.
    printed.str("");
    // Compares pointers: a refusal must hand back the very same entry, not an equal copy.
    EXPECT_EQ(pa_apply_qualifiers(c.type, memory_word(c.memory)), c.type) << c.message;
    EXPECT_NE(printed.str().find(c.message), std::string::npos) << printed.str();
  }
}

TEST_F(ApplyAttributes, ATargetFailureNeedsItsOwnDiagnostic) {
  type_entry* array = alloc_type(tk_array);
  array->array.element_type = cached_integer_type(ik_int);
  array->array.element_count = 2;
  // The target counted an error before throwing, so the hook keeps the type and adds no message.
  EXPECT_EQ(pa_apply_qualifiers(array, memory_word(far_memory)), array);
  EXPECT_EQ(printed.str(), "");
  // Drops the error counted by the first call; the next failure must find no error issued.
  front_end_error_count = 0;
  placing.reportBeforeFailure = false;
  MsConsole::Instance().SetStandardHandlerStream(std::cerr);
  EXPECT_STOP(pa_apply_qualifiers(array, memory_word(far_memory)),
              "PaTargetControl inconsistency: Failure thrown, but no errors issued.");
}

TEST_F(ApplyAttributes, TypeAttributes) {
  type_entry* char_type = cached_integer_type(ik_char);
  // "__packed" on a byte-aligned type is the type itself.
  EXPECT_EQ(pa_apply_qualifiers(char_type, attribute_word("__packed")), char_type);
  // Alignment 2 rather than 1, so packing makes a difference and the result must carry the mark.
  type_entry* aligned = structure_of(tk_struct, 4, 2, {});
  EXPECT_TRUE(of(pa_apply_qualifiers(aligned, attribute_word("__packed")))->IsPacked());

  type_entry* routine = routine_type();
  EXPECT_TRUE(of(pa_apply_qualifiers(routine, attribute_word("__interrupt")))->IsInterrupt());
  // The target gives no task type: the attribute is refused and the type stays.
  EXPECT_EQ(pa_apply_qualifiers(routine, attribute_word("__task")), routine);
  EXPECT_NE(printed.str().find("the type attribute \"__task\" is not allowed on this declaration"), std::string::npos)
      << printed.str();
}

TEST_F(ApplyAttributes, FieldsOfPackedClassesArePacked) {
  type_entry* packed_class = structure_of(tk_struct, 3, 1, {});
  type_entry* int_type = cached_integer_type(ik_int);
  EXPECT_TRUE(of(PaPackedFieldType(int_type, packed_class))->IsPacked());
  // The int entry is the shared cached one. Marking it in place would pack every other use of int,
  // so the field must get a type of its own.
  EXPECT_FALSE(of(int_type)->IsPacked());
  EXPECT_EQ(PaPackedFieldType(cached_error_type(), packed_class), cached_error_type());
}

TEST_F(ApplyAttributes, KeywordsOnDeclarations) {
  qualifier_set word = empty_qualifier_set;
  EXPECT_EQ(pa_apply_memory_keyword(*pa_find_keyword("__near"), &word), 1);
  EXPECT_EQ(memory_attribute_of(word), near_memory);
  // A second memory is reported as a duplicate but still accepted, and the later one wins: the
  // word goes from near to 6.
  EXPECT_EQ(pa_apply_memory_keyword(*pa_find_keyword("__far"), &word), 1);
  EXPECT_EQ(memory_attribute_of(word), far_memory);
  EXPECT_NE(printed.str().find("memory attribute duplicated"), std::string::npos) << printed.str();
  EXPECT_EQ(pa_apply_memory_keyword(*pa_find_keyword("__eeprom"), &word), 0);
  EXPECT_NE(printed.str().find("the keyword \"__eeprom\" is not available with the current settings"),
            std::string::npos)
      << printed.str();
  EXPECT_NE(printed.str().find(". not with this core"), std::string::npos);

  printed.str("");
  // Stands for a declaration that admits every attribute; the refusing case further down passes a
  // predicate that gives false.
  auto any = [](uint32_t) { return true; };
  qualifier_set attributes = empty_qualifier_set;
  EXPECT_EQ(pa_apply_type_keyword(*pa_find_keyword("__interrupt"), any, &attributes), 1);
  EXPECT_EQ(pa_apply_type_keyword(*pa_find_keyword("__interrupt"), any, &attributes), 1);
  // Equality, not a bit test: repeating the keyword leaves exactly one bit set.
  EXPECT_EQ(attributes.extended, 1u << pa_find_keyword("__interrupt")->slot);
  EXPECT_NE(printed.str().find("type attribute duplicated"), std::string::npos) << printed.str();
  EXPECT_EQ(pa_apply_type_keyword(*pa_find_keyword("__packed"), [](uint32_t) { return false; }, &attributes), 0);
  EXPECT_NE(printed.str().find("the type attribute \"__packed\" is not allowed on this declaration"),
            std::string::npos);

  printed.str("");
  qualifier_set declared = {tq_const, 0};
  // The result is the union, const with volatile; const stands in both operands and causes the
  // duplicate message.
  qualifier_set combined = pa_combine_qualifiers(declared, {tq_const | tq_volatile, 0}, true);
  EXPECT_EQ(combined.qualifiers, tq_const | tq_volatile);
  EXPECT_NE(printed.str().find("duplicate type qualifier"), std::string::npos) << printed.str();
}

TEST_F(ApplyAttributes, ObjectAttributes) {
  auto object = [](const char* text, PaAttributeKind kind, uint32_t number, bool conflicting) {
    pa_register_keyword(pa_object_attribute_token, kind, text, number, true, true, nullptr, conflicting, false);
  };
  // The only one registered as conflicting, which is what the last two merges depend on.
  object("__no_init", PaAttributeKind::Data, 0, true);
  object("__weak_data", PaAttributeKind::Data, 2, false);
  object("__weak", PaAttributeKind::Function, 3, false);
  object("__root", PaAttributeKind::Data, 1, false);

  pa_object_attribute_set set = {};
  auto any = [](uint32_t) { return true; };
  EXPECT_EQ(pa_apply_object_keyword(*pa_find_keyword("__root"), any, set), 1);
  EXPECT_EQ(pa_apply_object_keyword(*pa_find_keyword("__root"), any, set), 1);
  EXPECT_NE(printed.str().find("object attribute duplicated"), std::string::npos) << printed.str();
  EXPECT_TRUE(pa_has_object_attribute(set, PaAttributeKind::Data, 1));

  // A definition merged into a weak declaration drops the weak attributes first.
  pa_object_attribute_set old_set = {};
  pa_set_object_attribute(old_set, PaAttributeKind::Function, 3);
  pa_set_object_attribute(old_set, PaAttributeKind::Data, 2);
  // Fills the last word with ones so that the check below can show the merge leaves it zero.
  old_set[3] = 0xFFFFFFFF;
  // False means no disagreement: losing the weak attributes and gaining number 1 is not a
  // conflict.
  EXPECT_FALSE(pa_merge_object_attributes(old_set, set, true, true));
  EXPECT_FALSE(pa_has_object_attribute(old_set, PaAttributeKind::Function, 3));
  EXPECT_FALSE(pa_has_object_attribute(old_set, PaAttributeKind::Data, 2));
  EXPECT_TRUE(pa_has_object_attribute(old_set, PaAttributeKind::Data, 1));
  EXPECT_EQ(old_set[3], 0u);
  // Attributes of flag set A must agree between declarations.
  pa_object_attribute_set no_init = {};
  pa_set_object_attribute(no_init, PaAttributeKind::Data, 0);
  // The old set lacks number 0 and the new one has it, so the merge reports a conflict.
  EXPECT_TRUE(pa_merge_object_attributes(old_set, no_init, false, true));
  // The same call now agrees, because the first merge added the attribute to the old set despite
  // the conflict. The order of these two lines matters.
  EXPECT_FALSE(pa_merge_object_attributes(old_set, no_init, false, true));
}

TEST_F(ApplyAttributes, NoReturnNoUnwindAndWeakEntities) {
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, "__noreturn", 2, true, true, nullptr,
                      false, false);
  // The same spelling is registered for both kinds, as function number 3 and data number 2; the
  // weak checks below set those numbers directly.
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, "__weak", 3, true, true, nullptr, false,
                      false);
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, "__weak", 2, true, true, nullptr, false,
                      false);
  routine_entry* routine = alloc_routine();
  EXPECT_FALSE(pa_routine_is_noreturn(routine));
  pa_mark_routine_noreturn(routine);
  EXPECT_TRUE(pa_routine_is_noreturn(routine));
  EXPECT_TRUE(pa_has_object_attribute(FunctionSymbolFor(routine)->ObjectAttributes(), PaAttributeKind::Function, 2));
  // A run-time routine the lowering knows never throws gets no unwinding through its calls.
  pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, "__nounwind", 4, true, true, nullptr,
                      false, false);
  // Shows that the earlier noreturn mark left number 4 clear, so the check after the call proves
  // what the call did.
  EXPECT_FALSE(pa_has_object_attribute(routine->object_attributes, PaAttributeKind::Function, 4));
  pa_mark_routine_nounwind(routine);
  EXPECT_TRUE(pa_has_object_attribute(FunctionSymbolFor(routine)->ObjectAttributes(), PaAttributeKind::Function, 4));

  pa_set_object_attribute(routine->object_attributes, PaAttributeKind::Function, 3);
  EXPECT_TRUE(pa_symbol_is_weak_function(routine, false));
  EXPECT_FALSE(pa_symbol_is_weak_function(routine, true));  // asked about its definition, it has none
  // A nonzero body region gives the routine a definition, which turns the answer about the
  // definition from false to true.
  routine->body_region = 2;
  EXPECT_TRUE(pa_symbol_is_weak_function(routine, true));

  variable_entry* variable = alloc_variable(1);
  pa_set_object_attribute(variable->object_attributes, PaAttributeKind::Data, 2);
  EXPECT_TRUE(pa_symbol_is_weak_data(variable, true));
  // With storage kind 3 the stricter question is answered no, though the attribute is still set
  // and the plain question still says yes.
  variable->storage_kind = 3;
  EXPECT_FALSE(pa_symbol_is_weak_data(variable, true));
  EXPECT_TRUE(pa_symbol_is_weak_data(variable, false));
}

}  // namespace
