/*
 * Turns the text between "<" and ">" of a template header into symbols, entities and parameter
 * entries. scan_template_param_list drives the loop: classify_template_param peeks at the tokens
 * to choose one of three scanners, and the finished entry is recorded in the innermost scope and
 * linked to the current list. The scanners take the level and the list from the shared context and
 * note there that a pack was seen. The innermost scope must already be a template parameter scope
 * with a record, as push_template_param_scope sets up. Defaults are scanned at once or kept as
 * tokens with the list they belong to.
 */
#include "compiler_core/parser/tqf/templates/template_param_scan.h"

#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/pack_uses.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/templates/cached_template_scans.h"
#include "compiler_core/parser/tqf/templates/param_list_comparison.h"
#include "compiler_core/parser/tqf/templates/template_headers.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* Bit of a template parameter type's flags: the parameter is a pack. */
constexpr uint8_t param_type_pack = 0x01;

bool variadic_templates_on() { return front_end_settings.variadic_templates != 0; }

/* The instantiation record of the innermost template parameter scope. */
instantiation_record* innermost_param_record() {
  // The cast comes before the scope's kind is known; the pointer is used only after the test below
  // has found a template declaration scope with a record.
  auto record = static_cast<instantiation_record*>(scope_stack[scope_depth].instantiation_info);
  if (scope_stack[scope_depth].kind != sk_template_declaration || !record)
    diag_internal_error("scan_template_param_list: not in a template parameter scope");
  return record;
}

/* The parameter joins the scope's record, which the hiding check and the pack machinery read. */
void record_param_in_scope(symbol_entry* symbol) {
  instantiation_record* record = innermost_param_record();
  // Region 0 is the permanent region, so the node outlasts the parsing of the header.
  auto param = static_cast<instantiation_param*>(alloc_in_region(0, sizeof(instantiation_param)));
  *param = {nullptr, symbol, nullptr};
  // The walk ends at the null link at the tail, or at the head of an empty record, so parameters
  // stay in declaration order.
  instantiation_param** link = &record->params;
  while (*link) link = &(*link)->next;
  *link = param;
}

symbol_entry* make_template_param_symbol(id_locator* locator, uint8_t kind, bool unnamed) {
  // An unnamed parameter has nothing to look up, so it gets a bare symbol. A named one is declared
  // at scope_depth, so the parameter scope must be innermost at this point.
  symbol_entry* symbol = unnamed ? make_unnamed_symbol(kind, locator->position)
                                 : declare_symbol_from_locator(kind, locator, scope_depth, false);
  // names_a_parameter recognises parameters by this flag when it decides whether a default can be
  // scanned now.
  symbol->flags_d |= sfd_template_param;
  return symbol;
}

// The pack fact is kept in three places: on the symbol, on the entry, where param_is_pack reads
// it, and on the context for the whole declaration. The entity's own pack mark is set by the
// calling scanner.
void mark_template_param_pack(symbol_entry* symbol, template_param_entry* entry, template_decl_context* ctx) {
  symbol->flags_d |= sfd_parameter_pack;
  entry->flags |= tpf_pack;
  ctx->pack_parameter = true;
}

/* The name of a parameter that may be left out: the identifier's locator, or an unnamed one at
   the current token. */
bool take_param_name(id_locator* locator) {
  *locator = locator_template;
  locator->position = curr_token.start;
  if (curr_token.code != tok_identifier) return false;
  *locator = curr_token.locator;
  // Copying the token's locator overwrote the position set above, so it is set again.
  locator->position = curr_token.start;
  get_token();
  return true;
}

bool take_pack_ellipsis() {
  // With variadic templates off the "..." stays the current token. After "template <class> class"
  // the list loop then meets it and reports that a comma or ">" was expected.
  if (curr_token.code != tok_ellipsis || !variadic_templates_on()) return false;
  get_token();
  return true;
}

/* A default after "=" that a pack may not have: 1914, and its tokens are dropped. */
void drop_pack_default() {
  diag_at(ds_error, ec_param_pack_cannot_have_default, &curr_token.start);
  get_token();
  // Caching serves only to step over the default, so the tokens are freed without being scanned.
  token_cache dropped{};
  cache_template_default_tokens(&dropped);
  free_token_cache(&dropped);
}

// The default is cached and then replayed, so its tokens are still at hand if the type turns out
// to depend on a parameter. "class U = int" stores the type and releases the cache; "class U = T*"
// stores the type and keeps the tokens too.
void scan_type_param_default(template_decl_context* ctx, template_param_entry* entry) {
  get_token();
  token_cache cache{};
  cache_template_default_tokens(&cache);
  rescan_cached_tokens(&cache);
  type_entry* type = scan_cached_type_id();
  entry->default_value = type;
  entry->flags |= tpf_has_default;
  if (type_is_template_dependent_wide(type)) {
    entry->flags |= tpf_default_as_tokens;
    // The entry takes over the cache here, so only the other branch releases it.
    entry->default_tokens = {cache, ctx->current_list};
  } else {
    release_token_cache(&cache);
  }
}

template_param_entry* scan_type_template_param(template_decl_context* ctx, int32_t position) {
  get_token();
  bool pack = take_pack_ellipsis();
  id_locator locator;
  bool named = take_param_name(&locator);
  // The symbol is declared before the default is read, so the parameter's name is already in scope
  // there.
  symbol_entry* symbol = make_template_param_symbol(&locator, sk_type, !named);
  type_entry* type = alloc_type(tk_template_param);
  // Position and level are what identify the parameter: in "template <class T, class U>" U gets
  // position 2. template_param_position and template_param_level read both back from here.
  type->template_param.supplement->position = position;
  type->template_param.supplement->identity = ctx->level;
  if (pack) type->template_param.flags |= param_type_pack;
  type->header.name = named ? locator.identifier->spelling : nullptr;
  type->header.symbol = symbol;
  type->header.position = locator.position;
  type->size = 1;
  type->alignment = 1;
  // Symbol and entry both lead to this type: own_parameter_arg reaches it through the symbol,
  // template_param_level through the entry.
  symbol->value.type = type;
  template_param_entry* entry = make_template_param_entry(symbol);
  entry->entity = type;
  if (pack) mark_template_param_pack(symbol, entry, ctx);
  if (curr_token.code == tok_assign) {
    if (pack)
      drop_pack_default();
    else
      scan_type_param_default(ctx, entry);
  }
  return entry;
}

/* The declaration of a nontype parameter: its type (the error type after a message), whether it
   is a pack, and its name. */
type_entry* scan_nontype_param_declaration(bool* pack, id_locator* locator, bool* unnamed, bool* dependent) {
  decl_parse_state state;
  init_decl_parse_state(&state, curr_token.start);
  decl_positions positions;
  clear_decl_positions(&positions);
  decl_specifiers(dso_types_allowed | 0x100, &state, &positions);
  bool type_defined = state.specifier_flags & dsf_type_defined;
  if (type_defined) diag_at(ds_error, ec_type_definition_not_allowed, &state.start_position);
  *pack = take_pack_ellipsis();
  *locator = locator_template;
  declarator(dof_id_allowed | dof_abstract_allowed | dof_template_parameter, &state, nullptr, locator, nullptr,
             &positions);
  *unnamed = !locator->identifier;
  // Without a name, messages and the symbol fall back on the start of the declaration.
  if (*unnamed) locator->position = state.start_position;
  type_entry* type = type_defined ? cached_error_type() : state.declared_type;
  // The adjustment comes first, so the tests below judge the adjusted type.
  adjust_parameter_type(&type);
  // At most one of these messages is given. The error type stands in for a rejected one, so the
  // parameter still gets its symbol and its position, and later parameters keep their numbers.
  if (type_is_void(type)) {
    diag_at(ds_error, ec_void_template_parameter, &locator->position);
    type = cached_error_type();
  } else if (type_is_class(type)) {
    diag_at(ds_error, ec_template_parameter_has_class_type, &locator->position);
    type = cached_error_type();
  } else if (type_language.rvalue_references_enabled && type_is_rvalue_reference(type)) {
    diag_at(ds_error, ec_rvalue_ref_template_parameter, &locator->position);
    type = cached_error_type();
  } else if (type_is_floating(type)) {
    // Unlike the cases above, a floating type is reported but kept, so a default is still scanned
    // against it.
    diag_at(ds_error, ec_float_template_parameter, &locator->position);
  }
  *dependent = type_is_template_dependent_wide(type);
  // Dependence was judged on the final type, after any replacement. In "template <class T, T N>"
  // the declaration of N sets it.
  return type;
}

/* Whether the tokens name a template parameter in scope: of this header, an earlier one or an
   enclosing template. */
bool names_a_parameter(const token_cache& cache) {
  // The test goes by tokens, not by parsing: an identifier anywhere in the default counts if
  // lookup finds a parameter. A wrong yes only means that the tokens are kept.
  for (const cached_token* token = cache.first; token; token = token->next) {
    if (token->code != tok_identifier) continue;
    // Lookup works on a copy, so the cached token stays unchanged for a later replay.
    id_locator locator = token->payload.locator;
    symbol_entry* symbol = lookup_locator_in_scopes(&locator, 0);
    if (symbol && (symbol->flags_d & sfd_template_param)) return true;
  }
  return false;
}

/* A nontype parameter's default, as a constant of the parameter's type. One that names another
   parameter stands for an expression of the arguments: its tokens are kept, to be scanned for
   each argument list that takes it. */
void scan_nontype_param_default(template_decl_context* ctx, template_param_entry* entry, type_entry* type) {
  get_token();
  token_cache cache{};
  cache_template_default_tokens(&cache);
  entry->flags |= tpf_has_default;
  // The choice is made before the tokens are replayed. In "template <int A, int B = A + 1>" B's
  // tokens are kept and default_value stays null; with "int B = 4" the constant is made now.
  if (names_a_parameter(cache)) {
    entry->flags |= tpf_default_as_tokens;
    entry->default_tokens = {cache, ctx->current_list};
    return;
  }
  rescan_cached_tokens(&cache);
  entry->default_value = scan_template_argument_expression(type);
  // The check that the expression used up the whole default has to come while the cached tokens
  // are still being replayed, hence before the release.
  expect_end_of_cached_tokens();
  release_token_cache(&cache);
}

template_param_entry* scan_nontype_template_param(template_decl_context* ctx, int32_t position) {
  bool pack = false, unnamed = false, dependent = false;
  id_locator locator;
  type_entry* type = scan_nontype_param_declaration(&pack, &locator, &unnamed, &dependent);
  symbol_entry* symbol = make_template_param_symbol(&locator, sk_constant, unnamed);
  constant_entry* constant = alloc_constant(ck_template_param);
  set_template_param_constant_kind(constant, tpc_parameter);
  constant->type = type;
  constant->header.name = unnamed ? nullptr : locator.identifier->spelling;
  // Position and level are stored as integers in pointer-sized words, not as addresses.
  // template_param_position and template_param_level cast w1 and w2 back, so the two must not be
  // swapped.
  constant->template_param.w1 = reinterpret_cast<void*>(intptr_t(position));
  constant->template_param.w2 = reinterpret_cast<void*>(intptr_t(ctx->level));
  if (pack) constant->template_param.flags |= param_type_pack;
  symbol->value.constant = constant;
  template_param_entry* entry = make_template_param_entry(symbol);
  entry->entity = constant;
  if (pack) mark_template_param_pack(symbol, entry, ctx);
  entry->rescan_declaration = dependent;
  if (curr_token.code == tok_assign) {
    if (pack) {
      drop_pack_default();
    } else if (dependent && (ctx->nested || front_end_settings.parse_templates)) {
      not_built_yet("scan_nontype_template_param: defaults of parameters whose type depends on other parameters");
    } else if (!dependent) {
      scan_nontype_param_default(ctx, entry, type);
    } else {
      // In "template <class T, T N = 0>" the type to convert to is unknown until T has an
      // argument, so the default is cached unscanned. tpf_default_not_scanned tells this case from
      // a default of known type that merely names a parameter.
      get_token();
      cache_template_default_tokens(&entry->default_tokens.cache);
      entry->default_tokens.list = ctx->current_list;
      entry->flags |= tpf_has_default | tpf_default_not_scanned | tpf_default_as_tokens;
    }
  }
  return entry;
}

/* The parameter's own "template <...>" header, read in a nested context whose scopes are
   popped again; a missing header gives an empty list. */
template_param_list* scan_own_header(template_decl_context* ctx) {
  template_decl_context nested;
  init_nested_template_decl_context(&nested, ctx);
  scan_template_headers(&nested, true);
  // The inner scopes must be gone before the outer parameter is declared; otherwise its name would
  // land among the parameters of its own header and record_param_in_scope would find the wrong
  // record.
  for (int32_t i = 0; i < nested.pushed_param_scopes; ++i) pop_scope();
  // The caller reads the list's first entry without a null test, so a list is always returned.
  return nested.current_list ? nested.current_list : alloc_template_param_list();
}

bool own_param_named(const template_param_list* list, const identifier_entry* identifier) {
  // Identifiers are compared by address, which relies on equal names sharing one identifier entry.
  for (template_param_entry* param = list->first; param; param = param->next)
    if (param->symbol->identifier == identifier) return true;
  return false;
}

template_param_entry* scan_template_template_param(template_decl_context* ctx, int32_t position) {
  template_param_list* own_list = scan_own_header(ctx);
  // After the message "struct" is skipped like "class", so the name is still read. If neither
  // keyword is there, nothing is skipped and the current token is tried as "..." or a name.
  if (curr_token.code == tok_kw_struct) {
    diag_at(ds_error, ec_struct_not_allowed, &curr_token.start);
    get_token();
  } else if (curr_token.code == tok_kw_class) {
    get_token();
  } else {
    diag_at(ds_error, ec_exp_class, &curr_token.start);
  }
  bool pack = take_pack_ellipsis();
  id_locator locator;
  bool named = take_param_name(&locator);
  // A clash is only reported; the parameter is declared under that name all the same.
  if (named && own_param_named(own_list, locator.identifier))
    diag_at(ds_error, ec_template_template_param_same_name_as_templ_param, &locator.position);
  symbol_entry* symbol = make_template_param_symbol(&locator, sk_class_template, !named);
  template_symbol_supplement* supplement = symbol->value.template_info;
  supplement->class_flags |= tscf_template_template_param;
  supplement->class_kind = tk_class;
  supplement->canonical_symbol = symbol;
  supplement->param_list = own_list;
  // This concerns packs inside the own header: "template <class...> class C" sets the flag.
  // "template <class> class... C" sets il_entry->pack below instead, as C itself is the pack.
  for (template_param_entry* param = own_list->first; param; param = param->next)
    if (param_is_pack(param)) supplement->flags |= tsf_has_pack;
  template_entry* il_entry = alloc_template();
  il_entry->template_kind = itk_template_template_param;
  il_entry->supplement = supplement;
  il_entry->header.symbol = symbol;
  il_entry->header.name = named ? locator.identifier->spelling : nullptr;
  il_entry->header.position = locator.position;
  il_entry->param_position = position;
  il_entry->param_level = ctx->level;
  il_entry->pack = pack;
  // The entry's entity is the supplement, so level and position can be read back only through this
  // link.
  supplement->il_template = il_entry;
  template_param_entry* entry = make_template_param_entry(symbol);
  entry->entity = supplement;
  check_template_param_defaults(own_list->first, nullptr);
  if (pack) mark_template_param_pack(symbol, entry, ctx);
  if (curr_token.code == tok_assign) {
    if (pack)
      drop_pack_default();
    else
      not_built_yet("scan_template_name");
  }
  return entry;
}

/* Reads a token, keeping it in `ahead` so that it can be put back. */
void read_ahead(token_cache* ahead) {
  // The token must be cached first, since get_token replaces it.
  cache_curr_token(ahead);
  get_token();
}

/* Whether the tokens after the parameter's first one make it a type parameter: an optional
   "...", an optional name, then what may follow a parameter. */
bool simple_type_parameter_follows(token_cache* ahead) {
  if (curr_token.code == tok_ellipsis) {
    if (!variadic_templates_on()) return false;
    read_ahead(ahead);
  }
  if (curr_token.code == tok_identifier) read_ahead(ahead);
  // The end of the source counts as well, so a header cut off after "class T" is still read as a
  // type parameter.
  uint16_t code = curr_token.code;
  return code == tok_comma || code == tok_greater || code == tok_assign || code == tok_end_of_source;
}

void append_param(template_param_list* list, template_param_entry* entry) {
  template_param_entry** link = &list->first;
  while (*link) link = &(*link)->next;
  *link = entry;
}

}  // namespace

uint8_t classify_template_param() {
  uint16_t first = curr_token.code;
  if (first == tok_kw_template) return sk_class_template;
  // Whatever starts with another token goes to the nontype scanner, even if it cannot begin a
  // declaration.
  if (first != tok_kw_class && first != tok_kw_typename) return sk_constant;
  token_cache ahead{};
  read_ahead(&ahead);
  // "class T = int" gives a type parameter, as "=" follows the name. "typename T::type N" gives a
  // nontype one, as "::" does.
  bool type_parameter = simple_type_parameter_follows(&ahead);
  // The token that ended the peek must go back too. For "class T," the cache holds "class" and
  // "T", the comma is added, and after reinsertion get_token makes "class" current again.
  cache_curr_token(&ahead);
  insert_tokens_in_front_of_input(&ahead);
  get_token();
  return type_parameter ? sk_type : sk_constant;
}

bool check_param_name_conflict(const id_locator* locator, bool template_template, const template_param_list* list) {
  // A null list gives no conflict and no message.
  if (!list || !own_param_named(list, locator->identifier)) return false;
  diag_at(ds_error,
          template_template ? ec_template_template_param_same_name_as_templ_param
                            : ec_class_template_same_name_as_templ_param,
          &locator->position);
  return true;
}

void push_template_param_scope(template_decl_context* ctx, template_param_list* list) {
  instantiation_record* record = alloc_instantiation_record();
  push_template_declaration_scope(record, false);
  // An instantiation scope of the list takes the number, so that the parameters are found in it.
  record->template_scope_number = scope_stack[scope_depth].number;
  // The scope keeps a pointer to the context, so the context must live until the scope is popped.
  // scan_own_header, whose context is local, pops before it returns.
  scope_stack[scope_depth].template_word = ctx;
  // This replaces the -1 that marks a list whose scope has not been pushed.
  list->level = ctx->level;
}

void scan_template_param_list(template_decl_context* ctx) {
  template_param_list* list = ctx->current_list;
  stop_token_set& stops = curr_stop_tokens();
  // Error recovery inside a parameter may stop at these tokens. They are counts, so every
  // increment needs its decrement on each way out; both exits of the loop lead to the matching one
  // below.
  for (uint16_t code : {tok_semicolon, tok_lbrace, tok_greater}) ++stops.counts[code];
  for (int32_t position = 1;; ++position) {
    // Reached with an empty list or after a trailing comma, as in "template <class T, >". The
    // comma count is not yet raised here, so the break leaves nothing to undo.
    if (curr_token.code == tok_greater || curr_token.code == tok_end_of_source) {
      diag_at(ds_error, ec_missing_template_param, &curr_token.start);
      break;
    }
    // A comma is a stop token only while one parameter is being read.
    ++stops.counts[tok_comma];
    template_param_entry* entry = nullptr;
    switch (classify_template_param()) {
      case sk_type: entry = scan_type_template_param(ctx, position); break;
      case sk_class_template: entry = scan_template_template_param(ctx, position); break;
      default: entry = scan_nontype_template_param(ctx, position); break;
    }
    // The record gets the parameter only after its default has been handled, although its name was
    // declared earlier.
    record_param_in_scope(entry->symbol);
    append_param(list, entry);
    --stops.counts[tok_comma];
    if (curr_token.code != tok_comma && curr_token.code != tok_greater) {
      diag_at(ds_error, ec_exp_comma_or_gt, &curr_token.start);
      // The comma count was just lowered, so it is raised again for the skip. Stopping at a comma
      // lets the loop go on with the next parameter; any other stop token ends it.
      ++stops.counts[tok_comma];
      skip_to_current_stop_tokens();
      --stops.counts[tok_comma];
    }
    if (curr_token.code != tok_comma) break;
    get_token();
  }
  for (uint16_t code : {tok_semicolon, tok_lbrace, tok_greater}) --stops.counts[code];
  // If recovery stopped at ";" or "{", that token is left for the caller.
  consume_token_if(tok_greater);
}
