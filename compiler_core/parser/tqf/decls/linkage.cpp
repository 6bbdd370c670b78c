/* The linkage decision shared by variable and routine declarations. A name declared static has
   internal linkage; an extern (or, for routines, an unspecified) redeclaration inherits the
   internal linkage of an earlier declaration it can see; block-scope names have none unless
   declared extern. */
#include "compiler_core/parser/tqf/decls/linkage.h"

#include "compiler_core/parser/tqf/decls/prior_declarations.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* Symbol flag of a found symbol that no declaration may carry here. */
constexpr uint8_t sfb_member_only = 0x10;
/* A namespace scope entry marked for the linkage of its members (flags[7]). */
constexpr uint8_t sf7_marked_namespace = 0x10;

// The result is one of the language_linkage_code values; llc_unset means the scope records no
// language linkage.
uint8_t scope_language_linkage(int32_t depth) { return (scope_stack[depth].flags[4] & sf4_language_linkage) >> 4; }
bool scope_has_explicit_linkage(int32_t depth) { return scope_stack[depth].flags[4] & sf4_in_linkage_block; }

bool is_routine_declaration(const linkage_info* info) { return info->routine_info != nullptr; }


/* The type through typedefs and array element types is const. */
bool const_object_type(type_entry* type) {
  // Each pass tests the qualifiers before stepping through typedefs and one array level. For
  // `const int a[2][3]` const is found at the latest on the element type, after two levels; for
  // `const int *p` the walk ends at the pointer with false, because only what it points to is
  // const.
  for (;;) {
    if (cumulative_type_qualifiers(type, false).qualifiers & tq_const) return true;
    type = f_skip_typerefs(type);
    if (type->kind != tk_array) return false;
    type = type->array.element_type;
  }
}

// Expects an unwrapped symbol. A type or other entity of the same name gives false, so it has no
// influence on the linkage.
bool same_sort(const linkage_info* info, const symbol_entry* prior) {
  switch (prior->kind) {
  case sk_variable:
    return !is_routine_declaration(info);
  case sk_routine:
  case sk_member_function:
  case sk_function_template:
  case sk_overloaded_function:
    return is_routine_declaration(info);
  default:
    return false;
  }
}

// Judges by the declaration alone. id_linkage calls this first and lets inherit_prior_linkage
// correct the result once an earlier declaration is known.
void estimate_linkage(linkage_info* info, int32_t declarative_depth) {
  if (info->scope_depth != namespace_scope_depth && !info->block_extern && !info->local_class_member) {
    info->linkage = lkk_none;
    return;
  }
  if (info->storage_class == dsc_static) {
    info->linkage = lkk_internal;
    return;
  }
  // In C++ `const int n = 1;` at namespace scope is internal without saying static. An explicit
  // storage class rules this out, and so does a C linkage specification standing directly before
  // the declaration. The reason is noted in internal_by_const because an earlier declaration can
  // still overturn it.
  if (cplusplus_mode() && !is_routine_declaration(info) && declarative_depth == namespace_scope_depth &&
      info->storage_class == dsc_none && !(info->c_linkage_scope && info->direct_linkage_spec) &&
      const_object_type(info->type)) {
    info->linkage = lkk_internal;
    info->internal_by_const = true;
    return;
  }
  info->linkage = lkk_external;
}

/* An earlier declaration that the linkage follows: an extern redeclaration of a name that has
   internal linkage keeps it. */
void inherit_prior_linkage(linkage_info* info, symbol_entry* prior) {
  if (prior->kind == sk_function_template || prior->kind == sk_overloaded_function)
    not_built_yet("id_linkage: function templates and overload sets");
  if (prior->kind != sk_variable && prior->kind != sk_routine && prior->kind != sk_member_function)
    assertion_failed("id_linkage:", "bad kind for prior_decl");
  // Internal linkage that came only from const yields to an earlier declaration that is not
  // static: after `extern const int n;`, the definition `const int n = 5;` becomes external.
  if (info->internal_by_const) {
    if (storage_kind_of_symbol(prior) != dsc_static) info->linkage = lkk_external;
    return;
  }
  // An unspecified storage class counts for routines only. After `static int f();`, a plain `int
  // f();` stays internal, while a plain `int v;` after `static int v;` keeps the external
  // estimate.
  bool applies = info->storage_class == dsc_extern || (info->storage_class == dsc_none && is_routine_declaration(info));
  if (applies && prior_decl_in_linkage_scope(info) && storage_kind_of_symbol(prior) == dsc_static)
    info->linkage = lkk_internal;
}

}  // namespace

uint8_t entity_language_linkage(const source_corresp* entity) { return (entity->flags_a & header_linkage_bits) >> 4; }

// Only the two linkage bits change; the other flags in the byte survive, and a code above 3 is cut
// to its low two bits.
void set_entity_language_linkage(source_corresp* entity, uint8_t code) {
  entity->flags_a = uint8_t((entity->flags_a & ~header_linkage_bits) | ((code & 3) << 4));
}

bool inside_function_body() { return function_scope_depth != -1; }

// The type must be a routine once typedefs are skipped, as the routine member is read without
// testing the kind.
routine_supplement* routine_type_supplement(type_entry* type) { return f_skip_typerefs(type)->routine.supplement; }

// A symbol with no IL entry yet reports dsc_none and so never counts as static. Templates and
// overload sets end in the assertion, so callers must sort them out first.
uint8_t storage_kind_of_symbol(const symbol_entry* symbol) {
  if (symbol->kind == sk_variable || symbol->kind == sk_static_data_member)
    return symbol->value.variable ? symbol->value.variable->storage_kind : uint8_t(dsc_none);
  if (symbol->kind == sk_routine || symbol->kind == sk_member_function)
    return symbol->value.routine ? symbol->value.routine->storage_kind : uint8_t(dsc_none);
  assertion_failed("storage_kind_of_symbol:", "not a variable or routine");
}

void init_linkage_info(linkage_info* info) {
  *info = linkage_info{};
  // Depth 0 is a real scope, so -1 stands for "not chosen yet".
  info->scope_depth = -1;
  info->storage_class = dsc_none;
}

// The record must be initialized, with routine_info and storage_class filled in, before this call:
// block_extern is derived from them, and the flags of this first part are only ever set here, not
// cleared.
void prepare_linkage_info(linkage_info* info, int32_t d) {
  if (scope_stack[d].kind == sk_class) {
    if (!cplusplus_mode()) assertion_failed("prepare_linkage_info:", "class scope in C");
    info->class_member = true;
  }
  if (inside_function_body() && (is_routine_declaration(info) || info->storage_class == dsc_extern))
    info->block_extern = true;
  // Needs class_member and block_extern, so it follows both tests above.
  choose_linkage_scope(info, d);
  if (!cplusplus_mode()) return;
  // For a class member, scope_depth now names a scope around the class. If that is a block or
  // function body the class is local, and its members are judged against the namespace instead of
  // getting no linkage as block names do.
  if (info->class_member && info->scope_depth != namespace_scope_depth) {
    uint8_t kind = scope_stack[info->scope_depth].kind;
    info->local_class_member = kind == sk_block || kind == sk_function_body;
  }
  int32_t linkage_depth = info->block_extern || info->local_class_member ? namespace_scope_depth : info->scope_depth;
  info->marked_namespace = scope_stack[linkage_depth].flags[7] & sf7_marked_namespace;
  info->c_linkage_scope = scope_language_linkage(decl_scope_depth) == llc_c;
}

void choose_linkage_scope(linkage_info* info, int32_t d) {
  if (!cplusplus_mode()) {
    info->scope_depth = d;
    if (!info->block_extern) return;
    // With block_extern set, old C moves an extern name or a routine to file scope; the other C
    // dialects move only a static routine. At depth 3, `extern int x;` therefore goes to depth 0
    // in old C and stays at 3 otherwise.
    bool to_file_scope = language_dialect == ld_old_c
                             ? info->storage_class == dsc_extern || is_routine_declaration(info)
                             : is_routine_declaration(info) && info->storage_class == dsc_static;
    if (to_file_scope) info->scope_depth = 0;
    return;
  }
  info->scope_depth = d;
  if (!info->class_member) return;
  // Climbs out of nested classes to the first scope that is not a class. With classes at depths 4
  // and 3 inside a block at depth 2, the steps are 4, 3, 2 and the block is chosen.
  for (int32_t depth = d; depth > 0;) {
    uint8_t kind = scope_stack[depth].kind;
    if (kind != sk_class && kind != sk_class_reactivation) {
      info->scope_depth = depth;
      return;
    }
    // Template scopes are tested from the class inside them, before stepping out, so that a
    // template declaration's own scope is not taken for the scope of the name.
    scope_stack_entry& outer = scope_stack[depth - 1];
    if (outer.kind == sk_template_declaration) {
      info->scope_depth = namespace_scope_depth;
      return;
    }
    if (outer.kind == sk_template_instantiation) {
      info->scope_depth = (outer.flags[6] & 0x02) ? depth - 1 : namespace_scope_depth;
      return;
    }
    depth = depth - 1;
    info->scope_depth = depth;
  }
}

int32_t gnu_block_extern_namespace_depth() {
  if (!type_language.gnu_cplusplus_mode || namespace_scope_depth == 0) return namespace_scope_depth;
  int32_t candidate = namespace_scope_depth;
  // Steps from a namespace extension to the namespace around it, and stops at an entry that is not
  // an extension, one with the 0x80 bit, or file scope.
  while (candidate > 0 && scope_stack[candidate].kind == sk_namespace_extension &&
         !(scope_stack[candidate].flags[4] & 0x80))
    candidate = scope_stack[candidate - 1].namespace_scope_depth_here;
  return candidate;
}

// Changes the global namespace_scope_depth, so the result must go to restore_namespace_depth. A
// saved depth is above 0 here and cannot be mistaken for -1.
int32_t use_block_extern_namespace_depth(const linkage_info* info) {
  if (!type_language.gnu_cplusplus_mode || !info->block_extern || namespace_scope_depth == 0) return -1;
  int32_t saved = namespace_scope_depth;
  namespace_scope_depth = gnu_block_extern_namespace_depth();
  return saved;
}

void restore_namespace_depth(int32_t saved) {
  if (saved >= 0) namespace_scope_depth = saved;
}

bool prior_decl_in_linkage_scope(const linkage_info* info) {
  symbol_entry* prior = info->prior_decl ? info->prior_decl : info->outer_symbol;
  if (!prior) return false;
  prior = unwrapped_symbol(prior);
  int32_t namespace_number = scope_stack[namespace_scope_depth].number;
  // With the namespace numbered 5, a declaration from scope 5 counts and one from scope 3 does
  // not. One from scope 8 counts unless it is a local variable, which has no linkage to pass on.
  if (prior->scope_number == namespace_number) return true;
  if (prior->scope_number < namespace_number) return false;
  if (prior->kind == sk_variable && prior->value.variable && (prior->value.variable->header.flags_a & scfa_local))
    return false;
  return true;
}

// Runs after prepare_linkage_info, whose scope depth and flags the estimate reads. It also
// replaces storage_class, so the class as written is gone afterwards.
void id_linkage(linkage_info* info) {
  if (info->storage_class == dsc_typedef) assertion_failed("id_linkage:", "typedef storage class");
  id_locator* locator = info->locator;
  if (locator->specific_symbol && (locator->specific_symbol->flags_b & sfb_member_only))
    assertion_failed("id_linkage:", "found symbol is a member");
  info->linkage = lkk_none;
  // A variable in a function body without extern has no linkage even when static: there `static
  // int n;` only sets its lifetime.
  bool no_linkage = (locator->state_flags & lsf_erroneous) ||
                    (!is_routine_declaration(info) && inside_function_body() && info->storage_class != dsc_extern) ||
                    scope_stack[decl_scope_depth].kind == sk_prototype;
  if (!no_linkage) {
    estimate_linkage(info, decl_scope_depth);
    find_prior_decl(info);
    symbol_entry* prior = info->prior_decl;
    // Without a direct earlier declaration, the outer symbol stands in if it is of a kind that can
    // have linkage.
    if (!prior && info->outer_symbol) {
      uint8_t kind = unwrapped_symbol(info->outer_symbol)->kind;
      if (kind == sk_variable || kind == sk_routine || kind == sk_function_template || kind == sk_overloaded_function)
        prior = info->outer_symbol;
    }
    if (prior) prior = unwrapped_symbol(prior);
    if (prior && same_sort(info, prior) && info->linkage != lkk_none) {
      if (cplusplus_mode() && prior->kind != sk_variable && prior->value.routine && prior->value.routine->templ)
        not_built_yet("id_linkage: redeclared function template instances");
      inherit_prior_linkage(info, prior);
    }
  }
  if (info->linkage == lkk_none) {
    // A name without linkage cannot redeclare an entity of another scope, so the link found above
    // is dropped.
    info->prior_decl = nullptr;
    return;
  }
  // The storage class now follows from the linkage: `int f();` becomes dsc_extern, the definition
  // `int f() {}` dsc_none, and a namespace-scope const object dsc_static.
  if (info->linkage == lkk_internal) info->storage_class = dsc_static;
  else info->storage_class = info->is_definition ? dsc_none : dsc_extern;
  compute_language_linkage(info);
}

void compute_language_linkage(linkage_info* info) {
  info->explicit_language_linkage = false;
  if (info->linkage == lkk_none) return;
  if (info->linkage == lkk_internal) {
    info->language_linkage = llc_internal;
  } else if (!cplusplus_mode()) {
    info->language_linkage = llc_c;
  } else if ((info->routine_info && (info->routine_info->flags & fif_main)) || info->template_routine) {
    // main and template routines stay C++ even inside an `extern "C"` block, which is why this
    // test precedes the scope's.
    info->language_linkage = llc_cplusplus;
  } else {
    symbol_entry* earlier = info->prior_decl ? info->prior_decl : info->outer_symbol;
    if (earlier) earlier = unwrapped_symbol(earlier);
    bool gnu_block_extern_exception = type_language.gnu_cplusplus_mode && info->block_extern && info->outer_symbol &&
                                      !info->direct_linkage_spec;
    // An enclosing linkage block outranks an earlier declaration. The exception is a GNU
    // block-scope extern that sees an outer symbol, unless the specification stands directly on
    // it.
    if (scope_has_explicit_linkage(scope_depth) && !gnu_block_extern_exception) {
      info->language_linkage = scope_language_linkage(scope_depth);
      info->explicit_language_linkage = true;
    } else if (earlier && same_sort(info, earlier) &&
               (earlier->kind == sk_variable || earlier->kind == sk_routine) && il_entry_for_symbol(earlier)) {
      // Outside a linkage block a redeclaration keeps what came before: after `extern "C" { void
      // f(); }`, a plain `void f() {}` is still C.
      info->language_linkage = entity_language_linkage(static_cast<source_corresp*>(il_entry_for_symbol(earlier)));
    } else {
      info->language_linkage = scope_language_linkage(scope_depth);
    }
  }
  // The code goes into bits 4-5 of the routine type, 0x20 for C++ and 0x30 for C. Internal linkage
  // is below llc_cplusplus and leaves the type as it was.
  if (type_is_routine(info->type) && info->language_linkage >= llc_cplusplus) {
    routine_supplement* supplement = routine_type_supplement(info->type);
    supplement->routine_flags2 = uint8_t((supplement->routine_flags2 & ~0x30) | (info->language_linkage << 4));
  }
}
