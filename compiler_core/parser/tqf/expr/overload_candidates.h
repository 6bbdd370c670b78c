/* Ranking the routines of an overload set against a call's arguments: each viable routine gets
   a match level per argument (0 exact, including the lvalue, array and qualification
   adjustments; 1 promotion; 2 conversion, a derived-to-base one included; 3 user-defined, by a
   converting constructor; 4 passed to the ellipsis), a member function also one for the object
   it is called for, and the routine no worse for every argument and better for one is the best.
   A conversion function of an argument's class is a user-defined conversion too (level 3);
   two of them compare only when they call the same function, by the standard conversion of
   its result. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <vector>

/* Note 421, "function %n": one candidate listed under an overload or conversion message. */
constexpr int32_t candidate_note = 421;

enum match_level : uint8_t {
  aml_exact = 0,
  aml_promotion = 1,
  aml_conversion = 2,
  /* A converting constructor or a conversion function takes the argument to the parameter. */
  aml_user_defined = 3,
  aml_ellipsis = 4,
  aml_no_match = 6,
};

enum reference_parameter_kind : uint8_t { rk_none, rk_lvalue, rk_rvalue };

struct argument_match {
  uint8_t level;
  bool to_bool;
  /* A pointer or reference to a more qualified type than the argument's. */
  bool adds_qualification;
  /* The base class a derived-to-base conversion reaches, else null. */
  type_entry* base = nullptr;
  /* Level 3 through a conversion function: the function (null when several tie) and the
     level of the standard conversion of its result to the parameter. */
  symbol_entry* converter = nullptr;
  uint8_t second_level = 0;
  /* A reference or object parameter in another memory than the argument's object. */
  bool memory_mismatch = false;
  /* The object a static member function is called for: it takes no part in the ranking. */
  bool unranked = false;
  /* What a pointer or reference parameter (or the object parameter) refers to, without its
     qualifiers, and the cv-qualifiers it has there: of two matches that add qualification to
     one type, the one adding fewer is the better. Null when the parameter is neither. */
  type_entry* referred = nullptr;
  uint32_t referred_cv = 0;
  /* A reference parameter: of two that bind an rvalue, an rvalue reference beats an lvalue one. */
  uint8_t reference_kind = rk_none;
};

/* The template arguments written with the name called ("f<int>", "f<>"): only templates are
   candidates then, their first parameters taking the arguments and the rest deduced. */
struct written_template_args {
  template_arg_entry* args; /* null for "<>" */
};

struct call_candidate {
  symbol_entry* symbol;
  /* The object's match first for a member function called for an object. */
  std::vector<argument_match> matches;
  /* A built-in operator from its operand pattern: the type codes of its alternative. */
  const char* builtin_codes = nullptr;
  /* What a template was deduced from beside the arguments, else null. */
  const written_template_args* written_args = nullptr;
};

/* How the argument reaches a parameter of the type; level 6 when it cannot. Without
   `user_conversions` (while a user-defined conversion is itself being chosen) no converting
   constructor is tried. */
argument_match match_call_argument(const operand* argument, type_entry* parameter_type, bool user_conversions = true);

/* The candidate for the routine or member function `member` (`object` the object a member
   function is called for, else null), or false when it cannot take these arguments; then
   `object_rejected`, when given, is set if the object's qualifiers were what it refused. A
   member a using-declaration brought into a class (its projection) takes the object as a
   member of that class; the candidate holds the member it stands for. With `written_args` a
   routine that is no template is no candidate. */
bool viable_call_candidate(symbol_entry* member, const operand* object, const std::vector<const operand*>& arguments,
                           call_candidate* result, bool* object_rejected = nullptr, bool user_conversions = true,
                           const written_template_args* written_args = nullptr);

/* Whether `count` arguments can be those of the routine type: a parameter for each, or the
   ellipsis for those beyond, and a default argument for the first parameter left over. Tried
   before any argument is matched. */
bool arguments_fit_parameters(const routine_supplement* supplement, size_t count);

/* The matches of the arguments with the parameters of a routine type, appended to `matches`;
   false when they cannot be its arguments. With `defaults_counted` (a function template's
   instance, whose defaults stay tokens until it is called) the parameters left over take
   defaults. */
bool match_call_arguments(const routine_supplement* supplement, const std::vector<const operand*>& arguments,
                          bool user_conversions, std::vector<argument_match>* matches, bool defaults_counted = false);

/* Whether a value of type `from` (an lvalue of the referred type for a reference) reaches a
   parameter of type `to`; nothing is reported. */
bool converts_implicitly(type_entry* from, type_entry* to);

/* The candidates of the overload set or single routine `symbol`, in declaration order: the
   members brought in by using-declarations as their projections. */
std::vector<symbol_entry*> routines_of_overload_set(symbol_entry* symbol);

/* The element of `items` that beats each other one: `compare(a, b)` is positive when `a` is
   better. The first pass keeps the one no later element beats; the second puts in `tied` each
   other element it does not beat (empty when it is the best). Ordering is not transitive, so
   the second pass is no formality. */
template <class Item, class Compare>
size_t best_of_two_passes(const std::vector<Item>& items, Compare compare, std::vector<size_t>* tied) {
  size_t best = 0;
  for (size_t i = 1; i < items.size(); ++i)
    if (compare(items[i], items[best]) > 0) best = i;
  tied->clear();
  for (size_t i = 0; i < items.size(); ++i)
    if (i != best && compare(items[best], items[i]) <= 0) tied->push_back(i);
  return best;
}

/* The index of the best viable candidate for a call of `argument_count` arguments (an
   operator's operands), or -1 when several are best; `rivals` then gets them, the first that
   looked best at their head. */
int32_t best_call_candidate(const std::vector<call_candidate>& viable, size_t argument_count,
                            std::vector<call_candidate>* rivals);

/* What a call of the chosen candidate calls: its routine, or for a template the instance for
   the arguments it was chosen for. */
symbol_entry* chosen_call_routine(const call_candidate& chosen, const std::vector<const operand*>& arguments);

/* Note 739 with the argument types. */
void add_argument_types_note(const std::vector<const operand*>& arguments);

/* The match of a value of type `source` converted to `target` by a standard conversion. */
argument_match match_standard_conversion(type_entry* source, type_entry* target);

/* +1 when `a` is the better match, -1 when `b` is, 0 when neither. */
int compare_argument_matches(const argument_match& a, const argument_match& b);
