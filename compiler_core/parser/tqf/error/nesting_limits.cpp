/* The nesting limits and the counts of the levels open. */
#include "compiler_core/parser/tqf/error/nesting_limits.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"

#include <array>
#include <string>

namespace {

/* An expression level costs the most stack, statements the least; declarators and class bodies
   lie between. A statement level also allows long chains of "else if". */
constexpr std::array<int32_t, nk_count> limits = {256, 1024, 256, 256};
constexpr std::array<const char*, nk_count> construct_names = {"expressions", "statements", "declarators",
                                                               "class definitions"};

std::array<int32_t, nk_count> open_levels = {};

[[noreturn]] void nested_too_deep(nesting_kind kind, const source_position& position) {
  std::string limit = std::to_string(limits[kind]);
  diag_catastrophe_with_strings_at(ec_zrn_nesting_too_deep, construct_names[kind], limit.c_str(), &position);
}

}  // namespace

int32_t nesting_limit(nesting_kind kind) { return limits[kind]; }

nesting_level::nesting_level(nesting_kind kind, const source_position& position) : kind_(kind) {
  if (++open_levels[kind] > limits[kind]) nested_too_deep(kind, position);
}

nesting_level::~nesting_level() { --open_levels[kind_]; }

void check_nesting_levels(nesting_kind kind, int32_t levels, const source_position& position) {
  if (open_levels[kind] + levels > limits[kind]) nested_too_deep(kind, position);
}

void reset_nesting_levels() { open_levels = {}; }
