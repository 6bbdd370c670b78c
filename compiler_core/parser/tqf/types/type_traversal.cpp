/* The two type walkers. `traverse_type_tree` visits a type and its components depth first and
   stops at the first component the visitor accepts; `traverse_and_modify_type_tree` rebuilds
   the type around the components the rewriter replaces and shares everything else. */
#include "compiler_core/parser/tqf/types/type_traversal.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

type_walk_state type_walk = {};

namespace {

/* The parameter flags a rebuilt routine type keeps, and the one that says the parameter has a
   default argument. */
constexpr uint8_t kept_param_flags = 0x10 | 0x20 | 0x40;
constexpr uint8_t param_has_default = 0x10;
constexpr uint8_t param_deduced_template_param = 0x01;
constexpr uint8_t param_uses_template_param = 0x02;

bool is_class_template_instance(const type_entry* class_type) {
  symbol_entry* symbol = class_type->header.symbol;
  return symbol && (symbol->kind == sk_class_or_struct || symbol->kind == sk_union) && symbol->word2.class_info &&
         symbol->word2.class_info->template_class;
}

type_entry* skipped_for_visit(type_entry* type, uint32_t flags, bool* opaque_typedef) {
  if (type->kind != tk_typeref) return type;
  if (flags & ttf_skip_typerefs) {
    type = (flags & ttf_keep_named_typedefs) ? skip_unnamed_typerefs(type) : f_skip_typerefs(type);
  } else if (flags & ttf_skip_typedefs) {
    type = skip_typedefs(type);
  }
  *opaque_typedef = (flags & ttf_keep_named_typedefs) && type->kind == tk_typeref && type->header.name;
  return type;
}

struct walker {
  type_visitor visitor;
  uint32_t flags;

  int visit(type_entry* type) {
    if (!type) return 0;
    bool opaque = false;
    type = skipped_for_visit(type, flags, &opaque);
    if (opaque) return 0;
    bool stop = false;
    int result = visitor(type, &stop);
    if (stop) return result;
    if (result) return result;
    return components(type);
  }

  int enclosing_class(const source_corresp* entity) {
    type_entry* enclosing = enclosing_instance_class(entity);
    if (!enclosing) return 0;
    if (!enclosing->header.symbol) assertion_failed("traverse_type_tree:", "enclosing class without a symbol");
    return visit(enclosing);
  }

  int template_args(template_arg_entry* argument) {
    for (; argument; argument = argument->next) {
      int result = 0;
      switch (argument->kind) {
        case tak_type: result = visit(static_cast<type_entry*>(argument->value[0])); break;
        case tak_nontype: {
          auto constant = static_cast<constant_entry*>(argument->value[0]);
          if (!(flags & ttf_no_non_type_args) && !(argument->flags & taf_raw_integer) && constant) result = visit(constant->type);
          break;
        }
        case tak_template: {
          auto templ = static_cast<template_entry*>(argument->value[0]);
          symbol_entry* symbol = templ ? templ->header.symbol : nullptr;
          if ((flags & ttf_enclosing_classes) && symbol && (symbol->flags_a & sfa_class_member)) {
            auto owner = static_cast<type_entry*>(symbol->parent);
            if (owner && is_class_template_instance(owner)) result = visit(owner);
          }
          break;
        }
        default: break;  // a pack start marker stands for nothing
      }
      if (result) return result;
    }
    return 0;
  }

  int routine(type_entry* type) {
    routine_supplement* supplement = type->routine.supplement;
    if ((flags & ttf_return_type) && visit(type->routine.return_type)) return 1;
    if (flags & ttf_param_types) {
      for (param_type_entry* param = supplement->param_types; param; param = param->next)
        if (int result = visit(param->type)) return result;
    }
    if (!cplusplus_mode()) return 0;
    if (flags & ttf_member_class) {
      if (int result = visit(supplement->member_class_type)) return result;
    }
    if ((flags & ttf_exception_spec) && supplement->exception_spec) {
      for (exception_spec_type_entry* entry = supplement->exception_spec->types; entry; entry = entry->next)
        if (int result = visit(entry->type)) return result;
    }
    return 0;
  }

  int typeof_expression(type_entry* typeref) {
    auto expression = static_cast<expr_node*>(typeref->typeref.supplement->words[0]);
    if (!expression || !(typeref->typeref.typeref_flags & (trf_decltype | trf_typeof))) return 0;
    traversal_block block;
    clear_walk_callbacks(&block);
    block.caller_words[0] = reinterpret_cast<intptr_t>(this);
    block.type_callback = [](type_entry* type, traversal_block* walk) {
      auto self = reinterpret_cast<walker*>(walk->caller_words[0]);
      if (int result = self->visit(type)) {
        walk->caller_word = result;
        walk->stop = true;
      }
    };
    traverse_expr(expression, &block);
    return int(block.caller_word);
  }

  int components(type_entry* type) {
    switch (type->kind) {
      case tk_error:
      case tk_void:
      case tk_float:
      case tk_imaginary:
      case tk_complex:
      case tk_nullptr:
      case tk_unknown: return 0;
      case tk_integer:
        if ((flags & ttf_enclosing_classes) && (type->integer.int_flags & if_enum)) return enclosing_class(&type->header);
        return 0;
      case tk_pointer: return visit(type->pointer.pointed_to_type);
      case tk_array: return visit(type->array.element_type);
      case tk_routine: return routine(type);
      case tk_class:
      case tk_struct:
      case tk_union: {
        if (!cplusplus_mode()) return 0;
        if (flags & ttf_template_args) {
          if (int result = template_args(type->class_type.supplement->template_args)) return result;
        }
        if (flags & ttf_enclosing_classes) return enclosing_class(&type->header);
        return 0;
      }
      case tk_typeref: {
        if (int result = visit(type->typeref.referenced_type)) return result;
        if ((flags & ttf_typeof_expressions)) {
          if (int result = typeof_expression(type)) return result;
        }
        return 0;
      }
      case tk_ptr_to_member: {
        if (int result = visit(type->ptr_to_member.member_class_type)) return result;
        return visit(type->ptr_to_member.member_type);
      }
      case tk_template_param: {
        bool of_instance = enclosing_instance_class(&type->header) != nullptr;
        // A member type named through a class that depends on the parameters belongs to that
        // class, which is never defined and so has no scope to record the membership in.
        const symbol_entry* member = type->header.symbol;
        bool of_dependent_class = member && (member->flags_a & sfa_class_member) &&
                                  type_is_template_dependent(static_cast<type_entry*>(member->parent));
        if ((type->template_param.template_param_kind == 1) != (of_instance || of_dependent_class))
          assertion_failed("traverse_type_tree:", "template parameter form does not match its owner");
        if (of_instance && (flags & ttf_enclosing_classes)) return enclosing_class(&type->header);
        return 0;
      }
      default: diag_internal_error("traverse_type_tree: bad type kind");
    }
  }
};

struct rewriting_walker {
  type_rewriter rewriter;

  type_entry* offer(type_entry* type, bool* changed) {
    type_entry* replacement = type;
    if (type && rewriter(type, &replacement) && replacement != type) {
      *changed = true;
      return replacement;
    }
    return type;
  }

  param_type_entry* rebuilt_param(param_type_entry* old_param, type_entry* type, bool type_changed) {
    param_type_entry* param = alloc_param_type(type);
    param->name = old_param->name;
    param->qualifiers = old_param->qualifiers;
    param->decl_ranges = old_param->decl_ranges;
    param->flags_a = old_param->flags_a & kept_param_flags;
    if (old_param->flags_a & param_has_default) {
      if (old_param->default_arg) param->default_arg = copy_default_arg_with_lifetime(old_param->default_arg);
      param->entries = old_param->entries;
    }
    if (!type_changed) {
      param->flags_b = old_param->flags_b & (param_deduced_template_param | param_uses_template_param);
    } else if (cplusplus_mode()) {
      if (is_or_contains_deduced_template_param(type)) param->flags_b |= param_deduced_template_param;
      if (type_uses_template_param(type)) param->flags_b |= param_uses_template_param;
    }
    return param;
  }

  type_entry* routine(type_entry* type) {
    routine_supplement* old_supplement = type->routine.supplement;
    bool changed = false;
    type_entry* return_type = offer(type->routine.return_type, &changed);
    type_entry* member_class = offer(old_supplement->member_class_type, &changed);
    param_type_entry* first_changed = nullptr;
    type_entry* first_changed_type = nullptr;
    if (!changed) {
      for (param_type_entry* param = old_supplement->param_types; param && !first_changed; param = param->next) {
        bool param_changed = false;
        type_entry* new_type = offer(param->type, &param_changed);
        if (param_changed) {
          first_changed = param;
          first_changed_type = new_type;
        }
      }
      if (!first_changed) return type;
    }
    type_entry* result = alloc_type(tk_routine);
    routine_supplement* supplement = result->routine.supplement;
    *supplement = *old_supplement;
    supplement->param_types = nullptr;
    supplement->member_class_type = member_class;
    result->routine.return_type = return_type;
    result->size = type->size;
    result->alignment = type->alignment;
    param_type_entry** link = &supplement->param_types;
    bool past_change = first_changed == nullptr;  // a changed return type offers every parameter
    for (param_type_entry* param = old_supplement->param_types; param; param = param->next) {
      bool param_changed = false;
      type_entry* new_type = param->type;
      if (param == first_changed) {
        new_type = first_changed_type;
        param_changed = true;
        past_change = true;
      } else if (past_change) {
        new_type = offer(param->type, &param_changed);
      }
      *link = rebuilt_param(param, new_type, param_changed);
      link = &(*link)->next;
    }
    if (cplusplus_mode()) check_abstract_return_type(result, &type->header.position);
    return result;
  }

  type_entry* rebuild(type_entry* type) {
    if (!type) return nullptr;
    bool changed = false;
    switch (type->kind) {
      case tk_pointer: {
        type_entry* pointed_to = offer(type->pointer.pointed_to_type, &changed);
        if (!changed) return type;
        if (type->pointer.pointer_flags & pf_rvalue) return make_rvalue_reference_type(pointed_to);
        if (type->pointer.pointer_flags & pf_reference) return make_lvalue_reference_type(pointed_to);
        return pointer_type_to(pointed_to);
      }
      case tk_routine: return routine(type);
      case tk_array: {
        type_entry* element = offer(type->array.element_type, &changed);
        return changed ? rebuild_array_type_chain(type, element) : type;
      }
      case tk_typeref: {
        type_entry* referenced = offer(type->typeref.referenced_type, &changed);
        return changed ? type_with_qualifiers_of(referenced, type) : type;
      }
      case tk_ptr_to_member: {
        type_entry* member = offer(type->ptr_to_member.member_type, &changed);
        bool class_changed = false;
        type_entry* owner = offer(type->ptr_to_member.member_class_type, &class_changed);
        if (!changed && !class_changed) return type;
        return make_pointer_to_member_type(member, owner);
      }
      default:
        if (type->kind > last_type_kind) diag_internal_error("traverse_and_modify_type_tree: bad type kind");
        return type;
    }
  }
};

}  // namespace

type_entry* class_of_scope(il_scope* scope) {
  if (!scope || scope->kind != sk_class || !scope->assoc) return nullptr;
  return static_cast<type_entry*>(scope->assoc);
}

type_entry* enclosing_instance_class(const source_corresp* entity) {
  type_entry* owner = class_of_scope(entity->parent_scope);
  if (!owner) return nullptr;
  type_entry* skipped = f_skip_typerefs(owner);
  return is_class_kind(skipped->kind) && is_class_template_instance(skipped) ? skipped : nullptr;
}

int traverse_type_tree(type_entry* type, type_visitor visitor, uint32_t flags) {
  walker walk{visitor, flags};
  return walk.visit(type);
}

type_entry* traverse_and_modify_type_tree(type_entry* type, type_rewriter rewriter, uint32_t) {
  rewriting_walker walk{rewriter};
  return walk.rebuild(type);
}
