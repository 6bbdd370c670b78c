/* The pointer-to-member operator of a declarator ("C::*", one token from the name scanner) and
   its level of the derived type list: a placeholder inside parentheses, remade from its class
   and member type once the member type is known. */
#include "compiler_core/parser/tqf/declarator/ptr_to_member_operators.h"

#include "compiler_core/parser/tqf/declarator/derived_types.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

namespace {

/* The class the operator's qualifier names; null after error 1764 or an earlier error. */
type_entry* qualifier_class(const id_locator& locator) {
  if ((locator.state_flags & lsf_erroneous) || !(locator.state_flags & lsf_class_qualified) || !locator.qualifier)
    return nullptr;
  auto type = static_cast<type_entry*>(locator.qualifier);
  if (type_is_class(type) || type_is_template_param(type)) return type;
  if (type_is_enum(type)) diag_with_type(ds_error, 1764, type);
  return nullptr;
}

}  // namespace

bool check_ptr_to_member_type(type_entry* member_type) {
  if (is_unfinished_derived_type(member_type)) return true;
  if (!type_is_void(member_type) && !type_is_reference(member_type)) return true;
  diag_with_type(ds_error, 558, member_type);
  return false;
}

type_entry* ptr_to_member_operator(type_entry* type, bool base_known) {
  type_entry* class_type = qualifier_class(curr_token.locator);
  if (!class_type) return cached_error_type();
  if (type && !check_ptr_to_member_type(type)) return cached_error_type();
  if (base_known) return ptr_to_member_of(type, class_type);
  type_entry* placeholder = make_pointer_to_member_type(nullptr, class_type);
  placeholder->ptr_to_member.member_type = type;
  placeholder->later_flags |= unfinished_derived_type;
  return placeholder;
}

type_entry* ptr_to_member_of(type_entry* member_type, type_entry* class_type) {
  if (type_is_error(member_type)) return member_type;
  type_entry* made = make_pointer_to_member_type(member_type, class_type);
  return made ? made : cached_error_type();
}
