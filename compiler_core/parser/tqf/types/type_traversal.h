/* Walks over everything a type is built from: the depth-first visitor with its flag words, the
   rebuilding walker that substitutes components, and the parameters that the queries on top of
   them pass to their callbacks. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

struct constant_entry;
struct symbol_entry;

/* What the walker visits besides a type's own components. */
enum type_traversal_flag : uint32_t {
  ttf_return_type = 0x001,
  ttf_param_types = 0x002,
  ttf_member_class = 0x004,
  ttf_template_args = 0x008,
  /* Typerefs are skipped entirely before the callback (with ttf_keep_named_typedefs: only the
     unnamed ones). */
  ttf_skip_typerefs = 0x010,
  /* Typerefs are skipped as skip_typedefs does, stopping at qualified ones. */
  ttf_skip_typedefs = 0x020,
  ttf_exception_spec = 0x040,
  /* A named typedef is neither handed to the callback nor entered. */
  ttf_keep_named_typedefs = 0x080,
  ttf_no_non_type_args = 0x100,
  /* The enclosing class of members of class template instances, and template template
     arguments. */
  ttf_enclosing_classes = 0x200,
  /* The types named inside decltype and __typeof__ expressions. */
  ttf_typeof_expressions = 0x400,
};

/* Answers nonzero when the type is what the walk looks for; setting `*stop` keeps the walker
   out of the type's components. */
using type_visitor = int (*)(type_entry* type, bool* stop);
/* Answers whether the component changes, with the new component in `*replacement`. */
using type_rewriter = bool (*)(type_entry* type, type_entry** replacement);

/* The first nonzero answer of the visitor over `type` and its components; 0 for a null type. */
int traverse_type_tree(type_entry* type, type_visitor visitor, uint32_t flags);
/* `type` itself, or a rebuilt type in which each component the rewriter replaced is replaced. */
type_entry* traverse_and_modify_type_tree(type_entry* type, type_rewriter rewriter, uint32_t flags);

/* Extra parameters of the visitors, set by each query before its walk, and what it found. */
struct type_walk_state {
  /* Classes and typedefs flagged template-dependent count as dependent. */
  bool dependent_classes_count;
  type_entry* template_param;
  symbol_entry* class_template;
  constant_entry* param_constant;
  /* Where the declaration whose type is checked for references stands. */
  const source_position* reference_position;
  bool unnamed_local_type_found;
  bool variably_modified_found;
};
extern type_walk_state type_walk;

/* The class type of a class-kind IL scope, or null for another scope. */
type_entry* class_of_scope(il_scope* scope);
/* The enclosing class of an entity that is a member of a class template instance, else null. */
type_entry* enclosing_instance_class(const source_corresp* entity);
