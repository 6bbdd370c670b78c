/* The generalized-identifier scanner. It reads the qualifiers of a name one "name ::" pair at a
   time, looks each up as a class, namespace or enumeration, reads the final identifier,
   operator function name or destructor name, and leaves one identifier token positioned at the
   first token of the name. An error leaves an identifier token too, marked erroneous, so that
   the parser can go on as if a name had been there. */
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/locators.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbol_predicates.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <string>

generalized_identifier_hooks generalized_identifier_lookup = {};
generalized_identifier_config generalized_identifier_settings = {};

namespace {

constexpr uint8_t no_memory = 255;

uint16_t next_code() {
  uint32_t tsn = 0;
  return peek_token_kind(&tsn);
}

/* Where the name began: the identifier token that replaces it carries these. */
struct name_start {
  source_position start;
  uint32_t tsn;
  uint32_t origin_tsn;
  cached_token* replay_source;
};

name_start remember_start() {
  return {curr_token.start, curr_token.tsn, curr_token.origin_tsn, curr_token.replay_source};
}

/* The qualifier scanned so far. */
struct qualification {
  uint8_t name_flags = 0;
  void* qualifier = nullptr;
  bool qualifier_is_class = false;
  bool erroneous = false;
  /* After "." or "->": the class of the object, in which the first qualifier is looked up too. */
  type_entry* object_class = nullptr;
  /* "T ::~" for a type T that is no class (a pseudo-destructor): the type, which the destructor
     name must name too; the qualifier stays the scope T was found in. */
  type_entry* destroyed_scalar = nullptr;
  /* "template" stood after the last "::": the name after it is a template's. */
  bool template_keyword = false;
};

bool is_qualifier_symbol(const symbol_entry* symbol) {
  switch (unwrapped_symbol(const_cast<symbol_entry*>(symbol))->kind) {
    case sk_class_or_struct:
    case sk_union:
    case sk_enum:
    case sk_namespace_symbol:
    case sk_type: return true;
    default: return false;
  }
}

/* The current token goes back to the input; an erroneous identifier takes its place. */
void put_back_current_token() {
  token_cache cache{};
  cache_curr_token(&cache);
  insert_tokens_in_front_of_input(&cache);
}

symbol_entry* lookup_name(id_locator* locator, void* qualifier, bool qualifier_is_class) {
  return installed_hook(generalized_identifier_lookup.lookup_name, "lookup_name")(locator, qualifier,
                                                                                        qualifier_is_class);
}

symbol_entry* lookup_qualifier(id_locator* locator, void* qualifier, bool qualifier_is_class) {
  return installed_hook(generalized_identifier_lookup.lookup_qualifier, "lookup_qualifier")(locator, qualifier,
                                                                                             qualifier_is_class);
}

/* A class whose definition is still open may qualify names of the members declared so far. */
bool class_definition_is_open(type_entry* class_type) {
  for (int32_t depth = scope_depth; depth >= 0; --depth) {
    const scope_stack_entry& entry = scope_stack[depth];
    if ((entry.kind == sk_class || entry.kind == sk_class_reactivation) && entry.assoc_type &&
        f_skip_typerefs(entry.assoc_type) == class_type)
      return true;
  }
  return false;
}

/* A class declared and never defined has no members to name. */
bool class_is_never_defined(type_entry* type) {
  return type_is_nondependent_class(type) && type_is_incomplete(type) && !class_definition_is_open(f_skip_typerefs(type));
}

/* An instance of a class template may still be completed by its instantiation. */
bool qualifier_is_incomplete_class(const symbol_entry* symbol) {
  if (symbol->kind != sk_class_or_struct && symbol->kind != sk_union && symbol->kind != sk_type) return false;
  type_entry* type = symbol->value.type;
  return !type_is_uninstantiated_class_instance(type) && class_is_never_defined(type);
}

/* The entity a qualifier symbol stands for: a typedef of a class is the class. */
const void* qualifier_entity(symbol_entry* symbol) {
  symbol = unwrapped_symbol(symbol);
  if (symbol->kind == sk_namespace_symbol) return symbol->value.namespace_entry_value;
  return f_skip_typerefs(symbol->value.type);
}

/* The first qualifier after "." or "->" is looked up in the object's class and in the scopes
   around the expression. A name of the class is taken when both find one; 912 tells that the
   scopes meant another entity. */
symbol_entry* lookup_first_member_qualifier(type_entry* object_class) {
  id_locator in_class = curr_token.locator;
  symbol_entry* member = lookup_qualifier(&in_class, object_class, true);
  if (member && !is_qualifier_symbol(member)) member = nullptr;
  id_locator around = curr_token.locator;
  symbol_entry* outer = lookup_qualifier(&around, nullptr, false);
  if (outer && !is_qualifier_symbol(outer)) outer = nullptr;
  if (member && outer && qualifier_entity(member) != qualifier_entity(outer))
    diag_with_symbols_at(strict_severity_or(ds_warning), 912, &curr_token.start, unwrapped_symbol(member),
                         unwrapped_symbol(outer));
  return member ? member : outer;
}

/* A nested class or member type that qualifies a name must be accessible where it does. */
void check_qualifier_access(symbol_entry* found) {
  if (!(unwrapped_symbol(found)->flags_a & sfa_class_member)) return;
  id_locator named = curr_token.locator;
  named.specific_symbol = found;
  named.position = curr_token.start;
  resolve_locator_with_access_check(&named, false, nullptr);
}

/* Whether the symbol names a template type parameter, which qualifies a member name as the
   class each instance names for it. */
bool names_template_param(symbol_entry* symbol) {
  symbol = unwrapped_symbol(symbol);
  if (symbol->kind != sk_type) return false;
  type_entry* type = f_skip_typerefs(symbol->value.type);
  return type->kind == tk_template_param && !type_is_auto_placeholder(type);
}

/* A type that is neither a class nor an enumeration has no scope: it qualifies only "::~". */
bool names_scalar_type(symbol_entry* symbol) {
  symbol = unwrapped_symbol(symbol);
  if (symbol->kind != sk_type) return false;
  type_entry* type = f_skip_typerefs(symbol->value.type);
  return !is_class_kind(type->kind) && !type_is_enum(type);
}

/* One message for a name, however many of its qualifiers are wrong. */
void reject_incomplete_qualifier(qualification& scanned, const source_position& position) {
  if (!scanned.erroneous) diag_at(ds_error, 70, &position);
  scanned.erroneous = true;
}

/* From the qualifier (current, the "::" after it next) to the name it qualifies; a "template"
   before that name says only that a "<" after it opens an argument list. */
void pass_qualifier_colons(qualification& scanned) {
  scanned.name_flags |= gnf_qualified;
  get_token();  // the "::"
  get_token();
  scanned.template_keyword = curr_token.code == tok_kw_template;
  if (scanned.template_keyword) get_token();
}

/* Takes "A ::": A must name a class, namespace or enumeration; before "::~" a class or a type;
   a class only declared qualifies nothing but "::*". */
void take_qualifier(qualification& scanned) {
  symbol_entry* found = scanned.object_class && !scanned.name_flags
                            ? lookup_first_member_qualifier(scanned.object_class)
                            : lookup_qualifier(&curr_token.locator, scanned.qualifier, scanned.qualifier_is_class);
  uint16_t after_colons = 0;
  bool colons_follow = peek_two(tok_colon_colon, &after_colons) == tok_colon_colon;
  bool destructor_follows = colons_follow && after_colons == tok_tilde;
  // "C::*" names no member of C: a pointer to member of a class only declared is valid.
  bool member_pointer_follows = colons_follow && after_colons == tok_star;
  bool parameter = found && !destructor_follows && names_template_param(found);
  bool scalar = found && is_qualifier_symbol(found) && names_scalar_type(found) && !parameter;
  bool usable = found && is_qualifier_symbol(found) && (!scalar || destructor_follows) &&
                !(destructor_follows && unwrapped_symbol(found)->kind == sk_namespace_symbol);
  if (usable && !member_pointer_follows && qualifier_is_incomplete_class(unwrapped_symbol(found))) {
    reject_incomplete_qualifier(scanned, curr_token.start);
  } else if (!usable) {
    if (!scanned.erroneous) diag_at(ds_error, destructor_follows ? 476 : 276, &curr_token.start);
    scanned.erroneous = true;
  } else if (scalar) {
    check_qualifier_access(found);
    scanned.destroyed_scalar = f_skip_typerefs(unwrapped_symbol(found)->value.type);
  } else {
    check_qualifier_access(found);
    symbol_entry* symbol = unwrapped_symbol(found);
    bool is_namespace = symbol->kind == sk_namespace_symbol;
    type_entry* type = is_namespace ? nullptr : symbol->value.type;
    if (parameter) type = dependent_class_type_for(f_skip_typerefs(type));
    // A typedef or a bound parameter may name an instance no use has defined yet.
    else if (type) installed_hook(generalized_identifier_lookup.complete_qualifier_class, "complete_qualifier_class")(type);
    scanned.qualifier = is_namespace ? static_cast<void*>(symbol->value.namespace_entry_value)
                                     : static_cast<void*>(type);
    scanned.qualifier_is_class = !is_namespace;
  }
  pass_qualifier_colons(scanned);
}

/* After "operator" a type names a conversion function; the declaration parser reads the type,
   in the class that qualifies the name or, after "." or "->", the object's class. The token
   after it is read again after the name. */
bool scan_conversion_function_name(const qualification& scanned, id_locator* locator, const source_position& position) {
  bool in_class = scanned.qualifier_is_class || (!scanned.qualifier && scanned.object_class);
  void* scope = scanned.qualifier_is_class ? scanned.qualifier : in_class ? scanned.object_class : scanned.qualifier;
  type_entry* type = installed_hook(generalized_identifier_lookup.conversion_type_id, "conversion_type_id")(
      scope, in_class);
  if (!type) return false;
  make_conversion_function_locator(type, locator, position);
  put_back_current_token();
  return true;
}

/* After "operator": the operator function's kind and memory, or the conversion function's
   type, or false after error 297. */
bool scan_operator_function_name(const qualification& scanned, id_locator* locator, const source_position& position) {
  get_token();
  uint8_t kind = opname_kind_for_token(curr_token.code);
  uint16_t closer = kind == opk_call ? tok_rparen : kind == opk_subscript ? tok_rbracket : 0;
  bool may_start_type = curr_token.code == tok_identifier || curr_token.code == tok_colon_colon ||
                        is_keyword_token(curr_token.code);
  if (kind == opk_none && may_start_type && scan_conversion_function_name(scanned, locator, position)) return true;
  if (kind == opk_none || (closer && next_code() != closer)) {
    diag_at(ds_error, 297, &curr_token.start);
    bool consumed = curr_token.code == tok_lparen && next_code() == tok_lparen;
    if (consumed) get_token();
    return false;
  }
  if (closer) get_token();
  uint8_t memory = no_memory;
  if (kind == opk_new || kind == opk_delete) {
    if (next_code() == tok_lbracket) {
      uint16_t second = 0;
      if (peek_two(tok_lbracket, &second) == tok_lbracket && second == tok_rbracket) {
        if (!generalized_identifier_settings.array_new_and_delete) diag_at(ds_error, 828, &curr_token.start);
        get_token();
        get_token();
        kind = kind == opk_new ? opk_array_new : opk_array_delete;
      }
    }
    if (next_code() == tok_zrn_memory_attribute) {
      get_token();
      memory = installed_hook(generalized_identifier_lookup.memory_of_keyword, "memory_of_keyword")(
          curr_token.locator.identifier);
      if (!installed_hook(generalized_identifier_lookup.memory_allows_dynamic_allocation,
                          "memory_allows_dynamic_allocation")(memory))
        diag_with_string_at(ds_error, 2171, &curr_token.start, curr_token.locator.identifier->spelling);
    } else {
      memory = installed_hook(generalized_identifier_lookup.default_data_memory, "default_data_memory")();
    }
  }
  make_operator_function_locator(kind, memory, locator, position);
  return true;
}

/* The class a destructor name must name: the class of the object expression, else the class
   that qualifies the name. */
type_entry* class_for_destructor(type_entry* context_type, const qualification& scanned) {
  if (context_type) return f_skip_typerefs(context_type);
  return scanned.qualifier_is_class ? f_skip_typerefs(static_cast<type_entry*>(scanned.qualifier)) : nullptr;
}

type_entry* type_named_by(symbol_entry* symbol) {
  if (!symbol) return nullptr;
  symbol = unwrapped_symbol(symbol);
  switch (symbol->kind) {
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum: return symbol->value.type;
    default: return nullptr;
  }
}

/* After "~": the name must be the class's own; the locator becomes the destructor's name. After
   a qualifier already reported the name is only read. */
bool scan_destructor_name(uint32_t flags, type_entry* context_type, const qualification& scanned, id_locator* locator,
                          const source_position& position) {
  if (curr_token.code != tok_tilde) diag_internal_error("get_destructor_or_finalizer_name: not at a tilde");
  get_token();
  if (curr_token.code != tok_identifier) {
    if (!scanned.erroneous) diag_at(ds_error, 40, &curr_token.start);
    return false;
  }
  if (scanned.erroneous) return false;
  type_entry* owner = class_for_destructor(context_type, scanned);
  symbol_entry* found = lookup_name(&curr_token.locator, scanned.qualifier, scanned.qualifier_is_class);
  type_entry* named = type_named_by(found);
  bool matches = true;
  if (found && !named && (scanned.name_flags & gnf_qualified) && !(flags & fgf_being_declared)) {
    diag_with_string_at(ds_error, 624, &curr_token.start, curr_token.locator.identifier->spelling);
    matches = false;
  } else if (owner && named && f_skip_typerefs(named) != owner) {
    diag_with_type_at(ds_error, 478, &curr_token.start, owner);
    matches = false;
  } else if (scanned.destroyed_scalar && named && f_skip_typerefs(named) != scanned.destroyed_scalar) {
    diag_with_type_at(ds_error, 478, &curr_token.start, scanned.destroyed_scalar);
    matches = false;
  } else if (owner && !named) {
    diag_with_type_at(ds_error, 477, &curr_token.start, owner);
    matches = false;
  } else if (!owner && !named) {
    diag_with_string_at(ds_error, 20, &curr_token.start, curr_token.locator.identifier->spelling);
    matches = false;
  }
  if (!matches) return false;
  type_entry* destroyed = owner ? owner : f_skip_typerefs(named);
  const char* class_name = destroyed->header.name ? destroyed->header.name : curr_token.locator.identifier->spelling;
  std::string name = std::string("~") + class_name;
  *locator = locator_template;
  find_or_enter_identifier(name.data(), name.size(), &locator->identifier);
  locator->position = position;
  locator->name_flags |= lnf_destructor;
  return true;
}

/* The forms the caller forbids are reported at the name. */
void check_allowed_forms(uint32_t flags, const id_locator& locator, const source_position& position) {
  if (locator.state_flags & lsf_erroneous) return;
  if ((locator.name_flags & gnf_global_qualifier_only) && (flags & fgf_no_global_qualifier)) {
    diag_at(ds_error, 281, &position);
  } else if ((locator.name_flags & gnf_qualified) && (flags & fgf_no_qualified_names)) {
    diag_at(ds_error, 283, &position);
  } else if ((locator.name_flags & (lnf_operator_function | lnf_conversion_function)) && (flags & fgf_no_operator_names)) {
    diag_at(ds_error, 502, &position);
  }
}

/* The tokens scanned become one current token of `code`, positioned at the first of them. */
void replace_scanned_tokens(uint16_t code, const id_locator& locator, const name_start& start) {
  curr_token.locator = locator;
  curr_token.start = start.start;
  curr_token.diagnostic = start.start;
  curr_token.tsn = start.tsn;
  curr_token.origin_tsn = start.origin_tsn;
  curr_token.replay_source = start.replay_source;
  set_curr_token_code(code);
}

/* "C::*" is one token, not a name: its locator keeps the qualifier the pointer-to-member
   operator is made from (a qualifier already reported leaves it erroneous). */
void make_ptr_to_member_token(const qualification& scanned, const name_start& start) {
  id_locator locator = locator_template;
  locator.identifier = error_identifier();
  locator.position = start.start;
  locator.name_flags = scanned.name_flags;
  locator.qualifier = scanned.qualifier;
  if (scanned.qualifier_is_class) locator.state_flags |= lsf_class_qualified;
  if (scanned.erroneous) locator.state_flags |= lsf_erroneous;
  replace_scanned_tokens(tok_ptr_to_member, locator, start);
}

/* The name and its argument list become one name of the instance; the token after the list
   is read next. */
void take_class_template_id(id_locator* locator) {
  symbol_entry* instance =
      installed_hook(generalized_identifier_lookup.class_template_id, "class_template_id")(locator);
  put_back_current_token();
  locator->byte |= gsf_template_args;
  if (instance) {
    locator->specific_symbol = instance;
    locator->identifier = instance->identifier;
  } else {
    locator->specific_symbol = nullptr;
    locator->identifier = error_identifier();
    locator->state_flags |= lsf_erroneous;
    locator->byte |= gsf_refused_class_template_id;
  }
}

/* What "A" names in a name going on with "A<": looked up like the name after the qualifiers
   before it; the first after "." or "->" in the object's class (where a base instance's
   injected name stands for its template), and only when the class has no member of the name
   in the scopes around the expression, so that a data member "A" makes "s.A < 3" a
   comparison. Null when it names no class template. */
symbol_entry* template_of_id_qualifier(const qualification& scanned) {
  if (scanned.erroneous || curr_token.code != tok_identifier || next_code() != tok_less) return nullptr;
  bool first_after_object = scanned.object_class && !scanned.name_flags;
  id_locator probe = curr_token.locator;
  symbol_entry* found = first_after_object ? lookup_name(&probe, scanned.object_class, true)
                                           : lookup_name(&probe, scanned.qualifier, scanned.qualifier_is_class);
  if (first_after_object && !found) {
    probe = curr_token.locator;
    found = lookup_name(&probe, nullptr, false);
  }
  if (found) found = unwrapped_symbol(found);
  // A class depending on template parameters has no members yet: "template" says the name is
  // a template of each instance's.
  if (!found && scanned.template_keyword && scanned.qualifier_is_class && !first_after_object &&
      type_is_template_dependent(static_cast<type_entry*>(scanned.qualifier)))
    return dependent_member_template_symbol(static_cast<type_entry*>(scanned.qualifier), &probe);
  return symbol_names_class_template(found) ? found : nullptr;
}

/* Scans "A<...>" (A naming `templ`) into `locator`; when "::" follows, the instance qualifies
   the rest of the name and the token after the "::" is current. False when the id ends the
   name. */
bool take_template_id_qualifier(qualification& scanned, symbol_entry* templ, id_locator* locator) {
  *locator = curr_token.locator;
  locator->specific_symbol = templ;
  take_class_template_id(locator);
  if (curr_token.code != tok_colon_colon) return false;
  type_entry* instance = (locator->state_flags & lsf_erroneous) ? nullptr : locator->specific_symbol->value.type;
  scanned.erroneous = !instance;
  scanned.qualifier = instance;
  scanned.qualifier_is_class = instance;
  pass_qualifier_colons(scanned);
  // The instance was defined if its template has a definition; without one it names nothing
  // but "::*".
  if (instance && class_is_never_defined(instance) && curr_token.code != tok_star)
    reject_incomplete_qualifier(scanned, locator->position);
  return true;
}

/* What "f" names in a name going on with "f<" when that is a function template, or an overload
   set with one: "<" then opens its template arguments, never a comparison. Null otherwise. */
symbol_entry* function_template_of_id(const qualification& scanned) {
  if (scanned.erroneous || curr_token.code != tok_identifier || next_code() != tok_less) return nullptr;
  id_locator probe = curr_token.locator;
  bool first_after_object = scanned.object_class && !scanned.name_flags;
  symbol_entry* found = first_after_object ? lookup_name(&probe, scanned.object_class, true)
                                           : lookup_name(&probe, scanned.qualifier, scanned.qualifier_is_class);
  if (!found) return nullptr;
  symbol_entry* named = unwrapped_symbol(found);
  bool templates = named->kind == sk_function_template ||
                   (named->kind == sk_overloaded_function && overload_set_has_template(named));
  return templates ? found : nullptr;
}

/* The name and its argument list become one name of the templates `found`, the arguments kept
   in the locator; the token after the list is read next. */
void take_function_template_id(symbol_entry* found, id_locator* locator) {
  *locator = curr_token.locator;
  get_token();
  template_arg_entry* args = nullptr;
  bool scanned = installed_hook(generalized_identifier_lookup.function_template_args, "function_template_args")(&args);
  put_back_current_token();
  locator->byte |= gsf_template_args;
  locator->specific_symbol = scanned ? found : nullptr;
  locator->operator_or_conversion = reinterpret_cast<uintptr_t>(args);
  if (!scanned) {
    locator->identifier = error_identifier();
    locator->state_flags |= lsf_erroneous;
  }
}

bool scan_cplusplus_name(uint32_t flags, type_entry* context_type) {
  name_start start = remember_start();
  qualification scanned;
  if (context_type && type_is_class(context_type)) scanned.object_class = f_skip_typerefs(context_type);
  if (curr_token.code == tok_colon_colon) {
    uint16_t next = next_code();
    if (next == tok_kw_new || next == tok_kw_delete) return false;  // the new-expression's own "::"
    scanned.name_flags = gnf_qualified | gnf_global_qualified | gnf_global_qualifier_only;
    get_token();
  }
  id_locator locator = locator_template;
  bool template_id_taken = false;
  for (;;) {
    if (curr_token.code == tok_identifier && next_code() == tok_colon_colon) {
      take_qualifier(scanned);
    } else if (symbol_entry* templ = template_of_id_qualifier(scanned)) {
      template_id_taken = !take_template_id_qualifier(scanned, templ, &locator);
      if (template_id_taken) break;
    } else {
      break;
    }
    scanned.name_flags &= uint8_t(~gnf_global_qualifier_only);
  }
  switch (template_id_taken ? uint16_t(tok_identifier) : curr_token.code) {
    case tok_identifier:
      if (template_id_taken) break;
      if (symbol_entry* templates = function_template_of_id(scanned)) take_function_template_id(templates, &locator);
      else locator = curr_token.locator;
      break;
    case tok_kw_operator:
      if (!scan_operator_function_name(scanned, &locator, start.start)) {
        put_back_current_token();
        scanned.erroneous = true;
      }
      break;
    case tok_tilde:
      if (!scan_destructor_name(flags, context_type, scanned, &locator, start.start)) {
        if (curr_token.code != tok_identifier) put_back_current_token();
        scanned.erroneous = true;
      }
      break;
    default:
      if (!scanned.name_flags) return false;
      if (curr_token.code == tok_star && !(scanned.name_flags & gnf_global_qualifier_only)) {
        make_ptr_to_member_token(scanned, start);
        return false;
      }
      if (!(flags & fgf_being_declared)) diag_at(ds_error, 40, &curr_token.start);
      put_back_current_token();
      scanned.erroneous = true;
      break;
  }
  if (scanned.erroneous) {
    locator = locator_template;
    locator.identifier = error_identifier();
    locator.state_flags |= lsf_erroneous;
  }
  locator.position = start.start;
  locator.name_flags |= scanned.name_flags;
  locator.qualifier = scanned.qualifier;
  if (scanned.qualifier_is_class) locator.state_flags |= lsf_class_qualified;
  locator.byte |= gsf_resolved;
  check_allowed_forms(flags, locator, start.start);
  replace_scanned_tokens(tok_identifier, locator, start);
  return true;
}

}  // namespace

symbol_entry* scan_template_template_argument() {
  if (!figis(0, nullptr)) {
    diag_at(ds_error, 40, &curr_token.start);
    skip_to_current_stop_tokens();
    return nullptr;
  }
  id_locator& locator = curr_token.locator;
  symbol_entry* found = (locator.state_flags & lsf_erroneous)
                            ? nullptr
                            : lookup_name(&locator, locator.qualifier, (locator.state_flags & lsf_class_qualified) != 0);
  symbol_entry* templ = found ? unwrapped_symbol(found) : nullptr;
  if (!(locator.state_flags & lsf_erroneous)) {
    if (!found) {
      diag_with_string_at(ds_error, 20, &locator.position, locator.identifier->spelling);
    } else if (templ->kind != sk_class_template) {
      diag_with_symbol_at(ds_error, 730, &locator.position, templ);
      templ = nullptr;
    }
  }
  get_token();
  return templ && templ->kind == sk_class_template ? templ : nullptr;
}

template_arg_entry* function_template_id_args(const id_locator& locator) {
  return reinterpret_cast<template_arg_entry*>(locator.operator_or_conversion);
}

bool figis(uint32_t flags, type_entry* context_type) {
  if (curr_token.code == tok_identifier && (curr_token.locator.byte & gsf_resolved)) return true;
  if (!cplusplus_mode()) {
    if (curr_token.code != tok_identifier) return false;
    curr_token.locator.byte |= gsf_resolved;
    return true;
  }
  if (curr_token.code == tok_ptr_to_member) return false;
  return scan_cplusplus_name(flags, context_type);
}
