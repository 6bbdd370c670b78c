/* Constant records: allocation, kind setting, the zero and reference tests, and flat copies.
   A copy that lands in file-scope memory drops what points into a function's memory. */
#include "compiler_core/parser/tqf/il/constants.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/host_envir/host_envir.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_traversal.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstddef>
#include <cstring>

namespace {

// Freed association records wait here for alloc_constant_copy_assoc, which takes from this list
// before it asks for new memory.
constant_copy_assoc* copy_assoc_free_list = nullptr;

/* Header bits that tie an entity to where it was declared: needed and local, and local scope
   reference, class member and closed-body mark. */
constexpr uint8_t placed_flags_a = 0x08 | 0x80;
// Bit 0x02 is the class-member mark that sends the linkage test to parent_scope, so
// clear_constant_links must drop the bit along with that pointer.
constexpr uint8_t placed_flags_b = 0x01 | 0x02 | 0x40;

// These three kinds need their header to tell one parameter from another, so clear_constant_links
// spares their names and scope. The constant's kind is tested first because template_param shares
// storage with the other values.
bool keeps_parameter_identity(const constant_entry* constant) {
  if (constant->kind != ck_template_param) return false;
  uint8_t kind = constant->template_param.kind;
  return kind == tpc_parameter || kind == tpc_named_value || kind == tpc_named_operator;
}

// Null counts as not outside, so optional pointers can be passed without a test.
bool outside_file_scope(const void* entry) { return entry && !in_file_scope_memory(entry); }

bool is_label_address(const constant_entry* constant) {
  return constant->kind == ck_address && constant->address.address_kind == ak_label;
}

}  // namespace

void reset_constant_copy_assoc_free_list() { copy_assoc_free_list = nullptr; }

void register_constant_copy_assoc_variables() {
  f_register_trans_unit_variable(&copy_assoc_free_list, sizeof copy_assoc_free_list, 0);
}

// The record comes from the current IL region; a caller that needs file-scope memory switches
// regions first or uses alloc_file_scope_constant.
constant_entry* alloc_constant(uint8_t kind) {
  auto constant = static_cast<constant_entry*>(alloc_local_il(sizeof(constant_entry)));
  // reset_constant_record leaves back_end_symbol and the top three bits of flags_c as it finds
  // them, so fresh memory has to be zeroed before the call.
  std::memset(static_cast<void*>(constant), 0, sizeof(constant_entry));
  reset_constant_record(constant, kind);
  return constant;
}

constant_entry* alloc_file_scope_constant(uint8_t kind) {
  int32_t saved;
  switch_to_file_scope_region(&saved);
  constant_entry* constant = alloc_constant(kind);
  // The region is global state: without this, the caller's later allocations would land in
  // file-scope memory too.
  restore_il_region(saved);
  return constant;
}

// Also reuses a record that already holds a value. Whatever the old value pointed to is dropped,
// not freed.
void reset_constant_record(constant_entry* constant, uint8_t kind) {
  constant->header = source_corresp_template;
  constant->next = nullptr;
  constant->type = nullptr;
  constant->expr = nullptr;
  constant->word_after_expr = nullptr;
  constant->flags_a = 0;
  constant->flags_b = 0;
  for (void*& word : constant->cleared_words) word = nullptr;
  for (uint32_t& word : constant->object_attributes) word = 0;
  constant->declared_alignment = constant->object_alignment = 0;
  // Keeps the top three bits and clears the rest: 0xE5 becomes 0xE0.
  constant->flags_c &= 0xE0;
  set_constant_kind(constant, kind);
}

// Replaces only the kind and the value. Type, expression, flags and header stay, which lets
// string_to_aggregate change a constant in place.
void set_constant_kind(constant_entry* constant, uint8_t kind) {
  if (kind > last_constant_kind) diag_internal_error("set_constant_kind: bad kind");
  constant->kind = kind;
  constant->kind_word = nullptr;
  // Clears from the first union member to the end of the record, so the union has to stay last. A
  // caller that still needs something from the old value must read it before the call.
  std::memset(static_cast<void*>(&constant->integer), 0, sizeof(constant_entry) - offsetof(constant_entry, integer));
  switch (kind) {
    // The pair lies outside the record, and copy_constant_record copies just the pointer, so a
    // flat copy shares the pair with its source.
    case ck_complex: {
      void* value = alloc_il(sizeof(complex_constant_value));
      std::memset(value, 0, sizeof(complex_constant_value));
      constant->complex = static_cast<complex_constant_value*>(value);
      return;
    }
    // Zeroed storage would read as ak_routine, so the variable kind is set explicitly; the entity
    // stays null and the offset 0.
    case ck_address: constant->address.address_kind = ak_variable; return;
    case ck_template_param: set_template_param_constant_kind(constant, tpc_parameter); return;
    default: return;  // every other kind starts with its value fields cleared
  }
}

// Resets the words listed for the new kind and no others. A record that goes from one template
// kind to another keeps the rest of its old contents unless set_constant_kind has run in between.
void set_template_param_constant_kind(constant_entry* constant, uint8_t tpc_kind) {
  if (constant->kind != ck_template_param)
    diag_internal_error("set_template_param_constant_kind: not ck_template_param");
  if (tpc_kind > last_template_param_constant_kind)
    diag_internal_error("set_template_param_constant_kind: bad kind");
  auto& value = constant->template_param;
  value.kind = tpc_kind;
  value.bytes[0] = value.bytes[1] = 0;
  switch (tpc_kind) {
    // Neither w1, w2 nor flags is touched here.
    case tpc_named_value: return;
    case tpc_expression:
    case tpc_conversion:
    case tpc_address: value.w1 = nullptr; return;
    case tpc_named_operator:
      value.w1 = value.w2 = nullptr;
      value.flags = 0;
      return;
    default: value.w1 = value.w2 = nullptr; return;
  }
}

void make_error_constant(constant_entry* constant) {
  reset_constant_record(constant, ck_error);
  constant->type = cached_error_type();
}

constant_entry* alloc_error_constant() {
  constant_entry* constant = alloc_file_scope_constant(ck_error);
  constant->type = cached_error_type();
  return constant;
}

// Overwrites the whole record, flags and expression included. The value is stored as given,
// neither truncated nor sign-extended to the type, so the caller passes it in full-word form.
void integer_constant_of_kind(constant_entry* constant, uint64_t value, uint8_t int_kind) {
  reset_constant_record(constant, ck_integer);
  constant->type = cached_integer_type(int_kind);
  constant->integer.value = value;
}

void set_integer_constant_of_kind(constant_entry* constant, uint64_t value, uint8_t int_kind) {
  integer_constant_of_kind(constant, value, int_kind);
}

// The result in *variable counts only when true is returned: it is already written before the type
// tests, and is left untouched when the constant is no plain variable address.
bool variable_of_address_constant(constant_entry* constant, variable_entry** variable, bool allow_array_conversion) {
  while (constant->kind == ck_template_param && constant->template_param.kind == tpc_conversion) {
    auto inner = static_cast<constant_entry*>(constant->template_param.w1);
    // The types are compared by pointer, so a conversion to a merely identical type ends the walk,
    // and the conversion constant then fails the address test below.
    if (inner->type != constant->type) break;
    constant = inner;
  }
  // An address with an offset, say 4 bytes into an array, designates a part of the variable and is
  // refused.
  if (constant->kind != ck_address || constant->address.address_kind != ak_variable || constant->address.offset != 0)
    return false;
  auto candidate = static_cast<variable_entry*>(constant->address.entity);
  *variable = candidate;
  // Without a conversion the address still has its own type, so the types need no comparison.
  if (!(constant->flags_a & cfa_implicit_conversion)) return true;
  if (!type_is_pointer_not_reference(constant->type)) return false;
  type_entry* pointed_to = type_pointed_to(constant->type);
  if (pointed_to == candidate->type || identical_types(pointed_to, candidate->type)) return true;
  if (!allow_array_conversion || !type_is_array(candidate->type)) return false;
  // Array levels are stripped on both sides: for a variable of type int[2][3], a pointer to int[3]
  // and a pointer to int both come down to int and match.
  type_entry* element = innermost_array_element_type(candidate->type);
  type_entry* target = type_or_innermost_element_type(pointed_to);
  return element == target || identical_types(element, target);
}

// The text pointer is stored, not copied, so the characters must live as long as the file-scope
// record.
function_name_record* make_function_name_record(const char* text, int32_t value, void* entity) {
  auto record = static_cast<function_name_record*>(alloc_file_scope_il(sizeof(function_name_record)));
  record->text = text;
  record->value = value;
  record->entity = entity;
  return record;
}

bool is_zero_constant(constant_entry* constant) {
  switch (constant->kind) {
    // An integer marked as converted is not reported as zero, even when its value is 0.
    case ck_integer: return !(constant->flags_a & cfa_implicit_conversion) && constant->integer.value == 0;
    case ck_float:
    case ck_imaginary: return pa_constant_is_zero(0, constant->floating);
    case ck_complex:
      return pa_constant_is_zero(0, constant->complex->real) && pa_constant_is_zero(0, constant->complex->imaginary);
    case ck_address_difference: {
      constant_entry* minuend = constant->difference.minuend;
      constant_entry* subtrahend = constant->difference.subtrahend;
      // Two addresses of the same label differ by zero. For different labels the distance is not
      // known here, so the answer is false.
      return is_label_address(minuend) && is_label_address(subtrahend) &&
             minuend->address.entity == subtrahend->address.entity;
    }
    default: return false;
  }
}

bool integer_constant_of_tagged_type(constant_entry* constant) {
  if (constant->kind != ck_integer || !constant->type || constant->type->kind != tk_integer) return false;
  bool enum_flagged = constant->type->integer.int_flags & if_enum;
  // In C++ the enum flag alone decides. In other modes a type with that flag is refused, and one
  // without it needs an int_entity.
  if (cplusplus_mode()) return enum_flagged;
  return !enum_flagged && constant->type->integer.int_entity;
}

bool is_plain_string_constant(constant_entry* constant) {
  return constant->kind == ck_string && (constant->flags_a & cfa_char_kind_mask) == 0;
}

// Each case returns true as soon as it finds a reference; the others break out to the common test
// of the expression at the end. duplicate_constant uses the answer to choose between a deep and a
// flat copy.
bool has_non_file_scope_ref(constant_entry* constant) {
  switch (constant->kind) {
    case ck_string:
      if (constant->string.region_word) return true;
      break;
    case ck_address:
      switch (constant->address.address_kind) {
        case ak_variable: {
          auto variable = static_cast<variable_entry*>(constant->address.entity);
          // Storage kinds 0, 1 and 3 pass, as does a null entity; any other kind stops with an
          // internal error.
          if (variable && (variable->storage_kind == 2 || variable->storage_kind > 3))
            diag_internal_error("has_non_file_scope_ref: non-static var");
          break;
        }
        case ak_constant:
          // The constant pointed to is judged by where it lies; its own contents are not searched.
          if (outside_file_scope(constant->address.entity)) return true;
          break;
        case ak_label: return true;
        case ak_routine:
        case ak_uuidof:
        case ak_typeid:
        case ak_function_name: break;
        default: diag_internal_error("has_non_file_scope_ref: bad addr constant kind");
      }
      break;
    // Reported without a look at the operands.
    case ck_address_difference: return true;
    case ck_aggregate:
      // Only the first element's location is tested; the rest of the list is not walked.
      if (outside_file_scope(constant->aggregate.first)) return true;
      break;
    case ck_template_param: {
      auto& value = constant->template_param;
      switch (value.kind) {
        case tpc_expression:
          if (outside_file_scope(value.w1)) return true;
          break;
        case tpc_conversion:
        case tpc_address:
          // The recursive call reads the inner constant at once, so w1 must be set by now,
          // although set_template_param_constant_kind starts it as null.
          if (has_non_file_scope_ref(static_cast<constant_entry*>(value.w1))) return true;
          break;
        case tpc_sizeof:
        case tpc_alignof:
        case tpc_has_constructor:
        case tpc_has_destructor:
        case tpc_bitwise_assignment:
        case tpc_bitwise_construction:
        case tpc_uuidof_address:
        case tpc_typeid_address:
          if (outside_file_scope(value.w2)) return true;
          break;
        default:
          if (value.kind > last_template_param_constant_kind)
            diag_internal_error("has_non_file_scope_ref: bad template constant kind");
          break;
      }
      break;
    }
    // These kinds are not accepted here, so duplicate_constant cannot be given one while the
    // file-scope region is current.
    case ck_dynamic_init:
    case ck_pooled_aggregate:
    case ck_init_repeat: diag_internal_error("has_non_file_scope_ref: bad constant kind");
    default:
      if (constant->kind > last_constant_kind) diag_internal_error("has_non_file_scope_ref: bad constant kind");
      break;
  }
  // Reached by every kind that did not return above: a constant's expression can lie in function
  // memory even when its value does not.
  return outside_file_scope(constant->expr);
}

bool nontype_templ_arg_constant_references_non_external_entity(constant_entry* constant) {
  if (constant->kind != ck_address) return false;
  uint8_t kind = constant->address.address_kind;
  if (kind > ak_label)
    diag_internal_error("nontype_templ_arg_constant_references_non_external_entity: bad address kind");
  // These two are answered before the cast below; a function_name_record, for one, does not begin
  // with a source_corresp header.
  if (kind == ak_typeid || kind == ak_function_name) return false;
  auto entity = static_cast<source_corresp*>(constant->address.entity);
  if (!entity) return false;
  if (entity->flags_b & 0x02) {  // a class member is judged by its class
    type_entry* owner = class_of_scope(entity->parent_scope);
    if (owner && (owner->header.flags_a & 0x80)) return true;
    // A side effect: asking about a member of a class without the 0x80 flag also marks that
    // class's linkage types.
    if (owner) mark_linkage_types(owner);
    return false;
  }
  // Linkage is the two-bit field at bits 4 and 5: flags_a of 0x10 gives 1 and the answer true,
  // 0x20 gives 2 and false.
  uint8_t linkage = (entity->flags_a & 0x30) >> 4;
  return linkage <= 1;
}

// A flat copy: aggregate elements, string bytes and complex pairs are shared with the source. The
// pooled flag is cleared because the copy is not the shared record, and next because it is not in
// the source's list.
constant_entry* copy_constant_record(constant_entry* source, constant_entry* destination) {
  std::memcpy(static_cast<void*>(destination), source, sizeof(constant_entry));
  destination->flags_a &= uint8_t(~cfa_pooled);
  destination->next = nullptr;
  destination->cleared_words[0] = nullptr;
  // A copy is a constant of its own: it gets its own symbol when asked.
  destination->back_end_symbol = nullptr;
  return destination;
}

void clear_constant_links(constant_entry* constant) {
  source_corresp& header = constant->header;
  header.symbol = nullptr;
  header.decl_ranges = nullptr;
  header.qualifier = nullptr;
  // What follows would erase the name and scope that identify a parameter.
  if (keeps_parameter_identity(constant)) return;
  header.name = nullptr;
  header.second_name = nullptr;
  header.correspondence = nullptr;
  header.parent_scope = nullptr;
  header.enclosing_routine = nullptr;
  header.attributes = nullptr;
  header.flags_a &= uint8_t(~placed_flags_a);
  header.flags_b &= uint8_t(~placed_flags_b);
}

void clear_constant_links_sparing_template_params(constant_entry* constant) {
  if (constant->kind != ck_template_param) clear_constant_links(constant);
}

void file_scope_constant_cleanup(constant_entry* constant) {
  // Constants in function memory may refer to function memory, so duplicate_constant can call this
  // for any copy.
  if (!in_file_scope_memory(constant)) return;
  if (outside_file_scope(constant->expr)) constant->expr = nullptr;
  // A nonzero region_word makes has_non_file_scope_ref report a reference to function memory, so
  // it cannot stay on a file-scope string.
  if (constant->kind == ck_string) constant->string.region_word = 0;
  if (constant->kind != ck_template_param) return;
  uint8_t kind = constant->template_param.kind;
  bool has_expression_word = kind == tpc_sizeof || kind == tpc_alignof || kind == tpc_uuidof_address ||
                             kind == tpc_typeid_address;
  if (has_expression_word && outside_file_scope(constant->template_param.w2)) constant->template_param.w2 = nullptr;
}

// The copy lies in the current region. Links are cleared after copying, since both ways of copying
// fill the header from the source.
constant_entry* duplicate_constant(constant_entry* constant) {
  constant_entry* copy = alloc_constant(constant->kind);
  // A file-scope copy must not point into a function's memory: what it refers to there is
  // copied with it.
  if (curr_il_region == file_scope_region_number && has_non_file_scope_ref(constant))
    copy_constant(constant, copy, cpo_not_in_constant_lists);
  else
    copy_constant_record(constant, copy);
  clear_constant_links(copy);
  file_scope_constant_cleanup(copy);
  return copy;
}

constant_copy_assoc* alloc_constant_copy_assoc(void* original, void* copy) {
  constant_copy_assoc* record = copy_assoc_free_list;
  if (record) {
    // The head is unlinked before its next pointer is cleared below; the other order would lose
    // the rest of the free list.
    copy_assoc_free_list = record->next;
  } else {
    record = static_cast<constant_copy_assoc*>(alloc_in_region(0, sizeof(constant_copy_assoc)));
  }
  record->next = nullptr;
  record->original = original;
  record->copy = copy;
  return record;
}

// Matches by address, not by value; null means that no copy has been recorded.
void* find_constant_copy(constant_copy_assoc* list, void* original) {
  for (; list; list = list->next) {
    if (list->original == original) return list->copy;
  }
  return nullptr;
}

void free_constant_copy_assocs(constant_copy_assoc* list) {
  while (list) {
    // Saved first, because the next line relinks the record into the free list.
    constant_copy_assoc* next = list->next;
    list->next = copy_assoc_free_list;
    copy_assoc_free_list = list;
    list = next;
  }
}

// Takes the two low bits of a string constant's flags_a. The wide kinds follow the target's
// settings, so their sizes can differ between targets.
type_entry* string_element_type(uint8_t char_kind) {
  switch (char_kind) {
    case 0: return cached_integer_type(ik_char);
    case 1: return wchar_t_type();
    case 2: return cached_integer_type(target_types.char16_t_int_kind);
    case 3: return cached_integer_type(target_types.char32_t_int_kind);
    default: diag_internal_error("string_element_type: bad kind");
  }
}

// Rewrites the string in place as a list of integer constants, one per character, and leaves the
// constant's type alone. An empty string becomes an aggregate with null first and last.
void string_to_aggregate(constant_entry* constant) {
  if (constant->kind != ck_string) assertion_failed("string_to_aggregate:", "not a string constant");
  // Length, bytes and kind are read now because set_constant_kind below wipes the string value.
  uint64_t length = constant->string.length;
  const char* bytes = constant->string.bytes;
  uint8_t char_kind = constant->flags_a & cfa_char_kind_mask;
  type_entry* element_type = string_element_type(char_kind);
  uint64_t element_size = char_kind == 0 ? 1 : element_type->size;
  // A zero size would keep the loop below from ever advancing.
  if (element_size == 0) assertion_failed("string_to_aggregate:", "character type without a size");
  // Values of signed types are kept sign-extended to the full word.
  uint32_t element_bits = uint32_t(element_size * target_types.bits_per_byte);
  // The limit of 64 keeps the shift by element_bits below the width of the word.
  bool sign_extend = char_kind != 0 && element_bits < 64 && type_is_signed_integral(element_type);
  constant_entry element{};
  reset_constant_record(&element, ck_integer);
  element.type = element_type;
  set_constant_kind(constant, ck_aggregate);
  // The length counts bytes, and an incomplete last character is skipped: length 5 with 2-byte
  // elements gives those at 0 and 2.
  for (uint64_t i = 0; i + element_size <= length; i += element_size) {
    if (char_kind == 0) {
      // Narrow characters are always widened as signed: byte 0xFF becomes a word of all ones.
      element.integer.value = uint64_t(int64_t(static_cast<signed char>(bytes[i])));
    } else {
      uint64_t value = bytes_to_target_int(bytes + i, element_size);
      // For a signed 16-bit element 0xFFFE, bit 15 is set, so bits 16 to 63 are filled with ones
      // and the word holds -2.
      if (sign_extend && ((value >> (element_bits - 1)) & 1)) value |= ~uint64_t(0) << element_bits;
      element.integer.value = value;
    }
    // The one stack element serves as a pattern; each copy starts with a null next, so the list is
    // terminated after every append.
    constant_entry* copy = duplicate_constant(&element);
    if (constant->aggregate.last) {
      constant->aggregate.last->next = copy;
    } else {
      constant->aggregate.first = copy;
    }
    constant->aggregate.last = copy;
  }
}
