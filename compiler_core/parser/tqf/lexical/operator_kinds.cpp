/* The operator kind of each token that can follow "operator": the kinds number the operator
   functions (1 new, 2 delete, 3 new[], 4 delete[], 5 "+" ... 45 ">?"); "(" and "[" stand for the
   call and subscript operators, whose closers must follow. Also the names of operator
   functions, interned once per kind (and, for new and new[], once per memory). */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"

#include <string>

#include <algorithm>
#include <array>

namespace {

/* The entry after the last token code guards the table's length. */
constexpr uint8_t table_end_guard = '.';

// Value initialisation leaves 0 for each token not listed, and opname_kind_for_token hands that 0
// on as "no operator". The table is also read backwards by operator_spelling, so each kind should
// belong to one token only.
constexpr std::array<uint8_t, token_code_count> make_operator_kind_table() {
  std::array<uint8_t, token_code_count> table{};
  // new and delete appear only in their plain forms, because the array forms span several tokens.
  // A caller that has seen the brackets must choose opk_array_new or opk_array_delete itself.
  constexpr std::pair<uint16_t, uint8_t> kinds[] = {
      {tok_kw_new, opk_new},     {tok_kw_delete, opk_delete}, {tok_plus, 5},          {tok_minus, 6},
      {tok_star, 7},             {tok_slash, 8},              {tok_percent, 9},       {tok_caret, 10},
      {tok_amp, 11},             {tok_bar, 12},               {tok_tilde, 13},        {tok_exclam, 14},
      {tok_assign, 15},          {tok_less, 16},              {tok_greater, 17},      {tok_plus_assign, 18},
      {tok_minus_assign, 19},    {tok_star_assign, 20},       {tok_slash_assign, 21}, {tok_percent_assign, 22},
      {tok_caret_assign, 23},    {tok_amp_assign, 24},        {tok_bar_assign, 25},   {tok_lshift, 26},
      {tok_rshift, 27},          {tok_rshift_assign, 28},     {tok_lshift_assign, 29}, {tok_equal_equal, 30},
      {tok_not_equal, 31},       {tok_less_equal, 32},        {tok_greater_equal, 33}, {tok_amp_amp, 34},
      {tok_bar_bar, 35},         {tok_plus_plus, 36},         {tok_minus_minus, 37},  {tok_comma, 38},
      {tok_arrow_star, 39},      {tok_arrow, 40},             {tok_lparen, opk_call}, {tok_lbracket, opk_subscript},
      {tok_question, 43},        {tok_min, 44},               {tok_max, 45}};
  for (auto [token, kind] : kinds) table[token] = kind;
  table[tok_last] = table_end_guard;
  return table;
}

constexpr std::array<uint8_t, token_code_count> operator_kind_of_token = make_operator_kind_table();
// Fails the build if the guard did not end up in the slot of tok_last, the entry that both lookups
// below must stay clear of.
static_assert(operator_kind_of_token[tok_last] == table_end_guard);

// Serves as the "no memory given" mark and as the row length of new_identifier_of_memory. Real
// memories are therefore 0 to 254, and the mark itself is one past the last slot.
constexpr uint8_t no_memory = 255;

/* Interned operator function names: one per kind, and for new and new[] one per memory. */
identifier_entry* identifier_of_kind[operator_kind_count];
// The first index is 0 for new and 1 for new[], the second is the memory.
identifier_entry* new_identifier_of_memory[2][no_memory];

bool is_allocation_kind(uint8_t kind) { return kind == opk_new || kind == opk_array_new; }

// Builds the name and enters it in the identifier table. The kind must be one that
// operator_spelling can spell, since the result is read without a null test.
identifier_entry* intern_operator_name(uint8_t kind, uint8_t memory) {
  const char* spelling = operator_spelling(kind);
  std::string name = "operator";
  // The second character tells words from symbols: "new" has 'e' there and gives "operator new",
  // while "+" has only its terminator and gives "operator+", and "()" gives "operator()".
  if (is_identifier_char(spelling[1])) name += ' ';
  name += spelling;
  // Only a memory other than the default adds its keyword, so the allocation functions of
  // different memories get different identifiers while the default one keeps the plain name.
  if (memory != no_memory && !pa_default_memory_attribute_is(memory)) {
    name += ' ';
    name += pa_memory_attribute_keyword(memory);
  }
  identifier_entry* identifier = nullptr;
  find_or_enter_identifier(name.data(), name.size(), &identifier);
  // The kind is stored on the shared table entry, so whoever finds the same name later can tell
  // that it is an operator function.
  identifier->operator_kind = kind;
  return identifier;
}

identifier_entry* operator_identifier(uint8_t kind, uint8_t memory) {
  if (!is_allocation_kind(kind)) {
    // A reference to the slot, so that the assignment below fills the table and not a local copy.
    identifier_entry*& cached = identifier_of_kind[kind];
    if (!cached) cached = intern_operator_name(kind, memory);
    return cached;
  }
  // Has to come before the lookup below, because no_memory would index just behind the row.
  if (memory == no_memory) assertion_failed("make_operator_function_locator:", "operator new without a memory");
  identifier_entry*& cached = new_identifier_of_memory[kind == opk_array_new][memory];
  if (!cached) {
    cached = intern_operator_name(kind, memory);
    if (pa_default_memory_attribute_is(memory)) identifier_of_kind[kind] = cached;
  }
  return cached;
}

}  // namespace

// Returns 0 for codes out of range and for tokens that name no operator. tok_last itself is
// refused as well, since its slot holds the guard and not a kind.
uint8_t opname_kind_for_token(int32_t token) {
  if (token < 0 || token >= tok_last) return 0;
  return operator_kind_of_token[size_t(token)];
}

// Finds the spelling by searching the token table for the kind: 5 leads to tok_plus and so to that
// token's name. The four cases up front cannot be found this way, as the array forms have no token
// and "(" and "[" are only the opening halves. Returns null for a kind out of range or without a
// token.
const char* operator_spelling(int32_t kind) {
  switch (kind) {
    case opk_array_new: return "new[]";
    case opk_array_delete: return "delete[]";
    case opk_call: return "()";
    case opk_subscript: return "[]";
    default: break;
  }
  if (kind <= opk_none || kind >= operator_kind_count) return nullptr;
  for (int32_t token = 0; token < tok_last; ++token)
    if (operator_kind_of_token[size_t(token)] == kind) return token_names[token];
  return nullptr;
}

void make_operator_function_locator(uint8_t kind, uint8_t memory, id_locator* locator, const source_position& position) {
  *locator = locator_template;
  // The template copy above overwrites the whole locator, so all fields must be set after it. The
  // flag further down is or-ed in to keep the flags that the template brings.
  locator->position = position;
  locator->identifier = operator_identifier(kind, memory);
  locator->name_flags |= lnf_operator_function;
  locator->memory_attribute = memory;
  locator->operator_or_conversion = kind;
}

// Empties both caches, so each name is interned again at its first request and no entry cached for
// an earlier compilation is handed out. Must run before the first operator name of a compilation
// is asked for.
void operator_names_init_for_compilation() {
  std::fill(std::begin(identifier_of_kind), std::end(identifier_of_kind), nullptr);
  for (auto& slots : new_identifier_of_memory) std::fill(std::begin(slots), std::end(slots), nullptr);
}
