// Kinds whose operands must have the result's size: the plain arithmetic and bitwise
// operations, stores and a conditional's two alternatives; comparisons want their two operands
// of one size, loads and stores an address of what they access. Shifts, conversions, address
// arithmetic, compound assignments (their value may be of any arithmetic type) and calls are
// not checked.
#include "tools/goir/GoIrSizeCheck.h"

#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoTreeDepth.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tools/goir/GoIrKinds.h"

namespace {

// 0 for a type without a size of its own (void, a function).
uint64_t SizeOf(const GoExprCvm* expr) {
  PaType* type = expr ? expr->Type() : nullptr;
  if (!type || type->AsFunction() || type->AsVoid()) return 0;
  return type->Size();
}

bool IsSameSizeOperation(int32_t kind) {
  return (kind >= go_add && kind <= go_rem) || (kind >= go_and && kind <= go_xor) || kind == go_alternatives;
}

bool IsComparison(int32_t kind) { return kind >= go_gt && kind <= go_ne; }

class Checker {
public:
  void Root(const GoRootCvm* head) {
    for (const GoRootCvm* root = head; root;) {
      if (const GoRootExprCvm* holder = root->AsRootExpr(go_any_kind)) Expr(holder->Expr());
      root = root->Next() == head ? nullptr : root->Next();
    }
  }

  std::vector<std::string> findings;

private:
  void Expr(const GoExprCvm* expr) {
    if (!expr) return;
    GoDepthGuard guard("GoIrSizeCheck");
    if (const GoStmtExprCvm* statements = expr->AsStmtExpr()) Root(statements->Statement());
    Expr(expr->Op1());
    Expr(expr->Op2());
    const int32_t kind = expr->Kind();
    const uint64_t result = SizeOf(expr);
    const uint64_t left = SizeOf(expr->Op1());
    const uint64_t right = SizeOf(expr->Op2());
    if ((kind == go_load || kind == go_store) && result) {
      PaType* address = expr->Op1() ? expr->Op1()->Type() : nullptr;
      PaType* target = address && address->AsPointer() ? address->PointedToType() : nullptr;
      if (target && !target->AsVoid() && !target->AsFunction() && target->Size() != result)
        Note(std::string(GoIrKindName(kind)) + " of " + std::to_string(result) + " bytes through a pointer to " +
             std::to_string(target->Size()));
    }
    if (kind == go_store && result && right && right != result)
      Note(std::string("store of a ") + std::to_string(right) + "-byte value into " + std::to_string(result) + " bytes");
    if ((IsSameSizeOperation(kind) && (left != result || right != result) && left && right) ||
        (IsComparison(kind) && left && right && left != right))
      Note(std::string(GoIrKindName(kind)) + " of " + std::to_string(left) + " bytes and " + std::to_string(right) +
           " bytes" + (IsComparison(kind) ? "" : " into " + std::to_string(result)));
  }

  void Note(std::string finding) { findings.push_back(std::move(finding)); }
};

}  // namespace

std::vector<std::string> GoIrSizeCheck(const GoRootCvm* head) {
  Checker checker;
  checker.Root(head);
  return std::move(checker.findings);
}
