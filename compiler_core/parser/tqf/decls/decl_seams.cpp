/* The declaration parser's calls into the modules that call it back: through the table the
   front end's initialisation fills, where a call through an empty slot (a test that installed
   no stand-in for a construct its source has) is an internal error naming the service, and
   directly into the attribute module. */
#include "compiler_core/parser/tqf/decls/decl_seams.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/placement.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

#include <string>

// Forwards the declaration code's requests either through this table of function pointers or
// straight to the attribute module. Every slot starts null, so the table must be filled before a
// function definition or body is parsed. Those two calls stop with an internal error when their
// slot is empty, while the placement check does so only if the declaration has something to check.
// The attribute wrappers mostly add a test for an empty list and put the arguments in the order
// the attribute module takes.
declaration_service_table declaration_services = {};

namespace {

[[noreturn]] void missing_service(const char* routine) {
  std::string text = std::string("declaration service ") + routine + " is not installed";
  diag_internal_error(text.c_str());
}

// Works for any slot type and hands the pointer back unchanged, so the caller can check the slot
// and call it with its own signature in one expression.
template <typename Service>
Service service(Service installed, const char* routine) {
  if (!installed) missing_service(routine);
  return installed;
}

}  // namespace

void define_function(id_locator* locator, decl_parse_state* state, func_info* info, decl_positions* positions) {
  service(declaration_services.function_definition, "function_definition")(locator, state, info, positions);
}

void parse_function_body(routine_entry* routine, func_info* info, uint32_t options) {
  service(declaration_services.function_body, "function_body")(routine, info, options);
}


namespace {

// Decides only whether an empty check_placement slot matters. One nonzero object attribute word is
// enough; linkage, value range and declaration qualifiers in the record do not count.
bool has_placement(const entity_attribute_record& record) {
  if (record.location.kind != lk_none || record.target_set || record.required_entities || record.data_alignment)
    return true;
  for (uint32_t word : record.object_attributes)
    if (word) return true;
  return false;
}

}  // namespace

void parse_location(decl_parse_state* state) {
  location_record placement;
  // The inner call is the overload that fills a location_record, not a recursion. The record is
  // uninitialized until that call succeeds, so it is merged only on a true answer.
  if (parse_location(&placement)) merge_location(placement, &state->attribute_record.location);
}
void check_placement(type_entry*& type, entity_attribute_record* attributes, const source_position* position, int mode) {
  // An installed service is called for every declaration, with or without a placement, and may
  // replace the type, which is passed by reference.
  if (declaration_services.check_placement) declaration_services.check_placement(type, attributes, position, mode);
  else if (has_placement(*attributes)) missing_service("check_placement");
}

bool attribute_list_starts() {
  switch (curr_token.code) {
  case tok_kw_attribute:
  case tok_kw_declspec:
    return true;
  case tok_lbracket:
    // A single "[" may open an array bound, as in "a[3]", so the second bracket is needed. The
    // setting is tested first, so nothing is peeked when these attributes are off.
    return lexical_settings.cpp0x_attributes && peek_next_token_code() == tok_lbracket;
  default:
    return false;
  }
}

attribute_entry* read_attribute_list(uint8_t location) { return parse_attribute_list(location); }
attribute_entry* read_gnu_attribute_list(uint8_t location) { return scan_gnu_attribute_list(location); }
// The attribute module is not entered for a null list, and the type in the slot then stays as it
// was.
void apply_declarator_type_attributes(attribute_entry* attributes, type_entry** type_slot, void* context) {
  if (attributes) apply_type_attributes(type_slot, attributes, context);
}
void apply_deferred_type_attributes(attribute_entry* attributes, type_entry** type_slot, void* context) {
  if (attributes) apply_decl_type_attributes(type_slot, attributes, context);
}
void attach_declaration_attributes(attribute_entry* list, void* entity, uint8_t entity_kind) {
  if (list) attach_and_apply_attributes(list, entity, entity_kind);
}
// An empty list copies to null, so callers need no test of their own.
attribute_entry* copy_declaration_attributes(attribute_entry* list) { return list ? copy_attribute_list(list) : nullptr; }
bool attribute_stays_with_type(const attribute_entry* attribute) { return attribute_applies_to_types(attribute); }
