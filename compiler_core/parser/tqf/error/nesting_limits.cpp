/* The nesting limits and the counts of the levels open. */
#include "compiler_core/parser/tqf/error/nesting_limits.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

/* The stack the main thread may grow to. A process may raise its own limit as far as the hard
   limit allows; 112 MB stays inside the room the system leaves below the stack of a process
   started with the usual limit of 8 MB. */
constexpr rlim_t wanted_stack = rlim_t(112) << 20;

/* An expression level costs the most stack, statements the least; declarators and class bodies
   lie between. Statements (long chains of "else if" among them) go deeper where the stack has
   been raised: generated code nests blocks thousands deep. */
std::array<int32_t, nk_count> limits = {256, 1024, 256, 256};
constexpr int32_t statement_limit_on_raised_stack = 16384;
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

void reset_nesting_levels() {
  open_levels = {};
  rlimit stack{};
  bool raised = getrlimit(RLIMIT_STACK, &stack) == 0 && (stack.rlim_cur == RLIM_INFINITY || stack.rlim_cur >= wanted_stack);
  limits[nk_statement] = raised ? statement_limit_on_raised_stack : 1024;
}

void raise_stack_limit() {
  rlimit stack{};
  if (getrlimit(RLIMIT_STACK, &stack) != 0 || stack.rlim_cur == RLIM_INFINITY || stack.rlim_cur >= wanted_stack) return;
  stack.rlim_cur = stack.rlim_max == RLIM_INFINITY ? wanted_stack : std::min(wanted_stack, stack.rlim_max);
  setrlimit(RLIMIT_STACK, &stack);
}
