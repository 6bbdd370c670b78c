// Both directions of the kind/operator numbering, expanded from one table.
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"

#include <array>

namespace {

constexpr int32_t kNone = -1;
constexpr int32_t kKindCount = 96;
constexpr int32_t kOperatorCount = 96;

// Entries not named in the table stay at -1, which Lookup turns into the fatal error.
struct Tables {
  std::array<int32_t, kKindCount> toOperator;
  std::array<int32_t, kOperatorCount> toKind;
};

constexpr Tables MakeTables() {
  Tables tables{};
  tables.toOperator.fill(kNone);
  tables.toKind.fill(kNone);
// The third argument decides whether the operator also leads back to this kind; without it only
// the forward entry is set.
#define GO_OPERATOR(kind, op, reachable) \
  tables.toOperator[kind] = op;          \
  if (reachable) tables.toKind[op] = kind;
#include "compiler_core/optimizer/adapter/GoCvmOperators.def"
#undef GO_OPERATOR
  return tables;
}

// Built at compile time, so a table entry with an index outside the arrays fails the build.
constexpr Tables kTables = MakeTables();

int32_t Lookup(const std::array<int32_t, 96>& table, int32_t index) {
  // The unsigned cast sends negative indexes past the end, so one comparison covers both bounds.
  int32_t answer = uint32_t(index) < table.size() ? table[size_t(index)] : kNone;
  if (answer == kNone) FatalGeneralErrorF("Illegal CVM (%d)", int(index));
  return answer;
}

}  // namespace

int32_t GoKindToCvmOperator(int32_t kind) { return Lookup(kTables.toOperator, kind); }

int32_t GoCvmOperatorToKind(int32_t op) { return Lookup(kTables.toKind, op); }

int32_t GoCvmOperatorOf(const GoCvm& node) {
  // The storage flag, not the kind alone, picks the operator, so variable addresses are settled
  // before the table.
  if (const GoVarAddrCvm* address = node.AsVarAddr()) return address->Flag() ? go_op_auto_addr : go_op_var_addr;
  return GoKindToCvmOperator(node.Kind());
}
