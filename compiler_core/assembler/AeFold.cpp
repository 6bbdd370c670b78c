// Folding of work trees: operators over constants become constants, relocatable values keep
// their segment through + and -, and in mode 1 label distances fold only when no instruction
// of variable size lies between the labels. Range limits are checked on folded constants.
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AeExpressionImpl.h"
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

bool IsLabelWithInstruction(const AeExprConstant& c) { return c.isLabel && c.instruction; }

// Without an instruction the group is -1, which keeps it distinct from group 0, the one that marks
// a final position.
int32_t Group(const AeExprConstant& c) { return c.instruction ? c.instruction->SizeGroup() : -1; }

// A label that is final by itself: its instruction is preceded by no variable-size one.
bool IsFinalLabel(const AeExprConstant& c) { return c.isLabel && c.instruction && c.instruction->SizeGroup() == 0; }

// Carries the operator's limit and origin over to the constant, so CheckNodeLimit can still test a
// limit set on the operator. Relocation, segment and location dependence are left for TryFold to
// fill in.
AeExprConstantInteger* Result(int64_t value, const AeExprOperator& node, const DiSourceRange& range) {
  auto* result = new AeExprConstantInteger(value, range);
  result->limit = node.limit;
  result->origin = node.origin;
  return result;
}

}  // namespace

// Works bottom-up, so a subtree of constants collapses in a single pass. The slot is a reference
// to the pointer in the parent, which lets TryFold swap the node in place.
int32_t AeExpressionImpl::Fold(AeExprNode*& slot, AeExprNode* parent, int32_t mode, DiSourceRange& problem,
                               bool report, bool checkLimits) {
  AeExprNode* node = slot;
  if (!node) return 0;
  int32_t count = Fold(node->left, node, mode, problem, report, checkLimits);
  AcCore* core = AcCore::Current();
  // In ELF mode a symbol node stays in the tree and may carry its value as the left branch. Only
  // that value is folded, and the symbol itself is left for relocations.
  if (node->AsSymbol() && core && core->ElfMode()) {
    if (node->middle) FatalGeneralError("unexpected middle branch on symbol node");
    if (node->right) FatalGeneralError("unexpected right-hand branch on symbol node");
    return count;
  }
  count += Fold(node->middle, node, mode, problem, report, checkLimits);
  count += Fold(node->right, node, mode, problem, report, checkLimits);
  (void)parent;
  if (AeExprOperator* op = node->AsOperator()) count += TryFold(slot, *op, mode, problem, report);
  // Uses the slot and not `node`, because TryFold may have deleted the node and put a constant
  // there.
  CheckNodeLimit(slot, checkLimits);
  return count;
}

int32_t AeExpressionImpl::TryFold(AeExprNode*& slot, AeExprOperator& node, int32_t mode, DiSourceRange& problem,
                                  bool report) {
  AeExprConstant* l = node.left ? node.left->AsConstant() : nullptr;
  if (!l) return 0;
  AeExprConstantInteger* result = nullptr;

  if (node.middle) {
    AeExprConstant* m = node.middle->AsConstant();
    AeExprConstant* r = node.right ? node.right->AsConstant() : nullptr;
    // All three operands must be absolute constants. There is no relocatable form of a ternary
    // result.
    if (!m || !r || l->relocation || m->relocation || r->relocation) return 0;
    if (mode == 1 && IsLabelWithInstruction(*l) && IsLabelWithInstruction(*m) && IsLabelWithInstruction(*r) &&
        (Group(*l) || Group(*m) || Group(*r)))
      return 0;
    AeCalculation c = AeCalculateTernary(*this, node, *l, *m, *r, report);
    if (!c.computed) return 0;
    result = Result(c.value, node, SourceRangeUnion(SourceRangeUnion(l->range, m->range), r->range));
    result->locationDependent = l->locationDependent || m->locationDependent || r->locationDependent;
  } else if (node.right) {
    AeExprConstant* r = node.right->AsConstant();
    if (!r) return 0;
    DiSourceRange range = SourceRangeUnion(l->range, r->range);
    bool locationDependent = l->locationDependent || r->locationDependent;
    // Two absolute operands, or the distance between two addresses in one segment: offsets 24 and
    // 8 give the absolute value 16. With different segments neither this case nor the additive one
    // below applies, and the operator stays.
    bool absoluteCase = (!l->relocation && !r->relocation) ||
                        (node.code == kOpSub && l->relocation && r->relocation && l->segment == r->segment);
    if (absoluteCase) {
      // Mode 0 accepts the current offsets. Mode 1 computes if no label is involved, or if the
      // single label is final by itself.
      bool compute = mode == 0 || (!l->isLabel && !r->isLabel) ||
                     (l->isLabel != r->isLabel && IsFinalLabel(l->isLabel ? *l : *r));
      if (!compute && node.code == kOpSub && IsLabelWithInstruction(*l) && IsLabelWithInstruction(*r) &&
          l->segment == r->segment) {
        // Equal groups mean that nothing of variable size lies between the labels. Groups 3 and 3
        // fold; groups 2 and 3 do not, and the instruction of the label in group 3 is noted unless
        // an earlier problem already fills the range.
        compute = Group(*l) != -1 && Group(*l) == Group(*r);
        if (!compute && problem.IsEmpty()) problem = (Group(*l) > Group(*r) ? *l : *r).instruction->ItemRange();
      }
      if (compute) {
        AeCalculation c = AeCalculateBinary(*this, node, *l, *r, report);
        if (c.computed) {
          result = Result(c.value, node, range);
          result->locationDependent = locationDependent;
        }
      }
    }
    // Relocatable plus or minus absolute, or absolute plus relocatable: the result lies in
    // the relocatable operand's segment.
    bool additive = node.code == kOpAdd || node.code == kOpSub;
    // Offset 16 plus 4 gives offset 20 in the same segment. An absolute value minus an address has
    // no such form, so no operand is chosen and the operator stays.
    AeExprConstant* relocatable = nullptr;
    if (additive && l->relocation && !r->relocation) relocatable = l;
    if (node.code == kOpAdd && !l->relocation && r->relocation) relocatable = r;
    if (!result && relocatable) {
      AeCalculation c = AeCalculateBinary(*this, node, *l, *r, report);
      if (c.computed) {
        result = Result(c.value, node, range);
        result->relocation = 1;
        result->segment = relocatable->segment;
        result->isLocationCounter = relocatable->isLocationCounter;
        result->locationDependent = locationDependent;
      }
    }
  } else {
    // A unary operator on an address has no relocatable result, so the node is kept.
    if (l->relocation) return 0;
    if (mode == 1 && IsLabelWithInstruction(*l) && Group(*l)) return 0;
    AeCalculation c = AeCalculateUnary(*this, node, *l, report);
    if (!c.computed) return 0;
    result = Result(c.value, node, l->range);
    result->locationDependent = l->locationDependent;
  }
  if (!result) return 0;
  // The slot gets its new node before the old tree is released. From then on the operator and its
  // operands must not be used.
  AeExprNode* old = slot;
  slot = result;
  DeleteTree(old);
  return 1;
}

void AeExpressionImpl::CheckNodeLimit(AeExprNode* node, bool checkLimits) {
  AeExprConstant* constant = node ? node->AsConstant() : nullptr;
  AeExprConstantInteger* integer = constant ? constant->AsInteger() : nullptr;
  AeLimit* limit = integer ? integer->Limit() : nullptr;
  if (!limit) return;
  // A relocatable value is not tested. A failure is first noted silently; with checkLimits the
  // next step reports it in the same call and moves to kFailureReported, which blocks further
  // messages.
  if (limitState == kNoFailure && !integer->relocation && !limit->Check(integer->value, false))
    limitState = kSilentFailure;
  if (checkLimits && limitState == kSilentFailure) {
    limit->Check(integer->value, true);
    limitState = kFailureReported;
  }
}

// Expands the base tree again into a scratch expression and folds it in mode 1, so the
// expression's own work tree is not touched. A circular reference counts as a problem.
bool AeExpressionImpl::ModuleFinalProblem(bool report) {
  AeExpression scratch;
  AeExpressionImpl& temporary = *scratch.impl_;
  temporary.range = range;
  // The latch is copied in here and back out afterwards, so messages given during the scratch
  // calculation still count for the real expression.
  temporary.reported = reported;
  try {
    temporary.work = temporary.Expand(tree, 0, report);
  } catch (const CircularReference&) {
    reported = temporary.reported;
    return true;
  }
  DiSourceRange problem;
  while (temporary.Fold(temporary.work, nullptr, 1, problem, report, false)) {
  }
  reported = temporary.reported;
  if (report) {
    // A fresh range on the fully folded tree names a distance that is still open, whereas
    // `problem` may stem from an earlier pass.
    DiSourceRange found;
    temporary.Fold(temporary.work, nullptr, 1, found, report, false);
    if (!found.IsEmpty()) {
      AsReportError(41, found);
      return true;
    }
  }
  // Every label whose distance to its segment start is not final.
  bool problemFound = false;
  // Walks what is left with an explicit stack. A distance that did not fold keeps both labels as
  // leaves, and as their groups differ at least one is nonzero, so silent calls find it here. A
  // lone label in a nonzero group is caught as well.
  std::vector<AeExprNode*> pending{temporary.work};
  while (!pending.empty()) {
    AeExprNode* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    pending.insert(pending.end(), {node->left, node->middle, node->right});
    AeExprConstant* constant = node->AsConstant();
    if (!constant || !constant->isLabel || !constant->instruction || !constant->instruction->SizeGroup()) continue;
    problemFound = true;
    if (report) AsReportError(41, constant->instruction->ItemRange());
  }
  return problemFound;
}
