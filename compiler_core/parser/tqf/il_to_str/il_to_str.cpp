/* Types and entity names as C or C++ text. Declarators are written in two passes over the
   type, from the outside in: the first writes the specifier and the prefix declarators, the
   second the suffix declarators, so that int (*)(char) comes out as one writes it. */
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/host_envir/host_envir.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il_to_str/encoded_aggregates.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

#include <cstdio>
#include <cstring>
#include <string>

// The integer kind that form_int_type_name writes as plain "char", whatever name the kind has
// otherwise.
uint8_t string_char_int_kind = ik_char;
// Read once by init_output_control_block; changing it later leaves control blocks that are already
// set up as they were.
bool expand_typedefs_by_default = false;

namespace {

/* The last character written, so that declarators get a blank before "*" or "(" only where
   a specifier or qualifier precedes them. */
char last_written = '\0';

// Text written around put or put_literal leaves last_written stale, which is why the places that
// hand over to a client callback set it themselves. Empty text returns early because it has no
// last character to record.
void put(const char* text, output_control_block* control) {
  if (!*text) return;
  control->put_text(text, control);
  last_written = text[std::strlen(text) - 1];
}

// Without a separate sink for literals they go to put_text. Code that redirects a copied block
// relies on this: it clears put_literal_text and so catches everything in one sink.
void put_literal(const char* text, output_control_block* control) {
  if (!*text) return;
  (control->put_literal_text ? control->put_literal_text : control->put_text)(text, control);
  last_written = text[std::strlen(text) - 1];
}

/* A placeholder where the IL gives nothing to print; text that must compile cannot have one. */
void put_placeholder(const char* text, const char* compilable_error, output_control_block* control) {
  if (control->compilable) diag_internal_error(compilable_error);
  put(text, control);
}

// After "int" this gives "int *", while a second star follows the first directly, as in "int **".
// A null last_written means the type has only just begun, so no blank leads it.
void blank_before_declarator(output_control_block* control) {
  if (last_written != '*' && last_written != '&' && last_written != '(' && last_written != '\0') put(" ", control);
}

// True for a typedef declared directly in a class that carries the template-instance flag. A class
// scope's assoc is that class's type entry, which is what makes the cast valid; the kind test has
// to come first.
bool is_class_member_with_wrapped_up_scope(const type_entry* typedef_type) {
  const il_scope* scope = typedef_type->header.parent_scope;
  if (!scope || scope->kind != sk_class || !scope->assoc) return false;
  return (static_cast<const type_entry*>(scope->assoc)->class_type.class_flags[1] & cf2_template_instance) != 0;
}

// The settings add up: one of them is enough to expand the typedef, and none of them can hold back
// an expansion another asks for.
bool typedef_is_expanded(const type_entry* typedef_type, const output_control_block* control) {
  if (control->expand_typedefs) return true;
  if (control->expand_marked_typedefs && (typedef_type->header.flags_a & 0x80)) return true;
  if (control->expand_typedef_predicate && control->expand_typedef_predicate(typedef_type)) return true;
  return control->expand_class_member_typedefs && is_class_member_with_wrapped_up_scope(typedef_type);
}

bool is_decltype_or_typeof(const type_entry* type) {
  return (type->typeref.typeref_flags & (trf_decltype | trf_typeof)) != 0;
}

/* One declarator level: the type reached through the qualified types above it, and their
   qualifiers. A typedef shown by name, and a decltype or typeof type, end the walk. */
struct declarator_level {
  const type_entry* type;
  qualifier_set qualifiers;
};

// Both passes over a type go through this walk, so they agree on where a level ends. An unnamed
// typeref over int that carries const gives {int, const}. The same typeref over a typedef T shown
// by name gives {T, const}, and T itself is then written as the specifier.
declarator_level declarator_level_of(const type_entry* type, bool outermost, const output_control_block* control) {
  qualifier_set qualifiers = empty_qualifier_set;
  while (type->kind == tk_typeref) {
    // Lowered output has no decltype or typeof, so there the walk goes through to the referenced
    // type; elsewhere such a type stops it and is written by its operand.
    if (is_decltype_or_typeof(type) ? !control->lowered : type->header.name && !typedef_is_expanded(type, control))
      break;
    if (!type->header.name) qualifiers = combine_qualifier_sets(qualifiers, type->typeref.typeref_qualifiers);
    type = type->typeref.referenced_type;
  }
  if (qualifiers.qualifiers & tq_memory) {
    // The memory an object or a pointed-to type gets anyway is noise in a message.
    bool drop_default = outermost ? !control->in_template_arg : !control->show_default_memory_attributes;
    // The outermost level keeps its default memory only inside a template argument, and inner
    // levels keep theirs only when show_default_memory_attributes asks for it.
    if (drop_default) {
      if (pa_default_memory_attribute_is(memory_attribute_of(qualifiers)))
        qualifiers.qualifiers &= ~(tq_memory | tq_memory_number_mask);
    }
  }
  return {type, qualifiers};
}

/* A routine or array reached through a pointer needs parentheses around the declarator. */
bool needs_parentheses(const type_entry* target, const output_control_block* control) {
  // A pointer the declarator has not linked to its pointed-to type yet.
  if (!target) return false;
  // Looking at the level rather than the bare kind matters for typedefs: a pointer to a routine
  // typedef shown by name is "F *", while the same typedef expanded gives "int (*)(char)". Both
  // passes must call this with the same target and settings, or the parentheses would not pair.
  const type_entry* level = declarator_level_of(target, false, control).type;
  return level->kind == tk_routine || level->kind == tk_array;
}

void first_part(const type_entry* type, bool outermost, output_control_block* control);
void second_part(const type_entry* type, output_control_block* control);

// The target is written before the star because the specifier stands leftmost in a declarator. The
// pointer's own qualifiers follow its star, so a const pointer to const int comes out as "int
// const *const". For a member pointer the class goes between the parenthesis and the star, as in
// "int (C::*)(char)".
void pointer_first_part(const type_entry* target, const type_entry* class_type, const char* star,
                        qualifier_set own_qualifiers, output_control_block* control) {
  first_part(target, false, control);
  blank_before_declarator(control);
  if (needs_parentheses(target, control)) put("(", control);
  if (class_type) form_class_qualifier(class_type, control);
  put(star, control);
  form_qualifiers(own_qualifiers, false, control);
}

// References become plain pointers in lowered output. The rvalue flag counts only when the
// reference flag is set as well.
const char* pointer_star(const type_entry* pointer, const output_control_block* control) {
  uint8_t flags = pointer->pointer.pointer_flags;
  if (!(flags & pf_reference) || control->lowered) return "*";
  return flags & pf_rvalue ? "&&" : "&";
}

// Recurses through pointers, routines and arrays down to the specifier, which is therefore the
// first word written, and adds the prefix of each level on the way back. Array bounds and
// parameter lists are left to second_part, which has to be called afterwards with the same type
// and settings.
void first_part(const type_entry* type, bool outermost, output_control_block* control) {
  if (!type) {
    put_placeholder("<something>", "form_type_first_part: NULL type", control);
    return;
  }
  auto [level, qualifiers] = declarator_level_of(type, outermost, control);
  switch (level->kind) {
    case tk_pointer:
      pointer_first_part(level->pointer.pointed_to_type, nullptr, pointer_star(level, control), qualifiers, control);
      return;
    case tk_ptr_to_member:
      pointer_first_part(level->ptr_to_member.member_type, level->ptr_to_member.member_class_type, "*", qualifiers, control);
      return;
    case tk_routine:
      // Qualifiers on a routine type go in front of the return type, with a blank after them only
      // if something was written.
      form_qualifiers(qualifiers, true, control);
      // The return type counts as outermost again, so its default memory attribute is judged as
      // for an object, not as for a pointed-to type.
      first_part(level->routine.return_type, true, control);
      return;
    case tk_array:
      // Qualifiers of an array are expected on its element type or in array_qualifiers, which
      // second_part writes inside the brackets; one found on the array level itself has no place
      // in the text.
      if (!no_qualifiers(qualifiers)) diag_internal_error("form_type_first_part: qualifier on array type");
      // The element takes over the array's own outermost setting, so default memory is dropped for
      // an array of int just as for a single int in the same position.
      first_part(level->array.element_type, outermost, control);
      return;
    default:
      form_type_specifier(level, control);
      // Qualifiers come after the specifier, as in "int const", so that reading from right to left
      // holds at each level of the declarator.
      if (no_qualifiers(qualifiers)) return;
      put(" ", control);
      form_qualifiers(qualifiers, false, control);
  }
}

/* A copy of a variable-length array (the pointed-to array of an address, a requalified array)
   shares the dimension recorded for the array it was made from. */
bool vla_dimension_known(const type_entry* array) {
  // Only one step back is followed: the array this one was copied from must itself have its
  // dimension recorded.
  const type_entry* original = array->array.copied_from_array;
  return (array->array.array_flags & af_vla_dimension_recorded) ||
         (original && (original->array.array_flags & af_vla_dimension_recorded));
}

/* A bound that is an expression shows the expression while the routine whose body holds it is
   being read; a recorded VLA size outside any routine has nothing left to show. */
void form_array_bound(const type_entry* array, output_control_block* control) {
  // The tests run from the least settled bound to the plain number, and the first that applies
  // decides. A recorded expression for which no association is found falls through to the later
  // forms instead of failing.
  uint8_t flags = array->array.array_flags;
  type_entry* bounded = const_cast<type_entry*>(array);
  if (flags & af_variable_length) {
    // The star stands for a size that is not known here, or that the client asked not to see.
    if (!vla_dimension_known(array) || control->vla_bound_as_star) {
      put("*", control);
    } else if (current_function_scope()) {
      form_expression(find_vla_dimension(bounded)->size, control);
    } else {
      if (control->compilable) diag_internal_error("form_array_bound: variable-length bound outside a routine");
      put("<expr>", control);
    }
    return;
  }
  if (flags & af_dependent_expression_bound) {
    form_expression(array->array.bound_expression, control);
    return;
  }
  // The source expression is preferred to the computed count, so a message can show the bound as
  // it was written. Lowered output takes the number instead.
  if ((flags & af_bound_expression_recorded) && !control->lowered && current_function_scope()) {
    if (const expr_node* bound = find_type_expr_assoc(bounded, teak_array_bound)) {
      form_expression(bound, control);
      return;
    }
  }
  if (flags & af_dependent_constant_bound) {
    form_constant(array->array.bound_constant, false, control);
    return;
  }
  // A count of zero is ambiguous on its own: without af_bound_given the brackets stay empty, as in
  // "int []", and with it the text is "int [0]".
  if (array->array.element_count == 0 && !(flags & af_bound_given)) return;
  put_literal(std::to_string(array->array.element_count).c_str(), control);
}

// Works from the outer level inwards, in the reverse of the order in which first_part finishes its
// levels. For an array of 3 pointers to routines taking char and returning int, first_part gives
// "int (*", and this pass then adds "[3]", ")" and "(char)", making "int (*[3])(char)".
void second_part(const type_entry* type, output_control_block* control) {
  if (!type) return;
  const type_entry* level = declarator_level_of(type, false, control).type;
  switch (level->kind) {
    case tk_pointer:
    case tk_ptr_to_member: {
      const type_entry* target =
          level->kind == tk_pointer ? level->pointer.pointed_to_type : level->ptr_to_member.member_type;
      // Closes the parenthesis opened by pointer_first_part, and has to come before the target's
      // own suffix.
      if (needs_parentheses(target, control)) put(")", control);
      second_part(target, control);
      return;
    }
    case tk_routine:
      form_param_list(level, control);
      // The return type may have a suffix of its own, which follows the parameter list: a routine
      // taking char and returning a pointer to int[3] is "int (*(char))[3]".
      second_part(level->routine.return_type, control);
      return;
    case tk_array:
      put("[", control);
      // These are the qualifiers C allows inside a parameter's brackets; the trailing blank keeps
      // them off the bound, as in "[const 3]".
      form_qualifiers(level->array.array_qualifiers, true, control);
      form_array_bound(level, control);
      put("]", control);
      second_part(level->array.element_type, control);
      return;
    default: return;
  }
}

/* Counts what a type would write, for choosing between a typedef's name and its expansion. */
size_t text_length_of_type(const type_entry* type, const output_control_block* control) {
  // The settings are copied so that the measured text is formed as the real one would be, while
  // the sink and its user data are replaced without touching the caller's block.
  output_control_block counter = *control;
  size_t length = 0;
  counter.user_data = &length;
  counter.put_text = [](const char* text, output_control_block* self) {
    *static_cast<size_t*>(self->user_data) += std::strlen(text);
  };
  // Literals such as array bounds have to be counted too. With the client's literal sink still in
  // place they would go there, along with a user_data it does not expect.
  counter.put_literal_text = nullptr;
  // Typedefs nested in the expansion are measured in the form the shorter-text rule would give
  // them, so measuring one typedef may settle the flags of others beneath it.
  counter.typedef_names_as_written = false;
  // form_type resets last_written, but the measurement happens in the middle of writing another
  // type, whose next blank depends on the old value.
  char saved_last = last_written;
  form_type(type, &counter);
  last_written = saved_last;
  return length;
}

/* The operand is kept with the type only when it lives in file-scope memory; inside a function
   (and when a type was written) the type it denotes stands for it. */
void form_typeof_specifier(const type_entry* type, output_control_block* control) {
  put("__typeof__(", control);
  const typeref_supplement* supplement = type->typeref.supplement;
  bool expression_kept = !(type->typeref.typeref_flags2 & trf2_typeof_type) && supplement && supplement->words[0];
  if (expression_kept)
    form_expression(static_cast<const expr_node*>(supplement->words[0]), control);
  else
    form_type(type->typeref.referenced_type, control);
  put(")", control);
}

/* decltype(x) and decltype((x)) differ for a name: only the name form is written bare. */
void form_decltype_specifier(const type_entry* type, output_control_block* control) {
  put("decltype(", control);
  const typeref_supplement* supplement = type->typeref.supplement;
  const auto* operand = static_cast<const expr_node*>(supplement ? supplement->words[0] : nullptr);
  if (!operand) {
    put("<expr>", control);
  } else {
    // The parentheses change the meaning: for an lvalue x of type int, decltype(x) is int and
    // decltype((x)) is int&.
    bool wrapped = !(type->typeref.typeref_flags & trf_decltype_of_name);
    if (wrapped) put("(", control);
    form_expression(operand, control);
    if (wrapped) put(")", control);
  }
  put(")", control);
}

void form_typedef_specifier(const type_entry* type, output_control_block* control) {
  type_entry* typedef_type = const_cast<type_entry*>(type);
  if (!type->header.name) diag_internal_error("form_type_specifier: typeref is not typedef");
  // Writing the name as it stands bypasses the measurement and leaves the cached flags alone.
  if (control->typedef_names_as_written) {
    form_name(type, iek_type, control);
    return;
  }
  // The verdict is stored in the type entry itself, which is why the const is cast away above. At
  // most one measurement is made for each typedef, and later calls reuse its result.
  uint8_t& flags = typedef_type->typeref.typeref_flags;
  if (!(flags & (trf_prints_name_shorter | trf_prints_referenced_shorter))) {
    // Measured once: the answer depends only on the two texts, and a tie keeps the name.
    size_t expansion = text_length_of_type(type->typeref.referenced_type, control);
    // A six-letter name for "unsigned long" (13 characters) is kept, while a ten-letter name for
    // "int" (3 characters) gives way to the expansion.
    flags |= std::strlen(type->header.name) <= expansion ? trf_prints_name_shorter : trf_prints_referenced_shorter;
  }
  if (flags & trf_prints_name_shorter)
    form_name(type, iek_type, control);
  else
    form_type(type->typeref.referenced_type, control);
}

// The flags are tested before the kind because an enum, wchar_t or bool is stored as an integer
// type and would otherwise be written as its underlying integer. That fallback is wanted in
// lowered output, so several branches fall through to the end.
void form_integer_specifier(const type_entry* type, output_control_block* control) {
  uint8_t flags = type->integer.int_flags;
  if (flags & if_enum) {
    // An unnamed enum has no tag that lowered text could refer to, and for traditional C a named
    // one is written as its integer type as well.
    bool as_integer = control->lowered && (!type->header.name || control->traditional_c);
    if (!as_integer) {
      form_tag_kind(type, control);
      return;
    }
  } else if ((flags & if_wchar_t) && !control->lowered) {
    put("wchar_t", control);
    return;
  } else if (flags & if_bool) {
    // C mode keeps "_Bool" even when lowered; in the other modes a lowered bool falls through to
    // its integer kind.
    if (control->c_mode) {
      put("_Bool", control);
      return;
    }
    if (!control->lowered) {
      put("bool", control);
      return;
    }
  }
  // The signed keyword is written only where the type records it, since for most kinds it adds
  // nothing; traditional C does not have the keyword at all.
  if ((flags & if_written_signed) && !control->traditional_c) put("signed ", control);
  form_int_type_name(type->integer.int_kind, control);
}

// Indexed by the linkage value that form_param_list shifts out of routine_flags2, so the order of
// the names must follow those values.
const char* const linkage_names[] = {"no", "internal", "C++", "C"};

/* A template parameter type: "auto" for the placeholder of a type still to be deduced, else the
   parameter's name. */
void form_template_param_type(const type_entry* type, output_control_block* control) {
  const template_param_supplement* supplement = type->template_param.supplement;
  if (supplement && supplement->identity == -1) {
    put("auto", control);
    return;
  }
  put(type->header.name ? type->header.name : "<unnamed>", control);
}

}  // namespace

// Overwrites the whole block, so it has to be called before a client sets its sinks, callbacks or
// switches; what was set earlier is lost.
void init_output_control_block(output_control_block* control) {
  *control = output_control_block{};
  control->expand_typedefs = expand_typedefs_by_default;
}

// Runs both passes with nothing between them, which gives an abstract declarator. For a pointer to
// a routine taking char and returning int, the first pass writes "int (*" and the second
// ")(char)".
void form_type(const type_entry* type, output_control_block* control) {
  if (!type) {
    put_placeholder("<null-type>", "form_type: null type", control);
    return;
  }
  // The type starts afresh: what the caller wrote before it, such as the "<" of an argument list,
  // must not bring a blank in front of its declarator.
  last_written = '\0';
  first_part(type, true, control);
  // An abstract declarator's suffix stands apart from a specifier: int [3], int const *const [2].
  uint8_t outer_kind = declarator_level_of(type, true, control).type->kind;
  if (outer_kind == tk_routine || outer_kind == tk_array) blank_before_declarator(control);
  second_part(type, control);
}

// With form_type_second_part this lets a client put a declared name between the two halves, as in
// "int (*" name ")(char)". Unlike form_type it neither resets last_written nor adds a blank before
// a suffix, so the client has to separate a name from a bare specifier itself.
void form_type_first_part(const type_entry* type, output_control_block* control) { first_part(type, true, control); }

void form_type_second_part(const type_entry* type, output_control_block* control) { second_part(type, control); }

// Handles the types that can stand leftmost in a declaration. Pointers, member pointers, arrays
// and routines are taken apart by first_part before this is called, so meeting one here is an
// internal error, as is an unnamed typeref that only carries qualifiers.
void form_type_specifier(const type_entry* type, output_control_block* control) {
  switch (type->kind) {
    case tk_error: put_placeholder("<error-type>", "form_type_specifier: error type", control); return;
    case tk_void: put("void", control); return;
    case tk_integer: form_integer_specifier(type, control); return;
    case tk_float: form_float_kind_name(type->floating.float_kind, control); return;
    case tk_imaginary:
      form_float_kind_name(type->floating.float_kind, control);
      put(" _Imaginary", control);
      return;
    case tk_complex:
      form_float_kind_name(type->floating.float_kind, control);
      put(extension_mode ? " __complex__" : " _Complex", control);
      return;
    case tk_class:
    case tk_struct:
    case tk_union: form_tag_kind(type, control); return;
    case tk_typeref:
      if (type->typeref.typeref_flags & trf_typeof) {
        form_typeof_specifier(type, control);
        return;
      }
      if (type->typeref.typeref_flags & trf_decltype) {
        form_decltype_specifier(type, control);
        return;
      }
      form_typedef_specifier(type, control);
      return;
    case tk_template_param: form_template_param_type(type, control); return;
    case tk_nullptr:
      // Lowered text is expected to have replaced this type already, since C has no name for it.
      if (control->lowered) diag_internal_error("form_type_specifier: nullptr type in lowered output");
      put(type->type_flags & tf_decltype_nullptr ? "decltype(nullptr)" : "std::nullptr_t", control);
      return;
    case tk_unknown: put_placeholder("<unknown-type>", "form_type_specifier: unknown type", control); return;
    default: diag_internal_error("form_type_specifier: bad type kind");
  }
}

// Writes no blank in front of the first keyword, because callers differ in what precedes it. The
// trailing blank appears only if a keyword was written, so an empty set leaves no stray blank:
// const and volatile with trailing_space give "const volatile ".
void form_qualifiers(qualifier_set qualifiers, bool trailing_space, output_control_block* control) {
  // Traditional C has none of these keywords.
  if (control->traditional_c) return;
  bool written = false;
  auto part = [&](const char* text) {
    if (written) put(" ", control);
    put(text, control);
    written = true;
  };
  uint32_t bits = qualifiers.qualifiers;
  if (bits & tq_const) part("const");
  if (bits & tq_volatile) part("volatile");
  // Restrict is a promise for optimization, so compilable text leaves it out and messages still
  // show it.
  if ((bits & tq_restrict) && !control->compilable) part(extension_mode ? "__restrict__" : "restrict");
  if (bits & tq_memory)
    part(pa_memory_attribute_keyword(memory_attribute_of(qualifiers)));
  if (bits & tq_extended) {
    // One keyword is written for each set bit, lowest first: an extended mask of 5 gives the
    // keywords of bits 0 and 2.
    for (uint32_t bit = 0; bit < 32; ++bit)
      if (qualifiers.extended & (1u << bit))
        part(pa_extended_qualifier_keyword(bit));
  }
  if (written && trailing_space) put(" ", control);
}

const char* int_kind_name(uint8_t int_kind) {
  switch (int_kind) {
    case ik_char: return "char";
    case ik_signed_char: return "signed char";
    case ik_unsigned_char: return "unsigned char";
    case ik_short: return "short";
    case ik_unsigned_short: return "unsigned short";
    case ik_int: return "int";
    case ik_unsigned_int: return "unsigned int";
    case ik_long: return "long";
    case ik_unsigned_long: return "unsigned long";
    case ik_long_long: return "long long";
    case ik_unsigned_long_long: return "unsigned long long";
    default: break;
  }
  // The range test comes before the lookup so that pa_int_kind_name is asked only about kinds
  // inside the table. The marker text is compared by form_int_type_name, so the two spellings have
  // to change together.
  if (int_kind >= integer_kind_count) return "**BAD-INT-KIND**";
  return pa_int_kind_name(int_kind);
}

void form_int_type_name(uint8_t int_kind, output_control_block* control) {
  const char* name = int_kind_name(int_kind);
  if (std::strcmp(name, "**BAD-INT-KIND**") == 0) diag_internal_error("form_int_type_name: bad integer kind");
  // The substitutions run in sequence on the name chosen so far: first the kind that string
  // characters use, then the rule for traditional C, then the short form for compilable text.
  if (int_kind == string_char_int_kind) name = "char";
  if (control->traditional_c) {
    // The old language has one char type whatever its signedness.
    bool plain_char_unsigned = !int_kind_is_signed[ik_char];
    // With plain char unsigned, both signed and unsigned char become "char"; with plain char
    // signed, "unsigned char" keeps its name because it differs from plain char.
    if (int_kind == ik_signed_char || (int_kind == ik_unsigned_char && plain_char_unsigned)) name = "char";
  }
  if (control->compilable && int_kind == ik_unsigned_int) name = "unsigned";
  put(name, control);
}

const char* float_kind_name(uint8_t float_kind) {
  switch (float_kind) {
    case fk_float: return "float";
    case fk_double: return "double";
    case fk_long_double: return "long double";
    default: return "**BAD-FLOAT-KIND**";
  }
}

void form_float_kind_name(uint8_t float_kind, output_control_block* control) {
  if (float_kind > fk_long_double) diag_internal_error("form_float_kind_name: bad float kind");
  put(float_kind_name(float_kind), control);
}

// C++ refers to a named class or enum by its qualified name alone, while C needs the keyword in
// front of the tag. An unnamed type takes the keyword in both languages and comes out as, for
// instance, "struct <unnamed>".
void form_tag_kind(const type_entry* type, output_control_block* control) {
  bool named = type->header.name != nullptr;
  if (cplusplus_mode() && named) {
    form_name(type, iek_type, control);
    return;
  }
  switch (type->kind) {
    // An enum is stored as an integer type, so this kind means enum here; form_integer_specifier
    // calls in only after testing the enum flag.
    case tk_integer: put("enum ", control); break;
    case tk_class: put("class ", control); break;
    case tk_struct: put("struct ", control); break;
    case tk_union: put("union ", control); break;
    default: diag_internal_error("form_tag_kind: bad type kind");
  }
  form_unqualified_name(type, iek_type, control);
}

void form_param_list(const type_entry* routine_type, output_control_block* control) {
  if (control->param_list_callback) {
    control->param_list_callback(routine_type, control);
    // The callback's text bypassed put, so the last character is recorded as the ")" that a
    // parameter list ends with.
    last_written = ')';
    return;
  }
  const routine_supplement* supplement = routine_type->routine.supplement;
  uint8_t flags = supplement->routine_flags;
  // A routine without a prototype gets empty parentheses, which in C say that nothing is known
  // about its parameters; that is why a prototype without parameters has to write "void" below.
  bool prototyped = (flags & rf_prototyped) && !(flags & rf_old_style_definition);
  if (cplusplus_mode() && !control->compilable) prototyped = true;
  put("(", control);
  if (prototyped) {
    bool first = true;
    for (const param_type_entry* param = supplement->param_types; param; param = param->next) {
      if (!first) put(", ", control);
      first = false;
      // Each parameter is written with its own copy of the block, so a sink or callback that
      // changes the block's fields meanwhile does not affect the parameters after it.
      output_control_block nested = *control;
      form_type(param->type, &nested);
    }
    // An empty list has three spellings: "(...)" with an ellipsis, "()" in C++ and "(void)" in C.
    // With parameters before it, the ellipsis takes a comma.
    if (first)
      put(flags & rf_ellipsis ? "..." : cplusplus_mode() ? "" : "void", control);
    else if (flags & rf_ellipsis)
      put(", ...", control);
  }
  put(")", control);
  uint8_t linkage = (supplement->routine_flags2 & rf2_linkage_mask) >> rf2_linkage_shift;
  // Linkage has no place in the syntax of a type, so it is shown only in messages, and only when
  // it differs from the default: a routine type of C linkage may end in "(int) C".
  if (!control->compilable && linkage != default_routine_linkage) {
    put(" ", control);
    put(linkage_names[linkage], control);
  }
  // A member routine carries the qualifiers of its implicit object, which stand after the
  // parameter list, as in "() const".
  if (routine_type->routine.supplement->member_class_type) {
    qualifier_set this_qualifiers =
        combine_qualifier_sets(supplement->this_qualifiers, supplement->this_pointer_qualifiers);
    if (!no_qualifiers(this_qualifiers)) {
      put(" ", control);
      form_qualifiers(this_qualifiers, false, control);
    }
  }
}

namespace {

// Drops the qualifiers along with the typedefs, unlike declarator_level_of. That suits the
// constant code, which needs the kind and size of a type and writes casts from the original
// constant type.
const type_entry* skip_typerefs(const type_entry* type) {
  while (type->kind == tk_typeref) type = type->typeref.referenced_type;
  return type;
}

/* Whether an integer constant's spelling would not give it its type. */
bool integer_needs_cast(const type_entry* type, const output_control_block* control) {
  if (control->plain_integer_constants) return false;
  // An enum value written as a number would have an integer type, so it needs the cast except
  // where form_integer_specifier writes the enum as an integer anyway.
  if (type->integer.int_flags & if_enum) return !(control->lowered && control->traditional_c);
  // Below int by rank, whatever the sizes: no literal has such a type.
  if (!control->no_small_int_casts && type->integer.int_kind < ik_int) return true;
  // Traditional C has no U suffix, so a cast is what tells an unsigned constant from a signed one.
  return control->traditional_c && !int_kind_is_signed[type->integer.int_kind];
}

// Writes the digits and suffix; a cast, if needed, has already been written by
// form_integer_constant.
void form_integer_value(const constant_entry* constant, const type_entry* type, bool in_expression,
                        output_control_block* control) {
  uint8_t kind = type->integer.int_kind;
  bool is_signed = int_kind_is_signed[kind];
  unsigned bits = unsigned(type->size * 8);
  int64_t value = int64_t(constant->integer.value);
  // The range test on bits keeps both shift counts valid, and 64 bits are handled apart because
  // that shift would overflow. In compilable text a 32-bit int of -2147483648 is written
  // "-2147483647-1", since 2147483648 alone would not fit in an int.
  bool most_negative =
      is_signed && bits >= 1 && bits <= 64 && value == (bits == 64 ? INT64_MIN : -(int64_t(1) << (bits - 1)));
  // The most negative value has no literal of its type: it is written as one more, minus one.
  bool spelled_as_sum = control->compilable && most_negative;
  // Without parentheses a negative operand could run into a minus before it, or bind differently
  // from a single value; -5 becomes "(-5)".
  bool parenthesised = in_expression && is_signed && value < 0;
  if (parenthesised) put("(", control);
  // An unsigned value is printed from the stored 64 bits directly, so values above INT64_MAX do
  // not turn negative.
  std::string digits =
      is_signed ? std::to_string(spelled_as_sum ? value + 1 : value) : std::to_string(constant->integer.value);
  put_literal(digits.c_str(), control);
  std::string suffix;
  // Types below int have no suffix of their own; their cast names them.
  if (!is_signed && kind >= ik_int && !control->traditional_c && !control->plain_integer_constants) suffix += "U";
  // The letters are added after any U, giving "UL" or "ULL". plain_integer_constants leaves out
  // the U but keeps the length letters.
  if (kind == ik_long || kind == ik_unsigned_long) suffix += "L";
  if (kind == ik_long_long || kind == ik_unsigned_long_long) suffix += "LL";
  put_literal(suffix.c_str(), control);
  if (spelled_as_sum) put("-1", control);
  if (parenthesised) put(")", control);
}

/* One character of a narrow literal, escaped so that the literal reads back the same. */
void append_escaped_char(uint64_t value, std::string* out, const output_control_block* control) {
  // Characters are 8 bits on the target; a sign-extended value shows as its byte.
  unsigned char c = static_cast<unsigned char>(value & 0xFF);
  bool plain_escapes = !control->lowered && !control->traditional_c;
  switch (c) {
    case '"':
    case '\'':
    case '\\':
      *out += '\\';
      *out += char(c);
      return;
    case '?':
      // A question mark could start a trigraph in text that is compiled again.
      if (control->compilable && !control->traditional_c) *out += '\\';
      *out += '?';
      return;
    case '\a':
      // Old compilers do not know \a; the octal form below reads the same everywhere.
      if (!plain_escapes) break;
      *out += "\\a";
      return;
    case '\b': *out += "\\b"; return;
    case '\t': *out += control->raw_tab ? "\t" : "\\t"; return;
    case '\n': *out += "\\n"; return;
    case '\v': *out += "\\v"; return;
    case '\f': *out += "\\f"; return;
    case '\r': *out += "\\r"; return;
    default:
      if (c >= 0x20 && c < 0x7F) {
        *out += char(c);
        return;
      }
  }
  char octal[8];
  // The octal escape has three digits because a shorter one could absorb a digit after it: byte 1
  // followed by the character 2 gives \0012, which reads back as those two characters. An octal
  // escape ends after three digits at the latest.
  std::snprintf(octal, sizeof octal, "\\%03o", unsigned(c));
  *out += octal;
}

// A hex escape runs on for as long as hex digits follow. That does no harm in a wide string,
// because each of its characters is written by this function and so the next one starts with a
// backslash.
void append_wide_char(uint64_t value, std::string* out) {
  char hex[24];
  std::snprintf(hex, sizeof hex, "\\x%llx", static_cast<unsigned long long>(value));
  *out += hex;
}

// Indexed by the character kind taken from the constant's flags; kind 0 is a narrow literal
// without a prefix.
const char* const wide_char_prefixes[] = {"", "L", "u", "U"};

void form_character_constant(const constant_entry* constant, const type_entry* type, output_control_block* control) {
  uint8_t char_kind = constant->flags_a & cfa_char_kind_mask;
  std::string text = wide_char_prefixes[char_kind];
  text += '\'';
  if (char_kind == 0) {
    uint8_t kind = type->integer.int_kind;
    // Only plain char follows from the quotes; the other character types need their cast.
    if (kind == ik_signed_char || kind == ik_unsigned_char) {
      // The cast is written from the constant's own type, so a typedef may appear by name although
      // the test looked at the type beneath it.
      put("(", control);
      form_type(constant->type, control);
      put(")", control);
    }
    append_escaped_char(constant->integer.value, &text, control);
  } else {
    // Sign extension is cut off at the character's size: -1 in a two-byte u character gives
    // u'\xffff'. Sizes of 8 or more take the full mask because shifting a 64-bit value by 64 is
    // undefined.
    uint64_t mask = type->size >= 8 ? ~uint64_t(0) : (uint64_t(1) << (type->size * 8)) - 1;
    append_wide_char(constant->integer.value & mask, &text);
  }
  text += '\'';
  put_literal(text.c_str(), control);
}

/* A null pointer value: a literal 0 with the pointer type as its cast. */
void form_null_pointer_constant(const constant_entry* constant, bool in_expression, output_control_block* control) {
  // The outer parentheses keep the cast together as an operand, giving "((int *)0)" instead of
  // "(int *)0".
  if (in_expression) put("(", control);
  put("(", control);
  form_type(constant->type, control);
  put(")", control);
  put_literal("0", control);
  if (in_expression) put(")", control);
}

/* An address given as a number. No integer becomes a pointer without a cast; C++ spells the
   conversion out. The number is the address as the pointer holds it. */
void form_integer_as_pointer(const constant_entry* constant, bool in_expression, output_control_block* control) {
  const bool cxx = cplusplus_mode();
  // reinterpret_cast<int *>(4096) is already a closed operand, so only the C form "(int *)4096"
  // needs outer parentheses inside an expression.
  const bool wrapped = in_expression && !cxx;
  if (wrapped) put("(", control);
  put(cxx ? "reinterpret_cast<" : "(", control);
  form_type(constant->type, control);
  put(cxx ? ">(" : ")", control);
  uint64_t size = skip_typerefs(constant->type)->size;
  uint64_t value = constant->integer.value;
  // A 4-byte pointer whose stored value was sign-extended to 0xFFFFFFFFFFFFFFF0 is written as
  // 4294967280. A size of 0 or of 8 and more leaves the value unmasked.
  if (size > 0 && size < 8) value &= (uint64_t(1) << (size * 8)) - 1;
  put_literal(std::to_string(value).c_str(), control);
  if (cxx || wrapped) put(")", control);
}

// The order of the tests matters. Null pointer and pointer types have to be dealt with before the
// fields specific to integer types are read, and character literals and bools have spellings of
// their own that need no numeric cast.
void form_integer_constant(const constant_entry* constant, bool in_expression, output_control_block* control) {
  const type_entry* type = skip_typerefs(constant->type);
  if (type->kind == tk_nullptr) {
    put_literal("nullptr", control);
    return;
  }
  if (type->kind == tk_pointer && constant->integer.value == 0) {
    form_null_pointer_constant(constant, in_expression, control);
    return;
  }
  if (type->kind == tk_pointer) {
    form_integer_as_pointer(constant, in_expression, control);
    return;
  }
  if (type->kind != tk_integer) diag_internal_error("form_integer_constant: an integer value of a type that holds none");
  if (constant->flags_b & cfb_char_literal) {
    form_character_constant(constant, type, control);
    return;
  }
  if ((type->integer.int_flags & if_bool) && cplusplus_mode()) {
    put(constant->integer.value ? "true" : "false", control);
    return;
  }
  // A conversion written in the source keeps its cast even where the literal alone would have the
  // right type.
  bool cast = integer_needs_cast(type, control) || (constant->flags_a & cfa_explicit_conversion);
  bool wrapped = cast && in_expression;
  if (wrapped) put("(", control);
  if (cast) {
    put("(", control);
    form_type(constant->type, control);
    put(")", control);
  }
  // With a cast the outer parentheses already enclose the value, so it gets none of its own: a
  // short of -5 as an operand is "((short)-5)", an int of -5 is "(-5)".
  form_integer_value(constant, type, in_expression && !cast, control);
  if (wrapped) put(")", control);
}

/* Diagnostics show the start of a long string; the length counts the terminating null. */
constexpr uint64_t longest_string_shown_whole = 25;
// A string stored with length 25 shows its 24 characters, and a longer one shows 21 and three
// dots, so neither takes more than 24 positions before escapes.
constexpr uint64_t characters_shown_of_long_string = 21;
/* Compilable text reopens a long literal so that no line of it grows without bound. */
constexpr unsigned string_split_interval = 128;

void form_string_constant(const constant_entry* constant, output_control_block* control) {
  uint8_t char_kind = constant->flags_a & cfa_char_kind_mask;
  // Lengths are stored in bytes, so the element size is needed to count characters; it divides the
  // length below and therefore must not be zero.
  uint64_t char_size = char_kind == 0 ? 1 : string_element_type(char_kind)->size;
  if (char_size == 0) diag_internal_error("form_string_constant: character type without a size");
  const char* bytes = constant->string.bytes;
  auto character = [&](uint64_t index) {
    return char_kind == 0 ? uint64_t(static_cast<unsigned char>(bytes[index]))
                          : bytes_to_target_int(bytes + index * char_size, char_size);
  };
  uint64_t length = constant->string.length / char_size;
  uint64_t shown = length;
  // Only one terminating null is left out. "ab" stored with length 3 shows two characters, a
  // string that fills its array without a null shows them all, and a null in the middle is written
  // as an escape.
  if (shown > 0 && character(shown - 1) == 0) --shown;
  bool cut = !control->compilable && length > longest_string_shown_whole;
  if (cut) shown = characters_shown_of_long_string;
  // Splitting relies on adjacent literals being joined, which traditional C does not do.
  bool split = control->compilable && !control->traditional_c && !control->no_string_split;
  std::string text = wide_char_prefixes[char_kind];
  text += '"';
  size_t opened_at = text.size();
  for (uint64_t i = 0; i < shown; ++i) {
    // The interval counts escaped text, not characters. The test comes before a character is
    // added, so an escape is never cut in two and a piece may run past 128 by part of one escape:
    // 127 plus a four-character escape gives 131.
    if (split && text.size() - opened_at >= string_split_interval) {
      // The reopened piece carries no prefix; when adjacent literals are joined, the first one's
      // prefix applies to the whole.
      text += "\" \"";
      opened_at = text.size();
    }
    if (char_kind == 0) {
      append_escaped_char(character(i), &text, control);
    } else {
      append_wide_char(character(i), &text);
    }
  }
  if (cut) text += "...";
  text += '"';
  put_literal(text.c_str(), control);
}

// Double needs no suffix because it is the type of an unsuffixed literal. Traditional C has no
// suffixes, so float_value_text marks a float with a cast instead.
const char* float_suffix(uint8_t float_kind, const output_control_block* control) {
  if (control->traditional_c) return "";
  return float_kind == fk_float ? "F" : float_kind == fk_long_double ? "L" : "";
}

/* One floating value of `kind` with its suffix: the real, imaginary or real part of a constant. */
std::string float_value_text(uint8_t kind, const pa_float_image& value, const output_control_block* control) {
  const char* suffix = float_suffix(kind, control);
  std::string prefix = control->traditional_c && kind == fk_float ? "(float)" : "";
  int infinite = 0, minus_infinity = 0, nan = 0;
  std::string digits = pa_float_to_decimal_text(kind, value, &infinite, &minus_infinity, &nan);
  // Messages show the text the conversion gives for infinities and NaN. Compilable text computes
  // them: a negative infinite float becomes "(-1.0F/0.0F)". NaN is tested first when the dividend
  // is chosen.
  if (control->compilable && (infinite || minus_infinity || nan)) {
    // No literal spells these; a division by zero computes them.
    const char* dividend = nan ? "0.0" : minus_infinity ? "-1.0" : "1.0";
    return prefix + "(" + dividend + suffix + "/0.0" + suffix + ")";
  }
  return prefix + digits + suffix;
}

/* Real, imaginary and complex types keep their floating kind alike. */
void form_float_constant(const constant_entry* constant, output_control_block* control) {
  uint8_t kind = skip_typerefs(constant->type)->floating.float_kind;
  std::string text;
  switch (constant->kind) {
    case ck_float: text = float_value_text(kind, constant->floating, control); break;
    case ck_imaginary: text = "(" + float_value_text(kind, constant->floating, control) + "*__I__)"; break;
    // form_constant sends only the three floating kinds here, so this branch is the complex one.
    // The real and imaginary parts each get their own suffix, and the parentheses make the sum a
    // single operand.
    default:
      text = "(" + float_value_text(kind, constant->complex->real, control) + " + " +
             float_value_text(kind, constant->complex->imaginary, control) + "*__I__)";
  }
  put_literal(text.c_str(), control);
}

/* &C::m, naming the class the pointer's type is of; no member is the null member pointer. */
void form_ptr_to_member_constant(const constant_entry* constant, output_control_block* control) {
  const void* member = constant->ptr_to_member.member;
  // The null value is written as a plain 0, without a cast to the member pointer type.
  if (!member) {
    put_literal("0", control);
    return;
  }
  put("&", control);
  // A template argument keeps its member after the lowering, which leaves the type its form.
  const type_entry* form = member_pointer_form(const_cast<type_entry*>(constant->type));
  form_class_qualifier(skip_typerefs(form)->ptr_to_member.member_class_type, control);
  uint8_t member_kind = (constant->ptr_to_member.flags & pmf_routine_member) ? iek_routine : iek_field;
  form_unqualified_name(member, member_kind, control);
}

void put_number(uint64_t value, output_control_block* control) {
  put_literal(std::to_string(value).c_str(), control);
}

/* The entity whose address a constant is, written as an lvalue; answers its type, or null for
   a label or a segment operator's value, which take no "&" and no subobject path. */
const type_entry* form_addressed_entity(const constant_entry* constant, output_control_block* control) {
  const void* entity = constant->address.entity;
  switch (constant->address.address_kind) {
    case ak_routine:
      form_name(entity, iek_routine, control);
      return static_cast<const routine_entry*>(entity)->type;
    case ak_variable:
      form_name(entity, iek_variable, control);
      return static_cast<const variable_entry*>(entity)->type;
    case ak_constant: {
      auto target = static_cast<const constant_entry*>(entity);
      // A string is the one kind of constant that has an address as an lvalue in source text.
      if (target->kind != ck_string)
        diag_internal_error("form_lvalue_for_addressed_entity: address of nonstring con");
      form_constant(target, false, control);
      return target->type;
    }
    case ak_label:
      put("&&", control);
      form_unqualified_name(entity, iek_label, control);
      return nullptr;
    case ak_function_name: {
      // A segment operator's value is an address already: the operator on the quoted name.
      auto record = static_cast<const function_name_record*>(entity);
      put(zrn_segment_operator_string(uint8_t(record->value)), control);
      put("(\"", control);
      put(record->text, control);
      put("\")", control);
      return nullptr;
    }
    case ak_uuidof:
    case ak_typeid: not_built_yet("form_constant: __uuidof and typeid addresses");
    default: diag_internal_error("form_lvalue_for_addressed_entity: bad addr constant kind");
  }
}

/* The field of a class whose bytes hold `offset`. */
const field_entry* field_at_offset(const type_entry* class_type, uint64_t offset) {
  // Unnamed fields are passed over because nothing could be written after the dot. Where fields
  // overlap, the first in the list that covers the offset wins. An offset that falls in padding
  // matches no field and gives null.
  for (const field_entry* field = class_type->class_type.fields; field; field = field->next) {
    if (!field->header.name || !field->type) continue;
    uint64_t size = skip_typerefs(field->type)->size;
    if (offset >= field->offset && offset < field->offset + size) return field;
  }
  return nullptr;
}

/* Turns the byte offset into the subobjects it selects; answers the bytes left over. */
uint64_t form_subobject_path(const type_entry* type, uint64_t offset, output_control_block* control) {
  while (offset && type) {
    type = skip_typerefs(type);
    if (type->kind == tk_array) {
      const type_entry* element = skip_typerefs(type->array.element_type);
      // The size test guards the division below. An offset at or past the end, such as a pointer
      // just behind the last element, selects no element and is handed back whole.
      if (!element->size || offset >= type->size) return offset;
      put("[", control);
      put_number(offset / element->size, control);
      put("]", control);
      offset %= element->size;
      type = element;
    } else if (is_class_kind(type->kind)) {
      const field_entry* field = field_at_offset(type, offset);
      if (!field) return offset;
      put(".", control);
      put(field->header.name, control);
      offset -= field->offset;
      type = field->type;
    } else {
      return offset;
    }
  }
  return offset;
}

/* Whether the constant's pointer designates the entity itself rather than its first element
   or its code: an array or routine used as a pointer takes no "&". */
bool decays_to_pointer(const type_entry* constant_type, const type_entry* entity_type) {
  const type_entry* entity = skip_typerefs(entity_type);
  if (entity->kind == tk_routine) return true;
  if (entity->kind != tk_array) return false;
  const type_entry* pointer = constant_type ? skip_typerefs(constant_type) : nullptr;
  return !pointer || pointer->kind != tk_pointer || skip_typerefs(pointer->pointer.pointed_to_type)->kind != tk_array;
}

void form_address_constant(const constant_entry* constant, output_control_block* control) {
  const type_entry* type = constant->type ? skip_typerefs(constant->type) : nullptr;
  // A reference binds to the entity, so no "&" is written for it; a message says in words that it
  // is a reference.
  bool reference = type && type->kind == tk_pointer && (type->pointer.pointer_flags & pf_reference);
  if (reference && !control->compilable)
    put(type->pointer.pointer_flags & pf_rvalue ? "rvalue reference to " : "reference to ", control);
  /* The entity is written to a scratch record first: whether "&" and "(char *)" go before it
     is known only once its path has been followed. */
  std::string entity_text;
  output_control_block scratch = *control;
  scratch.user_data = &entity_text;
  scratch.put_text = [](const char* text, output_control_block* block) {
    *static_cast<std::string*>(block->user_data) += text;
  };
  // Cleared so that string literals and subscripts land in the scratch text as well, in their
  // proper order, instead of reaching the client's literal sink early.
  scratch.put_literal_text = nullptr;
  const type_entry* entity_type = form_addressed_entity(constant, &scratch);
  // A label or segment operator is complete as written, so neither an offset nor an "&" is added.
  if (!entity_type) {
    put(entity_text.c_str(), control);
    return;
  }
  uint64_t offset = constant->address.offset;
  uint64_t left_over = form_subobject_path(entity_type, offset, &scratch);
  // Decay applies only at offset 0. Once a path has been written the text names a subobject, whose
  // address needs the "&", as in "&a[2]".
  bool whole_entity = offset == 0 && decays_to_pointer(constant->type, entity_type);
  // Bytes that no subobject accounts for are added through a char pointer, since arithmetic on the
  // entity's own pointer type would scale them: int a[3] with offset 12 gives "(char *)&a + 12".
  if (left_over) put("(char *)", control);
  if (!whole_entity && !reference) put("&", control);
  put(entity_text.c_str(), control);
  if (!left_over) return;
  put(" + ", control);
  put_number(left_over, control);
}

void form_aggregate_constant(const constant_entry* constant, output_control_block* control) {
  put("{", control);
  for (const constant_entry* element = constant->aggregate.first; element; element = element->next) {
    if (element != constant->aggregate.first) put(", ", control);
    form_constant(element, false, control);
  }
  put("}", control);
}

void form_designator(const constant_entry* constant, output_control_block* control) {
  // Without a field the designator stands for an array element, and its index is written instead.
  if (const field_entry* field = constant->designator.field) {
    put(".", control);
    form_unqualified_name(field, iek_field, control);
  } else {
    put("[", control);
    put_number(constant->designator.index, control);
    put("]", control);
  }
  put(" = ", control);
}

/* A template-dependent constant by its subkind; inside an expression the forms that are not
   plain names are parenthesised. */
void form_template_param_constant(const constant_entry* constant, bool in_expression, output_control_block* control) {
  uint8_t subkind = constant->template_param.kind;
  // Names are single operands already, so they return before the parentheses for in_expression are
  // written.
  if (subkind == tpc_parameter || subkind == tpc_named_value) {
    put(constant->header.name ? constant->header.name : "<unnamed>", control);
    return;
  }
  if (in_expression) put("(", control);
  // What w1 points to depends on the subkind: an expression node, another constant or a type. A
  // new subkind has to cast it to what was stored there.
  switch (subkind) {
    case tpc_expression: form_expression(static_cast<const expr_node*>(constant->template_param.w1), control); break;
    case tpc_conversion:
      put("(", control);
      form_type(constant->type, control);
      put(")", control);
      // The operand is written as part of an expression, so a negative number or a nested cast
      // brings its own parentheses.
      form_constant(static_cast<const constant_entry*>(constant->template_param.w1), true, control);
      break;
    case tpc_address:
      put("&", control);
      form_constant(static_cast<const constant_entry*>(constant->template_param.w1), true, control);
      break;
    case tpc_sizeof:
    case tpc_alignof:
      put(subkind == tpc_sizeof ? "sizeof(" : "__ALIGNOF__(", control);
      form_type(static_cast<const type_entry*>(constant->template_param.w1), control);
      put(")", control);
      break;
    default:
      if (subkind > last_template_param_constant_kind) {
        put("**BAD-TEMPLATE-PARAM-CONSTANT-KIND**", control);
        break;
      }
      not_built_yet("form_constant: template parameter constants of member, sizeof and trait forms");
  }
  if (in_expression) put(")", control);
}

void form_template_arg(const template_arg_entry* arg, output_control_block* control) {
  switch (arg->kind) {
    case tak_type: form_type(static_cast<const type_entry*>(arg->value[0]), control); break;
    case tak_nontype:
      if (arg->flags & taf_raw_integer) {
        // A raw 64-bit value, low word first.
        uint64_t low = uint32_t(reinterpret_cast<uintptr_t>(arg->value[0]));
        uint64_t high = uint32_t(reinterpret_cast<uintptr_t>(arg->value[1]));
        put_number(low | (high << 32), control);
      } else {
        form_constant(static_cast<const constant_entry*>(arg->value[0]), false, control);
      }
      break;
    case tak_template: {
      auto entry = static_cast<const template_entry*>(arg->value[0]);
      put(entry && entry->header.name ? entry->header.name : "<unnamed>", control);
      break;
    }
    default: diag_internal_error("form_template_args: bad arg kind");
  }
  if (arg->flags & taf_pack_expansion) put("...", control);
}

}  // namespace

// Chooses the form by the constant's kind and is called again for nested constants. in_expression
// affects only integers and template-dependent constants, directly or through what they contain;
// the other kinds are written the same way in both places.
void form_constant(const constant_entry* constant, bool in_expression, output_control_block* control) {
  switch (constant->kind) {
    case ck_error: put_placeholder("<error-constant>", "form_constant: error constant", control); return;
    case ck_integer: form_integer_constant(constant, in_expression, control); return;
    case ck_string: form_string_constant(constant, control); return;
    case ck_float:
    case ck_imaginary:
    case ck_complex: form_float_constant(constant, control); return;
    case ck_ptr_to_member: form_ptr_to_member_constant(constant, control); return;
    case ck_address: form_address_constant(constant, control); return;
    case ck_address_difference:
      put("(", control);
      // Both operands are written as expression parts, so a negative or cast operand cannot run
      // into the minus between them.
      form_constant(constant->difference.minuend, true, control);
      put(" - ", control);
      form_constant(constant->difference.subtrahend, true, control);
      put(")", control);
      return;
    case ck_dynamic_init:
      put_placeholder("dynamic-init: ", "form_constant: dynamic-init constant", control);
      form_dynamic_init(constant->init, control);
      return;
    case ck_aggregate: form_aggregate_constant(constant, control); return;
    case ck_init_repeat:
      // There is no source syntax for a repeated element, so this form is for messages only: three
      // zeros read "<3 repetitions of 0>".
      put_placeholder("<", "form_constant: repeat constant", control);
      put_number(constant->repeat.count, control);
      put(" repetitions of ", control);
      form_constant(constant->repeat.element, false, control);
      put(">", control);
      return;
    case ck_designator: form_designator(constant, control); return;
    case ck_encoded_aggregate:
      form_encoded_aggregate(
          constant, [control](const char* text) { put(text, control); },
          [control](const char* digits) { put_literal(digits, control); });
      return;
    case ck_template_param: form_template_param_constant(constant, in_expression, control); return;
    default: diag_internal_error("form_constant: bad constant kind");
  }
}

void form_expression(const expr_node* expr, output_control_block* control) {
  // A client callback takes over the whole expression, including any pack expansion dots.
  // Compilable output depends on it, as the forms below are only good enough for messages.
  if (control->expression_callback) {
    control->expression_callback(expr, control);
    return;
  }
  if (control->compilable) diag_internal_error("form_expression: doesn't handle compilable output");
  switch (expr->kind) {
    case enk_error: put("<error>", control); break;
    case enk_constant: form_constant(expr->constant, true, control); break;
    case enk_variable: form_name(expr->variable, iek_variable, control); break;
    case enk_field: form_name(expr->field, iek_field, control); break;
    case enk_routine: form_name(expr->routine, iek_routine, control); break;
    case enk_param_ref:
      put("<parameter #", control);
      put_number(uint64_t(expr->param_ref.number), control);
      // Levels count from 1 for the innermost list, which is shown without a remark; 2 adds "(one
      // level up)" and 4 adds "(3 levels up)".
      if (expr->param_ref.levels == 2) {
        put(" (one level up)", control);
      } else if (expr->param_ref.levels > 2) {
        put(" (", control);
        put_number(uint64_t(expr->param_ref.levels - 1), control);
        put(" levels up)", control);
      }
      put(">", control);
      break;
    case enk_dynamic_init: {
      const type_entry* type = expr->type ? skip_typerefs(expr->type) : nullptr;
      // Value initialization of a named class can be shown as the source would have it, as in
      // "C()"; other dynamic initializations get the general placeholder.
      bool value_init = expr->init && (expr->init->kind == dik_none || expr->init->kind == dik_zero);
      if (value_init && type && is_class_kind(type->kind) && type->header.name) {
        form_type(expr->type, control);
        put("()", control);
        break;
      }
      put("<expression>", control);
      break;
    }
    default: put("<expression>", control);
  }
  if (expr->flags & enf_pack_expansion) put("...", control);
}

// Wording for messages; form_constant rejects compilable output before it comes here. Constants
// and expressions lead back into form_constant and form_expression, so initializers nest to
// whatever depth the IL has.
void form_dynamic_init(const dynamic_init* init, output_control_block* control) {
  switch (init->kind) {
    case dik_none: put("<no-init>", control); return;
    case dik_zero: put("<zero-init>", control); return;
    case dik_constant:
    case dik_nonconstant_aggregate: form_constant(init->constant, false, control); return;
    case dik_expression: form_expression(init->expression, control); return;
    case dik_class_returning_call:
      put("call returning class: ", control);
      form_expression(init->expression, control);
      return;
    case dik_constructor: put("<constructor-call>", control); return;
    case dik_bitwise_copy: put("<bitwise-copy>", control); return;
    default: diag_internal_error("form_dynamic_init: bad kind");
  }
}
void form_template_args(const template_arg_entry* args, output_control_block* control) {
  put("<", control);
  bool first = true;
  for (const template_arg_entry* arg = args; arg; arg = arg->next) {
    // The marker of a pack's start has no text of its own. It is skipped before the separator is
    // considered, so int, marker, char gives "<int, char>", and a leading marker leaves no comma
    // behind.
    if (arg->kind == tak_pack_start) continue;
    if (!first) put(", ", control);
    first = false;
    form_template_arg(arg, control);
  }
  put(">", control);
}

namespace {

// Depends on each entity record beginning with its source_corresp; a pointer to anything else
// would be misread.
const source_corresp& header_of(const void* entity) { return *static_cast<const source_corresp*>(entity); }

/* The namespaces and classes around an entity, outermost first, each followed by "::". */
void form_scope_qualifier(const il_scope* scope, output_control_block* control) {
  // A missing scope, or one that is neither a class nor a namespace, ends the recursion with
  // nothing written, so entities local to a routine appear unqualified.
  if (!scope) return;
  if (scope->kind == sk_class && scope->assoc) {
    // A class brings its own surroundings: form_class_qualifier calls form_name, which comes back
    // here for the class's parent. A member of C in namespace N thus gets "N::" and then "C::".
    form_class_qualifier(static_cast<const type_entry*>(scope->assoc), control);
    return;
  }
  if (scope->kind != sk_namespace || !scope->assoc) return;
  const source_corresp& space = header_of(scope->assoc);
  // The parent is written before the namespace's own name, which puts the outermost scope first.
  form_scope_qualifier(space.parent_scope, control);
  form_unqualified_name(scope->assoc, iek_namespace, control);
  put("::", control);
}

}  // namespace

void form_class_qualifier(const type_entry* class_type, output_control_block* control) {
  if (control->class_qualifier_callback) {
    control->class_qualifier_callback(class_type, control);
    // The callback wrote the text itself, so the final character of "::" is recorded by hand.
    last_written = ':';
    return;
  }
  form_name(class_type, iek_type, control);
  put("::", control);
}

void form_name(const void* entity, uint8_t entity_kind, output_control_block* control) {
  if (control->name_callback) {
    control->name_callback(entity, entity_kind, control);
    // Any letter would do: it tells blank_before_declarator that a name was just written, so a "*"
    // after it gets its blank.
    last_written = 'a';
    return;
  }
  if (control->compilable) diag_internal_error("form_name: doesn't handle compilable output");
  // The scopes come first and template arguments last, as in "N::C<int>". C has no scope operator,
  // so names there stay bare.
  if (cplusplus_mode()) form_scope_qualifier(header_of(entity).parent_scope, control);
  form_unqualified_name(entity, entity_kind, control);
  if (cplusplus_mode() && entity_kind == iek_type && !control->no_class_template_args) {
    auto type = static_cast<const type_entry*>(entity);
    // The kind has to be tested before class_type is read, since a type entity may also be an enum
    // or a typedef.
    if (is_class_kind(type->kind) && type->class_type.supplement && type->class_type.supplement->template_args)
      form_template_args(type->class_type.supplement->template_args, control);
  }
}

void form_unqualified_name(const void* entity, uint8_t entity_kind, output_control_block* control) {
  const source_corresp& header = header_of(entity);
  // With declared_names the name comes from declared_name instead of the header; a null result
  // from either leads to the placeholders below.
  if (const char* name = control->declared_names ? declared_name(header) : header.name) {
    put(name, control);
    return;
  }
  // An unnamed routine is named by its special kind.
  uint8_t special = entity_kind == iek_routine ? static_cast<const routine_entry*>(entity)->special_kind : uint8_t(rsk_ordinary);
  put(special == rsk_constructor  ? "<constructor>"
      : special == rsk_destructor ? "<destructor>"
      : special == rsk_conversion ? "<conversion>"
                                  : "<unnamed>",
      control);
}

const char* zrn_segment_operator_string(uint8_t kind) {
  switch (kind) {
    case 0: return "__segment_begin";
    case 1: return "__segment_end";
    case 2: return "__segment_size";
    default: diag_internal_error("zrn_segment_operator_string: bad kind");
  }
}
