// Constants at the STM8 widths (int 16 bits, long and long long 32, every floating type the
// 32-bit float, pointers of 2 bytes), with the messages the console prints captured, and
// stand-ins for what folding asks of the adapter: memory attributes 5 and 6 whose pointers
// convert with a change of representation.
#pragma once

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

inline constexpr uint32_t far_memory = 6;
// The adapter's answer for a conversion that changes a pointer's representation.
inline constexpr uint8_t representation_changes = 2;

class FoldingFixture : public TypeSystemFixture {
protected:
  FoldingFixture() {
    target_types.plain_char_is_signed = true;
    int_kind_is_signed[ik_char] = 1;
    init_integer_limits();
    pa_float_kind_types[0] = pa_float_kind_types[1] = pa_float_kind_types[2] = &target_float();
    fe_adapter_hooks.convert_constant_to_pointer_type = [](constant_entry* constant, type_entry*) {
      return constant->integer.value;
    };
    reset_fold_settings();
    fold_hooks = {};
    fe_adapter_hooks.memory_attributes_compatible = [](type_entry* a, type_entry* b) {
      return memory_attribute_of(cumulative_type_qualifiers(a, false)) ==
             memory_attribute_of(cumulative_type_qualifiers(b, false));
    };
    fold_hooks.memory_attribute_conversion = [](type_entry* from, type_entry* to) -> uint8_t {
      if (!type_is_pointer_not_reference(from) || !type_is_pointer_not_reference(to)) return mca_as_is;
      return memory_of(from) == memory_of(to) ? uint8_t(mca_as_is) : representation_changes;
    };
    // Type identity of distinct records: enough for types made once per base, as here.
    fe_unit_hooks.identical_types = [](type_entry* a, type_entry* b) {
      return f_skip_typerefs(a) == f_skip_typerefs(b);
    };
    strict_mode = false;
    c99_mode = false;
    diag_pre_init();
    diag_init_for_compilation();
    MsConsole& console = MsConsole::Instance();
    console.SetStandardHandlerStream(printed_);
    console.SetErrorLimit(0);
    console.SetRemarksEnabled(true);
    console.SetWarningsEnabled(true);
  }
  ~FoldingFixture() override {
    MsConsole::Instance().SetStandardHandlerStream(std::cerr);
    pa_float_kind_types[0] = pa_float_kind_types[1] = pa_float_kind_types[2] = nullptr;
    fold_hooks = {};
    reset_fold_settings();
    strict_mode = false;
    c99_mode = false;
  }

  static const SsFloatType& target_float() {
    static const SsFloatType type(32, 8, true, SsFloatType::kToNearest);
    return type;
  }
  static void MarkWeak(variable_entry* variable) { variable->flags[0] |= vf0_weak; }
  static void MarkWeak(routine_entry* routine) { routine->flags[1] |= rf1_weak; }
  static uint32_t memory_of(type_entry* pointer) {
    return memory_attribute_of(cumulative_type_qualifiers(type_pointed_to(pointer), false));
  }

  // What the console printed since the last call.
  std::string TakePrinted() {
    std::string text = printed_.str();
    printed_.str("");
    return text;
  }

  // The level and identity of each message printed since the last call, as "Warning[Pe061]".
  std::vector<std::string> Messages() {
    std::string text = printed_.str();
    printed_.str("");
    std::vector<std::string> found;
    static const std::regex message(R"((Remark|Warning|Error|Fatal error)\[(P[aem]\d+)\])");
    for (std::sregex_iterator it(text.begin(), text.end(), message), end; it != end; ++it)
      found.push_back((*it)[1].str() + "[" + (*it)[2].str() + "]");
    return found;
  }

  static constant_entry* Int(int64_t value, uint8_t kind = ik_int) {
    constant_entry* constant = alloc_constant(ck_integer);
    integer_constant_of_kind(constant, uint64_t(value), kind);
    return constant;
  }
  static constant_entry* Float(const char* text, uint8_t kind = fk_double) {
    constant_entry* constant = alloc_constant(ck_float);
    constant->type = cached_float_type(kind);
    int error;
    pa_float_from_text(kind, text, &constant->floating, &error);
    return constant;
  }
  static int64_t Value(constant_entry* constant) { return int64_t(constant->integer.value); }
  static std::string FloatText(const pa_float_image& image) {
    return pa_float_to_decimal_text(0, image, nullptr, nullptr, nullptr);
  }

  static type_entry* IntType(uint8_t kind = ik_int) { return cached_integer_type(kind); }
  static type_entry* ArrayOf(type_entry* element, uint64_t count) {
    type_entry* array = alloc_type(tk_array);
    array->array.element_type = element;
    array->array.element_count = count;
    array->array.array_flags |= af_bound_given;
    set_type_size(array);
    return array;
  }
  static type_entry* PointerIn(uint32_t memory, type_entry* pointed_to) {
    type_entry* qualified = qualified_type(pointed_to, with_memory_attribute(empty_qualifier_set, memory).qualifiers, 0);
    qualified->memory_attribute_settled = 1;
    return make_pointer_type(qualified, false, false);
  }
  // A static variable, and the address of its first element (or of itself) plus `offset`.
  static variable_entry* Variable(type_entry* type, uint8_t storage_kind = 1) {
    variable_entry* variable = alloc_variable(storage_kind);
    variable->type = type;
    return variable;
  }
  static constant_entry* AddressOf(variable_entry* variable, type_entry* pointer_type, uint64_t offset = 0) {
    constant_entry* address = alloc_constant(ck_address);
    address->address.address_kind = ak_variable;
    address->address.entity = variable;
    address->address.offset = offset;
    address->type = pointer_type;
    return address;
  }

private:
  std::ostringstream printed_;
};
