/* The GNU `mode` attribute: the type of the width a machine mode names, "QI" to "TI" for
   integers (one to sixteen bytes, keeping the signedness of the type written) and "SF" to "TF"
   for floating types. On an enum's head or after its body the enum keeps its identity and
   takes the mode's type as its underlying type. */
#include "compiler_core/parser/tqf/attribute/attribute_handlers.h"

#include "compiler_core/parser/tqf/attribute/attribute_handler_support.h"
#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>
#include <string>

namespace {

const char* const machine_mode_names[] = {"QI", "HI", "SI", "DI", "TI", "SF", "DF", "XF", "TF"};
constexpr int mode_count = 9;
constexpr int first_float_mode = 6;
constexpr int byte_mode = 1;
constexpr int no_mode = 0;

/* The mode an argument names; "__SI__" is "SI". A name is compared over its own length. The
   target describes no word mode, so "word" names none. */
int mode_named(const char* text) {
  std::string name = text;
  if (name.size() > 4 && name.compare(0, 2, "__") == 0 && name.compare(name.size() - 2, 2, "__") == 0)
    name = name.substr(2, name.size() - 4);
  for (int mode = 1; mode <= mode_count; ++mode)
    if (std::strncmp(name.c_str(), machine_mode_names[mode - 1], name.size()) == 0) return mode;
  return name == "byte" ? byte_mode : no_mode;
}

type_entry* integer_type_of_mode(type_entry* type, int mode) {
  uint32_t bits = uint32_t(target_types.bits_per_byte) << (mode - 1);
  uint8_t kind = integer_kind_of_size(bits, int_kind_is_signed[f_skip_typerefs(type)->integer.int_kind] == 1);
  return kind == integer_kind_count ? nullptr : cached_integer_type(kind);
}

type_entry* float_type_of_mode(int mode) {
  static const uint64_t sizes[] = {4, 8, 12, 16};
  uint64_t size = sizes[mode - first_float_mode];
  for (uint8_t kind : {fk_float, fk_double, fk_long_double}) {
    type_entry* candidate = cached_float_type(kind);
    if (candidate->size == size) return candidate;
  }
  return nullptr;
}

/* The type of the mode in the class of `type`, with its qualifiers; the error type after
   1088 or 1089. */
type_entry* type_of_mode(type_entry* type, int mode, const source_position* position) {
  type_entry* base = f_skip_typerefs(type);
  bool integer_mode = mode < first_float_mode;
  if (integer_mode ? !type_is_integral(base) : !type_is_floating(base)) {
    diag_with_type_at(ds_error, ec_mode_incompatible_with_type, position, type);
    return cached_error_type();
  }
  type_entry* sized = integer_mode ? integer_type_of_mode(base, mode) : float_type_of_mode(mode);
  if (!sized) {
    diag_at(ds_error, ec_no_type_of_specified_width, position);
    return cached_error_type();
  }
  qualifier_set qualifiers = cumulative_type_qualifiers(type, false);
  return qualified_type_of(sized, qualifiers.qualifiers, qualifiers.extended);
}

}  // namespace

void* apply_mode_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (entity_kind != iek_type) diag_internal_error("apply_mode_attribute: bad entity kind");
  auto* type = static_cast<type_entry*>(entity);
  bool on_enum_tag = attribute_at_tag_head(attribute);
  const attribute_arg_entry* argument = attribute->arguments;
  int mode = mode_named(argument->text);
  if (mode == no_mode) {
    diag_with_string_at(ds_error, ec_invalid_argument_to_attribute, &argument->start, attribute->name);
    disable_attribute(attribute);
    return on_enum_tag ? type : cached_error_type();
  }
  type_entry* result = type_of_mode(type, mode, &argument->start);
  if (!on_enum_tag) return result;
  // The enum takes the kind once its enumerators are known.
  if (!type_is_error(result)) {
    type->integer.int_kind = f_skip_typerefs(result)->integer.int_kind;
    type->header.attribute_marks |= am_mode_enum;
  }
  return type;
}
