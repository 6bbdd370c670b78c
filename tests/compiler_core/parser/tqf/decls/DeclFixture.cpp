// The type description of DeclFixture.
#include "tests/compiler_core/parser/tqf/decls/DeclFixture.h"

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"

namespace {

std::string QualifierWords(qualifier_set qualifiers) {
  std::string words;
  if (qualifiers.qualifiers & tq_const) words += "const ";
  if (qualifiers.qualifiers & tq_volatile) words += "volatile ";
  if (qualifiers.qualifiers & tq_restrict) words += "restrict ";
  return words;
}

std::string IntegerName(uint8_t kind) {
  switch (kind) {
  case ik_char: return "char";
  case ik_short: return "short";
  case ik_int: return "int";
  case ik_unsigned_int: return "unsigned int";
  case ik_long: return "long";
  default: return "integer kind " + std::to_string(kind);
  }
}

}  // namespace

std::string DeclFixture::Describe(type_entry* type) {
  if (!type) return "(none)";
  switch (type->kind) {
  case tk_error: return "error";
  case tk_void: return "void";
  case tk_integer: return IntegerName(type->integer.int_kind);
  case tk_float: return type->floating.float_kind == fk_float ? "float" : "double";
  case tk_typeref:
    if (type->header.name) return QualifierWords(type->typeref.typeref_qualifiers) + type->header.name;
    return QualifierWords(type->typeref.typeref_qualifiers) + Describe(type->typeref.referenced_type);
  case tk_pointer:
    return std::string(type->pointer.pointer_flags & pf_reference ? "reference to " : "pointer to ") +
           Describe(type->pointer.pointed_to_type);
  case tk_array: {
    std::string bound = (type->array.array_flags & af_variable_length) ? "*"
                        : (type->array.element_count || (type->array.array_flags & af_bound_given))
                            ? std::to_string(type->array.element_count)
                            : "";
    return "array[" + bound + "] of " + Describe(type->array.element_type);
  }
  case tk_routine: {
    routine_supplement* supplement = type->routine.supplement;
    std::string params;
    for (param_type_entry* param = supplement->param_types; param; param = param->next)
      params += (params.empty() ? "" : ", ") + Describe(param->type);
    if (supplement->routine_flags & rf_ellipsis) params += params.empty() ? "..." : ", ...";
    if (!(supplement->routine_flags & rf_prototyped)) params = "old-style";
    return "function(" + params + ") returning " + Describe(type->routine.return_type);
  }
  default:
    return "kind " + std::to_string(type->kind);
  }
}
