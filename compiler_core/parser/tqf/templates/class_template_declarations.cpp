#include "compiler_core/parser/tqf/templates/class_template_declarations.h"

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/class_decl/friendship.h"
#include "compiler_core/parser/tqf/decl_specifiers/cplusplus_tag_names.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/templates/class_template_ids.h"
#include "compiler_core/parser/tqf/templates/class_template_instances.h"
#include "compiler_core/parser/tqf/templates/param_list_comparison.h"
#include "compiler_core/parser/tqf/templates/partial_specializations.h"
#include "compiler_core/parser/tqf/templates/template_decl_checks.h"
#include "compiler_core/parser/tqf/templates/template_headers.h"
#include "compiler_core/parser/tqf/templates/template_param_scan.h"
#include "compiler_core/parser/tqf/templates/token_hash.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_traversal.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* The name-linkage code of a namespace member in the template's class flag bits 2-3: its
   instances have external linkage. */
constexpr uint8_t namespace_template_linkage = 2 << 2;

struct class_template_head {
  uint8_t class_kind;
  id_locator locator;
  bool definition;
  bool friend_in_class;
  bool template_id;
  /* `S::D`: a member template of the class S, defined outside it. */
  bool qualified;
  /* The class a template-id names (null after an error in its list): the declaration is a
     partial specialization of its template. */
  symbol_entry* specialized;
};

/* "typedef" (935) and the storage-class and cv specifiers (1014 each) a class template may not
   carry, and "friend", up to the class key. */
void skip_specifiers_before_class_key(template_decl_context* ctx, class_template_head* head) {
  for (;;) {
    if (curr_token.code == tok_kw_friend) {
      // The prescan keeps "friend" only inside a class.
      if (ctx->friend_seen) {
        head->friend_in_class = true;
      } else {
        diag_at(ds_error, ec_bad_specifier_outside_class_decl, &curr_token.start);
        ctx->error_seen = true;
      }
    } else if (curr_token.code == tok_kw_typedef) {
      diag_at(ds_error, ec_typedef_not_allowed, &curr_token.start);
    } else if (is_specifier_before_class_template(curr_token.code)) {
      diag_at(ds_error, ec_bad_class_template_decl, &curr_token.start);
    } else {
      return;
    }
    get_token();
  }
}

uint8_t scan_class_key() {
  uint8_t kind;
  switch (curr_token.code) {
    case tok_kw_class: kind = tk_class; break;
    case tok_kw_struct: kind = tk_struct; break;
    case tok_kw_union: kind = tk_union; break;
    default: diag_internal_error("class_template_declaration: unexpected class key");
  }
  get_token();
  return kind;
}

/* A plain identifier, or a class template's name with its arguments; a missing name is 40
   and leaves an erroneous locator. */
void scan_class_template_name(class_template_head* head) {
  if (curr_token.code == tok_colon_colon) not_built_yet("class_template_declaration: qualified names");
  if (curr_token.code == tok_identifier && peek_next_token_code() == tok_colon_colon) {
    head->qualified = true;
    if (!figis(fgf_being_declared, nullptr)) {
      head->locator = locator_template;
      head->locator.position = curr_token.start;
      head->locator.state_flags |= lsf_erroneous;
      return;
    }
    head->locator = curr_token.locator;
    head->locator.position = curr_token.start;
    get_token();
    if (curr_token.code == tok_less) not_built_yet("class_template_declaration: qualified template-ids");
    return;
  }
  if (curr_token.code == tok_identifier && peek_next_token_code() == tok_less) {
    if (!names_class_template(&curr_token.locator))
      not_built_yet("class_template_declaration: a template-id of no class template");
    head->locator = curr_token.locator;
    head->locator.position = curr_token.start;
    head->template_id = true;
    head->specialized = scan_specialized_class_template_id(&head->locator);
    if (!head->specialized) head->locator.state_flags |= lsf_erroneous;
  } else {
    head->locator = scan_declared_template_name();
  }
  if (curr_token.code == tok_colon_colon) not_built_yet("class_template_declaration: qualified names");
}

/* Whether the class the declaration stands in lies in a function (a friend's template scope
   is the namespace around, so the walk starts at the innermost scope). */
bool declared_in_local_class() {
  for (int32_t depth = scope_depth; depth >= 0; --depth) {
    uint8_t kind = scope_stack[depth].kind;
    if (kind == sk_block || kind == sk_function_body) return true;
    // An instance made inside a function is no local class.
    if (kind == sk_instantiation_boundary) return false;
  }
  return false;
}

class_template_head scan_class_template_head(template_decl_context* ctx) {
  class_template_head head{};
  skip_specifiers_before_class_key(ctx, &head);
  head.class_kind = scan_class_key();
  scan_class_template_name(&head);
  head.definition = curr_token.code == tok_colon || curr_token.code == tok_lbrace;
  if (head.friend_in_class && !head.template_id) {
    // A refused friend template is read past and recorded nowhere.
    if (head.definition) {
      diag_at(ds_error, ec_template_friend_definition_not_allowed, &head.locator.position);
      ctx->error_seen = true;
    } else if (declared_in_local_class()) {
      diag_at(ds_error, ec_friend_template_in_local_class, &head.locator.position);
      ctx->error_seen = true;
    }
  }
  return head;
}

bool is_union_kind(uint8_t kind) { return kind == tk_union; }

/* A redeclaration of a class template found in the declaration's scope: false when it is
   dropped. */
bool check_class_template_redeclaration(template_decl_context* ctx, const class_template_head& head,
                                        symbol_entry* templ) {
  template_symbol_supplement* supplement = templ->value.template_info;
  if (is_union_kind(head.class_kind) != is_union_kind(supplement->class_kind)) {
    diag_with_symbol_at(ds_error, ec_not_compatible_with_previous_decl, &head.locator.position, templ);
    ctx->error_seen = true;
    return false;
  }
  if (head.definition && supplement->definition_tokens) {
    diag_with_symbol_and_position_at(ds_error, ec_already_defined, &head.locator.position, templ, &templ->position);
    ctx->error_seen = true;
    return false;
  }
  if (!merge_template_param_list_defaults(ctx->current_list->first, templ, &head.locator.position, true, false, false,
                                          ds_error))
    ctx->error_seen = true;
  return true;
}

/* The class that stands for the template itself: its argument list names the template's own
   parameters, so it depends on them. A partial specialization's class takes the arguments it
   was written with, and its parameters as the list it is instantiated under. */
void make_class_template_prototype(template_symbol_supplement* supplement, symbol_entry* templ,
                                   template_decl_context* ctx, symbol_entry* specialized) {
  symbol_entry* prototype = make_template_class_symbol(templ);
  type_entry* type = alloc_type(supplement->class_kind);
  type->class_type.class_flags[1] |= cf2_template_instance | cf2_dependent;
  template_arg_entry* own = template_params_to_arg_list(ctx->current_list->first);
  if (specialized) {
    type->class_type.supplement->template_args =
        copy_template_arg_list(specialized->value.type->class_type.supplement->template_args);
    type->class_type.supplement->partial_specialization_args = own;
  } else {
    type->class_type.supplement->template_args = own;
  }
  prototype->value.type = type;
  prototype->word2.class_info->template_information = supplement;
  type->header.symbol = prototype;
  type->header.name = prototype->identifier->spelling;
  type->header.position = prototype->position;
  set_entry_membership_from_symbol(&type->header, prototype);
  set_linkage_from_template(type, supplement);
  supplement->prototype_symbol = prototype;
}

/* The member template of the qualifier's class that `S::D` names, or null after a message. */
symbol_entry* qualified_member_template(const class_template_head& head) {
  id_locator locator = head.locator;
  auto* owner = static_cast<type_entry*>(locator.qualifier);
  if (!(locator.state_flags & lsf_class_qualified) || !owner) {
    diag_at(ds_error, ec_exp_declaration, &locator.position);
    return nullptr;
  }
  if (instance_of_class(owner))
    not_built_yet("class_template_declaration: member templates of class templates defined outside");
  symbol_entry* found = generalized_identifier_lookup.lookup_name(&locator, owner, true);
  if (found) found = unwrapped_symbol(found);
  if (!found || found->kind != sk_class_template || found->parent != f_skip_typerefs(owner)) {
    report_name_not_in_qualifier(head.locator);
    return nullptr;
  }
  return found;
}

symbol_entry* declare_class_template(template_decl_context* ctx, const class_template_head& head) {
  id_locator locator = head.locator;
  symbol_entry* templ = declare_symbol_from_locator(sk_class_template, &locator, ctx->template_scope_depth, false);
  template_symbol_supplement* supplement = templ->value.template_info;
  uint8_t class_flags = uint8_t((supplement->class_flags & ~tscf_linkage_bits) | namespace_template_linkage);
  const scope_stack_entry& scope = scope_stack[ctx->template_scope_depth];
  if (scope.kind == sk_class) {
    // A member template: its instances are members of the class, with the access it was
    // declared under.
    set_class_membership(templ, &ctx->il_template->header, scope.assoc_type);
    uint8_t access = static_cast<const class_def_state*>(scope.class_decl_word)->access;
    set_member_access(ctx->il_template->header, access);
    class_flags = uint8_t((class_flags & ~tscf_access_bits) | (access << 5));
  } else {
    // Qualified names find it through its namespace.
    set_namespace_membership(templ, &ctx->il_template->header, scope.assoc_namespace);
  }
  supplement->class_kind = head.class_kind;
  supplement->class_flags = class_flags;
  supplement->declaration_token = ctx->declaration_token;
  return templ;
}

/* The specialization the head declares, a new one or one declared before, or null after 865,
   840, 834 or 469. */
symbol_entry* find_or_declare_partial_specialization(template_decl_context* ctx, const class_template_head& head,
                                                     bool* is_new) {
  *is_new = false;
  const source_position* position = &head.locator.position;
  symbol_entry* templ = head.specialized->word2.class_info->template_class;
  template_symbol_supplement* named = templ->value.template_info;
  if (head.friend_in_class) {
    diag_at(ds_error, ec_friend_partial_specialization, position);
    return nullptr;
  }
  if (named->primary_template) return check_class_template_redeclaration(ctx, head, templ) ? templ : nullptr;
  if (head.specialized == named->prototype_symbol) {
    diag_at(ds_error, ec_partial_spec_is_primary_template, position);
    return nullptr;
  }
  if (!(head.specialized->value.type->class_type.class_flags[1] & cf2_dependent)) {
    diag_with_symbol_at(ds_error, ec_bad_partial_specialization, position, head.specialized);
    return nullptr;
  }
  if (is_union_kind(head.class_kind) != is_union_kind(named->class_kind)) {
    const char* key = is_union_kind(head.class_kind) ? "union" : head.class_kind == tk_class ? "class" : "struct";
    diag_with_string_and_symbol_at(ds_error, ec_tag_kind_incompatible_with_declaration, position, key, templ);
    return nullptr;
  }
  symbol_entry* specialization = make_symbol(sk_class_template, head.locator.identifier, head.locator.position);
  specialization->scope_number = templ->scope_number;
  // A member template's specializations are members of its class.
  if (templ->flags_a & sfa_class_member) {
    set_class_membership(specialization, &ctx->il_template->header, static_cast<type_entry*>(templ->parent));
    set_member_access(ctx->il_template->header, uint8_t((named->class_flags & tscf_access_bits) >> 5));
  } else {
    set_namespace_membership(specialization, &ctx->il_template->header,
                             scope_stack[ctx->template_scope_depth].assoc_namespace);
  }
  // Messages about the new template name it before the driver does.
  ctx->il_template->header.name = specialization->identifier->spelling;
  ctx->il_template->header.position = specialization->position;
  template_symbol_supplement* supplement = specialization->value.template_info;
  supplement->primary_template = templ;
  supplement->class_kind = head.class_kind;
  supplement->class_flags =
      uint8_t((supplement->class_flags & ~(tscf_linkage_bits | tscf_access_bits)) |
              (named->class_flags & (tscf_linkage_bits | tscf_access_bits)));
  supplement->declaration_token = ctx->declaration_token;
  // Kept in declaration order: the first of two unordered matches is the one used.
  symbol_entry** link = &named->specializations;
  while (*link) link = &(*link)->next;
  *link = specialization;
  check_template_param_defaults(ctx->current_list->first, specialization);
  *is_new = true;
  return specialization;
}

/* From ":" or "{" through the closing "}", with an end marker. */
token_cache* cache_class_definition_tokens(template_decl_context* ctx) {
  auto cache = static_cast<token_cache*>(alloc_in_region(0, sizeof(token_cache)));
  *cache = {};
  cache_template_declaration_tokens(cache, &ctx->declaration_position);
  return cache;
}

/* A dropped definition is still read as one unit. */
void skip_class_definition(template_decl_context* ctx) {
  token_cache skipped{};
  cache_template_declaration_tokens(&skipped, &ctx->declaration_position);
  release_token_cache(&skipped);
}

}  // namespace

symbol_entry* class_template_declaration(template_decl_context* ctx, bool* defines_existing) {
  *defines_existing = false;
  class_template_head head = scan_class_template_head(ctx);
  // A friend class template belongs to the namespace around its class, in an instance too.
  if (head.friend_in_class && !head.template_id && ctx->template_scope_depth != -1)
    ctx->template_scope_depth = namespace_level_scope(ctx->template_scope_depth);
  symbol_entry* templ = nullptr;
  bool usable = !(head.locator.state_flags & lsf_erroneous) && !ctx->error_seen;
  if (usable && ctx->headers > 1) {
    diag_at(ds_error, ec_multiple_template_decls_not_allowed, &ctx->declaration_position);
    ctx->error_seen = true;
    usable = false;
  }
  if (usable && check_param_name_conflict(&head.locator, false, ctx->current_list)) {
    ctx->error_seen = true;
    usable = false;
  }
  bool new_specialization = false;
  if (usable && head.template_id) {
    templ = find_or_declare_partial_specialization(ctx, head, &new_specialization);
    if (!templ) ctx->error_seen = true;
    *defines_existing = templ && head.definition && !new_specialization;
  } else if (usable && head.qualified) {
    symbol_entry* found = qualified_member_template(head);
    if (found && check_class_template_redeclaration(ctx, head, found)) templ = found;
    if (!templ) ctx->error_seen = true;
    *defines_existing = templ && head.definition;
  } else if (usable) {
    symbol_entry* found = lookup_in_declaration_scope(ctx, &head.locator);
    if (found && found->kind == sk_class_template) {
      if (check_class_template_redeclaration(ctx, head, found)) templ = found;
      *defines_existing = templ && head.definition;
    } else if (found && (found->kind == sk_class_or_struct || found->kind == sk_union)) {
      diag_with_symbol_at(ds_error, ec_sym_not_a_class_template, &head.locator.position, found);
      ctx->error_seen = true;
    } else {
      templ = declare_class_template(ctx, head);
    }
  }
  if (!templ) {
    if (head.definition) skip_class_definition(ctx);
    return nullptr;
  }
  // The declaration's own scope is the class whose body the friend declaration stands in.
  if (head.friend_in_class && !head.template_id) {
    type_entry* befriending = class_of_scope(ctx->il_scope_value);
    if (!befriending) diag_internal_error("class_template_declaration: a friend outside a class");
    add_friend_class_template(befriending, templ);
  }
  template_symbol_supplement* supplement = templ->value.template_info;
  if (ctx->pack_parameter) supplement->flags |= tsf_has_pack;
  attach_template_entry_to_symbol(templ, supplement, ctx);
  if (!supplement->prototype_symbol)
    make_class_template_prototype(supplement, templ, ctx, new_specialization ? head.specialized : nullptr);
  if (head.definition) {
    supplement->class_kind = head.class_kind;
    supplement->definition_tokens = cache_class_definition_tokens(ctx);
    // The first declaration's entry is the one that knows where the definition is.
    supplement->il_template->definition = ctx->il_template;
    compute_template_tokens_hash(supplement, supplement->definition_tokens->first);
  }
  if (head.definition || !supplement->param_list) supplement->param_list = ctx->current_list;
  if (new_specialization) {
    check_partial_specialization_args(ctx, templ);
    check_partial_spec_against_instances(templ);
  }
  return templ;
}

symbol_entry* lookup_in_declaration_scope(template_decl_context* ctx, id_locator* locator) {
  int32_t saved_depth = decl_scope_depth;
  decl_scope_depth = ctx->template_scope_depth;
  symbol_entry* found = curr_scope_id_lookup(locator, 0);
  decl_scope_depth = saved_depth;
  return found;
}
