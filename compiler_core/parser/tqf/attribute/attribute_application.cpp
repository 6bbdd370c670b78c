/* Whether an attribute may appertain to the entity it is written on, and the running of its
   handler. An attribute that does not apply is reported and disabled: it stays in the entity's
   list with kind 0, so later walks skip it. */
#include "compiler_core/parser/tqf/attribute/attributes.h"

#include "compiler_core/parser/tqf/attribute/attribute_handler_support.h"
#include "compiler_core/parser/tqf/attribute/attribute_tables.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstring>

namespace {

bool applying_to_declared_type = false;

/* Whether the entity letter of an alternative names the entity. */
bool letter_matches(char letter, const attribute_entry* attribute, void* entity, uint8_t entity_kind,
                    const attribute_entry* for_errors) {
  switch (letter) {
    case '0': return entity_kind == 0;
    case 'p': return entity_kind == iek_param_type;
    case 'v': return entity_kind == iek_variable;
    case 'd': return entity_kind == iek_field;
    case 'r': return entity_kind == iek_routine;
    case 'l': return entity_kind == iek_label;
    case 'n': return entity_kind == iek_namespace;
    case 'u': return entity_kind == iek_using_declaration;
    case 't':
    case 'T': return entity_kind == iek_type && !attribute_at_tag_head(attribute);
    case 'c':
      return entity_kind == iek_type && attribute_at_tag_head(attribute) &&
             is_class_kind(f_skip_typerefs(static_cast<type_entry*>(entity))->kind);
    case 'e': return entity_kind == iek_type && attribute_at_tag_head(attribute) && type_is_enum(static_cast<type_entry*>(entity));
    default: attribute_configuration_error("invalid entity code for constraint configuration of attribute", for_errors);
  }
}

struct property_messages {
  int32_t lacks;
  int32_t has;
};

/* Whether the entity has the property; the messages for "+" and "-" failures. */
bool entity_has_property(char letter, char code, attribute_entry* attribute, void* entity, property_messages* messages) {
  switch (letter) {
    case 't':
    case 'T':
    case 'c':
    case 'e':
      if (code == 'f') {
        *messages = {ec_attr_requires_function_type, ec_attr_disallows_function_type};
        return type_is_routine(static_cast<type_entry*>(entity));
      }
      if (code == 'd') {
        *messages = {ec_attr_requires_definition, ec_attr_disallows_definition};
        return attribute->flags & atf_on_definition;
      }
      break;
    case 'd':
      if (code == 'b') {
        *messages = {ec_attr_requires_bit_field, ec_attr_disallows_bit_field};
        return static_cast<field_entry*>(entity)->flags & ff_bit_field;
      }
      break;
    case 'r':
      if (code == 'i') {
        *messages = {ec_attr_requires_inline, ec_attr_disallows_inline};
        return static_cast<routine_entry*>(entity)->flags[0] & rf0_inline;
      }
      if (code == 'm' || code == 'p' || code == 'v') {
        *messages = code == 'm'   ? property_messages{ec_attr_requires_member_function, ec_attr_disallows_member_function}
                    : code == 'p' ? property_messages{ec_attr_requires_pure_virtual_function,
                                                      ec_attr_disallows_pure_virtual_function}
                                  : property_messages{ec_attr_requires_virtual_function, ec_attr_disallows_virtual_function};
        auto* routine = static_cast<routine_entry*>(entity);
        if (code == 'm') return routine->header.flags_b & header_class_member;
        return routine->member_flags & (code == 'p' ? rmf_pure : rmf_virtual);
      }
      if (code == 'x') {
        *messages = {ec_attribute_requires_external_linkage, ec_attr_disallows_external_linkage};
        return static_cast<routine_entry*>(entity)->storage_kind != stk_static;
      }
      break;
    case 'v': {
      auto* variable = static_cast<variable_entry*>(entity);
      if (code == 'x') {
        *messages = {ec_attribute_requires_external_linkage, ec_attr_disallows_external_linkage};
        return variable->storage_kind == stk_external || variable->storage_kind == stk_declared_only;
      }
      if (code == 'a') {
        *messages = {ec_attr_requires_automatic_storage, ec_attr_disallows_automatic_storage};
        return variable->storage_kind == stk_automatic;
      }
      if (code == 'l') {
        *messages = {ec_attr_requires_local_variable, ec_attribute_does_not_apply_to_local_variable};
        return variable->header.flags_a & scfa_local;
      }
      if (code == 'r') {
        // Variables keep no storage class of their own: the declaration being applied says it.
        *messages = {ec_attr_requires_register_storage, ec_attr_disallows_register_storage};
        decl_parse_state* state = attribute_declaration_state(attribute);
        return state && state->specified_storage_class == dsc_register;
      }
      break;
    }
    default: break;
  }
  attribute_configuration_error("invalid property code for constraint configuration of attribute", attribute);
}

/* "+x!" or "-x" checks after ":"; false after the first failure (reported, disabled). */
bool property_checks_pass(const char* checks, const char* end, char letter, attribute_entry* attribute, void* entity) {
  while (checks < end) {
    char sign = checks[0];
    char code = checks[1];
    bool error = checks + 2 < end && checks[2] == '!';
    checks += error ? 3 : 2;
    property_messages messages{};
    bool has = entity_has_property(letter, code, attribute, entity, &messages);
    if (has == (sign == '+')) continue;
    diag_with_string_at(error ? ds_error : ds_warning, sign == '+' ? messages.lacks : messages.has, &attribute->position,
                        attribute->name);
    disable_attribute(attribute);
    return false;
  }
  return true;
}

void report_wrong_entity(attribute_entry* attribute, uint8_t entity_kind, diag_severity severity) {
  (void)entity_kind;
  diag_with_string_at(severity, ec_wrong_entity_for_attribute, &attribute->position, attribute->name);
  disable_attribute(attribute);
}

}  // namespace

bool attribute_applies_to_entity(const char* text, attribute_entry* attribute, void* entity, uint8_t entity_kind) {
  if (text[0] == '\0') return true;
  for (const char* alternative = text; *alternative;) {
    const char* end = std::strchr(alternative, '|');
    if (!end) end = alternative + std::strlen(alternative);
    const char* p = alternative;
    bool warn_only = *p == 'W';
    if (warn_only) ++p;
    char letter = *p++;
    if (warn_only && p < end) attribute_configuration_error("invalid attribute constraint configuration", attribute);
    if (letter_matches(letter, attribute, entity, entity_kind, attribute)) {
      if (warn_only) {
        report_wrong_entity(attribute, entity_kind, ds_warning);
        return true;
      }
      if (p < end && *p == ':') property_checks_pass(p + 1, end, letter, attribute, entity);
      return true;
    }
    alternative = *end ? end + 1 : end;
  }
  bool warning = (attribute->syntax == as_declspec && attribute->location == al_class_head) ||
                 (attribute->syntax == as_gnu && entity_kind == iek_type && !(attribute->flags & atf_deferred_type));
  report_wrong_entity(attribute, entity_kind, warning ? ds_warning : ds_error);
  return false;
}

attribute_entry** attribute_list_of_entity(void* entity, uint8_t entity_kind) {
  switch (entity_kind) {
    case iek_param_type: return &static_cast<param_type_entry*>(entity)->attributes;
    case iek_type:
    case iek_variable:
    case iek_field:
    case iek_routine:
    case iek_label:
    case iek_namespace: return &static_cast<source_corresp*>(entity)->attributes;
    case iek_statement: return &static_cast<statement_entry*>(entity)->attributes;
    case iek_using_declaration: return &static_cast<using_declaration_entry*>(entity)->attributes;
    default: diag_internal_error("attribute_list_of_entity: bad entity kind");
  }
}

bool attribute_on_declared_type() { return applying_to_declared_type; }

/* The handler of one attribute that applies, with the context it may read (none given: the
   context its declaration set, if any). */
void* run_attribute_handler(attribute_entry* attribute, void* entity, uint8_t entity_kind, void* context) {
  const attribute_kind_row& row = attribute_kind_row_of(attribute->kind);
  if (!attribute_applies_to_entity(row.applicability, attribute, entity, entity_kind)) return entity;
  if (attribute->kind == ak_disabled || !row.handler) return entity;
  if (!context) return row.handler(attribute, entity, entity_kind);
  attribute->entity_context = context;
  void* result = row.handler(attribute, entity, entity_kind);
  attribute->entity_context = nullptr;
  return result;
}

void attach_and_apply_attributes(attribute_entry* list, void* entity, uint8_t entity_kind) {
  if (!list) return;
  if (entity) *last_attribute_link(attribute_list_of_entity(entity, entity_kind)) = list;
  void* current = entity;
  // A declared type (a typedef, a tag) is the entity itself: handlers change it in place.
  applying_to_declared_type = entity_kind == iek_type;
  for (attribute_entry* attribute = list; attribute; attribute = attribute->next) {
    if (attribute->kind == ak_disabled) continue;
    if ((attribute->flags & atf_deferred_type) && !attribute_at_tag_head(attribute)) continue;
    current = run_attribute_handler(attribute, current, entity_kind, nullptr);
  }
  applying_to_declared_type = false;
  if (current != entity) diag_internal_error("attach_and_apply_attributes: entity replaced by a handler");
}

bool attribute_applies_to_types(const attribute_entry* attribute) {
  if (attribute->kind <= ak_empty) return false;
  bool type_letter = false;
  bool entity_letter = false;
  for (const char* p = attribute_kind_row_of(attribute->kind).applicability; *p;) {
    const char* end = std::strchr(p, '|');
    if (!end) end = p + std::strlen(p);
    if (*p != 'W') {
      type_letter |= std::strchr("tTce", *p) != nullptr;
      entity_letter |= std::strchr("vrdl", *p) != nullptr;
    }
    p = *end ? end + 1 : end;
  }
  return type_letter && !entity_letter;
}

attribute_entry* copy_attribute_list(attribute_entry* list) {
  attribute_entry* first = nullptr;
  attribute_entry** link = &first;
  for (attribute_entry* attribute = list; attribute; attribute = attribute->next) {
    attribute_entry* copy = alloc_attribute();
    *copy = *attribute;
    copy->next = nullptr;
    *link = copy;
    link = &copy->next;
  }
  return first;
}

type_entry* make_attributed_type(type_entry* type, attribute_entry* list) {
  type_entry* attributed = alloc_type(tk_typeref);
  attributed->typeref.referenced_type = type;
  attributed->typeref.typeref_flags2 |= trf2_attributed;
  attributed->header.attributes = list;
  attributed->header.position = type->header.position;
  return attributed;
}

namespace {

void run_type_handlers(type_entry** type_holder, attribute_entry* list, void* context, bool deferred_gnu_only) {
  for (attribute_entry* attribute = list; attribute; attribute = attribute->next) {
    if (attribute->kind == ak_disabled) continue;
    if (deferred_gnu_only && (attribute->syntax != as_gnu || !(attribute->flags & atf_deferred_type))) continue;
    *type_holder = static_cast<type_entry*>(run_attribute_handler(attribute, *type_holder, iek_type, context));
  }
}

}  // namespace

void apply_type_attributes(type_entry** type_holder, attribute_entry* list, void* context) {
  if (!list) return;
  run_type_handlers(type_holder, list, context, false);
  type_entry* type = *type_holder;
  bool attributed = type->kind == tk_typeref && (type->typeref.typeref_flags2 & trf2_attributed);
  if (type->kind == tk_routine || attributed)
    *last_attribute_link(&type->header.attributes) = list;
  else
    *type_holder = make_attributed_type(type, list);
}

void apply_decl_type_attributes(type_entry** type_holder, attribute_entry* list, void* context) {
  run_type_handlers(type_holder, list, context, true);
}
