// The stand-ins and the type description of DeclFixture.
#include "tests/compiler_core/parser/tqf/decls/DeclFixture.h"

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"

DeclFixture* DeclFixture::current = nullptr;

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

void DeclFixture::IntegerBound(constant_entry* constant) {
  bool negative = consume_token_if(tok_minus);
  if (curr_token.code != tok_int_constant) {
    diag(ds_error, 29);
    constant->kind = ck_error;
    return;
  }
  *constant = *curr_token.constant;
  if (negative) constant->integer.value = ~constant->integer.value + 1;
  get_token();
}

void DeclFixture::Specifiers(uint32_t options, decl_parse_state* state, decl_positions*) {
  const bool qualifiers_only = options & 0x400;
  state->type_specifier_position = curr_token.start;
  type_entry* type = nullptr;
  for (;;) {
    switch (curr_token.code) {
    case tok_kw_const:
      state->specifier_qualifiers = add_qualifiers(state->specifier_qualifiers, tq_const);
      break;
    case tok_kw_volatile:
      state->specifier_qualifiers = add_qualifiers(state->specifier_qualifiers, tq_volatile);
      break;
    case tok_kw_restrict:
      state->specifier_qualifiers = add_qualifiers(state->specifier_qualifiers, tq_restrict);
      break;
    case tok_kw_typedef:
    case tok_kw_static:
    case tok_kw_extern:
      if (qualifiers_only) return;
      state->specified_storage_class = curr_token.code == tok_kw_typedef ? dsc_typedef
                                       : curr_token.code == tok_kw_static ? dsc_static
                                                                          : dsc_extern;
      state->effective_storage_class = state->specified_storage_class;
      break;
    case tok_kw_int: case tok_kw_char: case tok_kw_void: case tok_kw_float: case tok_kw_double:
      if (qualifiers_only || type) goto done;
      type = curr_token.code == tok_kw_int    ? cached_integer_type(ik_int)
             : curr_token.code == tok_kw_char ? cached_integer_type(ik_char)
             : curr_token.code == tok_kw_void ? cached_void_type()
                                              : cached_float_type(curr_token.code == tok_kw_float ? fk_float : fk_double);
      break;
    case tok_identifier: {
      if (qualifiers_only || type) goto done;
      auto found = current->typedef_symbols_.find(curr_token.locator.identifier->spelling);
      if (found == current->typedef_symbols_.end()) goto done;
      type = found->second->value.type;
      break;
    }
    default:
      goto done;
    }
    get_token();
  }
done:
  if (qualifiers_only) return;
  if (type) state->specifier_flags |= dsf_type_given;
  else type = cached_integer_type(ik_int);
  if (!no_qualifiers(state->specifier_qualifiers))
    type = qualified_type_of(type, state->specifier_qualifiers.qualifiers, 0);
  state->specifier_type = state->kept_specifier_type = state->declarator_type = state->declared_type = type;
}
