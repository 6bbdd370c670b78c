/* Objects of classes with constructors or a destructor are built and destroyed through
   `this`, which points into the memory the class's member functions expect; an object in a
   memory such a pointer cannot reach could only be handled through a truncated address. */
#include "compiler_core/parser/tqf/decls/placement.h"

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

bool constructed_or_destroyed(const type_entry* class_type) {
  const symbol_entry* symbol = class_type->header.symbol;
  const class_symbol_supplement* info = symbol ? symbol->word2.class_info : nullptr;
  return info && (info->constructor || info->destructor);
}

}  // namespace

bool check_class_object_memory(type_entry* type) {
  type_entry* object = type;
  while (f_skip_typerefs(object)->kind == tk_array) object = f_skip_typerefs(object)->array.element_type;
  type_entry* class_type = f_skip_typerefs(object);
  if (!is_class_kind(class_type->kind) || type_is_incomplete(class_type) || !constructed_or_destroyed(class_type))
    return true;
  qualifier_set object_qualifiers = cumulative_type_qualifiers(object, false);
  qualifier_set this_qualifiers = combine_qualifier_sets(remove_qualifiers(object_qualifiers, tq_memory),
                                                         class_type->class_type.supplement->class_qualifiers);
  type_entry* this_type = pointer_type_to(qualified_type_of(class_type, this_qualifiers.qualifiers, this_qualifiers.extended));
  conversion_info summary;
  if (impl_pointer_conversion(pointer_type_to(object), false, false, nullptr, this_type, false, true, 0, &summary))
    return true;
  diag_with_type_and_string_at(ds_error, ec_zrn_illegal_memory_for_class, &curr_token.start, object,
                               pa_memory_attribute_keyword(memory_attribute_of(object_qualifiers)));
  return false;
}
