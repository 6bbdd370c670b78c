// The state behind an expression handle, shared by the expression, expansion, folding and
// limit code of the assembler (not part of the handle's interface).
#pragma once

#include "compiler_core/assembler/AeExpression.h"

#include <unordered_set>
#include <vector>

class AeExpressionImpl {
public:
  enum SolveState : int32_t { kUnsolved = 0, kSolved = 1, kCircular = 2 };
  enum LimitState : int32_t { kNoFailure = 0, kSilentFailure = 1, kFailureReported = 2 };

  explicit AeExpressionImpl(AeExpression* handle) : owner(handle) {}
  ~AeExpressionImpl();

  // Drops both trees.
  void ReleaseTrees();
  void InstallConstant(AeExprNode* node);

  // Expansion of symbol references into a new tree (AeExpand.cpp).
  AeExprNode* Expand(AeExprNode* root, int32_t mode, bool report);
  // One bottom-up fold step over the tree in `slot`; answers the replacements made
  // (AeFold.cpp). A problem range left empty is filled by mode 1 with the instruction that
  // makes a label distance unknown.
  int32_t Fold(AeExprNode*& slot, AeExprNode* parent, int32_t mode, DiSourceRange& problem, bool report,
               bool checkLimits);
  // True when a label-dependent value cannot be trusted at the end of the module.
  bool ModuleFinalProblem(bool report);
  // A message of the calculation, given once per expression.
  void ReportOnce(uint16_t number, const DiSourceRange& range, const std::string& text = {});

  bool constantAtBirth = false;
  AeExprNode* tree = nullptr;
  AeExprNode* work = nullptr;
  AeExpression* owner;
  bool onPendingList = false;
  int32_t solveState = kUnsolved;
  DiSourceRange range;
  int32_t validationFlags = 0;
  int32_t limitState = kNoFailure;
  bool reported = false;
  int32_t lastExpansionMode = 0;

private:
  struct ExpandPath {
    std::vector<const AeExprNode*> nodes;
    std::unordered_multiset<const AeExprNode*> members;
  };
  AeExprNode* ExpandNode(AeExprNode* parent, AeExprNode* node, int32_t mode, bool report, ExpandPath& path);
  int32_t TryFold(AeExprNode*& slot, AeExprOperator& node, int32_t mode, DiSourceRange& problem, bool report);
  void CheckNodeLimit(AeExprNode* node, bool checkLimits);
};

// Integer results of the operators (AeCalculate.cpp). `computed` is false when the operator
// leaves the node for the linker or the value cannot be computed (division by zero).
struct AeCalculation {
  bool computed = false;
  int64_t value = 0;
};
AeCalculation AeCalculateUnary(AeExpressionImpl& impl, const AeExprOperator& node, AeExprConstant& l, bool report);
AeCalculation AeCalculateBinary(AeExpressionImpl& impl, const AeExprOperator& node, AeExprConstant& l,
                                AeExprConstant& r, bool report);
AeCalculation AeCalculateTernary(AeExpressionImpl& impl, const AeExprOperator& node, AeExprConstant& l,
                                 AeExprConstant& m, AeExprConstant& r, bool report);
