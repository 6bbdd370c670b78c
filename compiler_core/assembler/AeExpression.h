// Assembler expressions: a handle over a tree of constants, symbol references and operators
// that may name symbols defined later. Solving expands the symbols into a work tree and folds
// it (AeFold.cpp); what stays unsolved goes to the object writers as a tree. Validation
// checks a caller's requirements and reports at most one message per expression.
#pragma once

#include "compiler_core/assembler/AeNodes.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class AcInstruction;
class AeExpressionImpl;
class SsFloatType;

// The floating type of assembler constants (IEEE double).
const SsFloatType& AeFloatType();

// A circular definition met while expanding symbols.
class CircularReference : public std::domain_error {
public:
  explicit CircularReference(const std::string& place) : std::domain_error("Circular reference in " + place) {}
};

class AeExpression {
public:
  // Validation requirements.
  enum Flags : int32_t {
    kNoForward = 1,
    kNoExtern = 2,
    kSolved = 4,
    kAbsolute = 8,
    kRelative = 16,
    kModuleFinal = 32,
  };
  // Bits of GetExpressionProperties.
  enum Properties : int32_t { kHasExtern = 1, kHasPlaceholder = 2, kLocationDependent = 4 };

  AeExpression();
  AeExpression(const AeExpression& other);
  AeExpression& operator=(const AeExpression& other);
  AeExpression(int64_t value, const DiSourceRange& range);
  AeExpression(int32_t value, const DiSourceRange& range);
  AeExpression(const SsValue& value, const DiSourceRange& range);
  virtual ~AeExpression();

  // An expression over a freshly built tree, whose one reference it takes over.
  static AeExpression FromTree(AeExprNode* root, const DiSourceRange& range);
  static AeExpression Symbol(const std::string& name, const DiSourceRange& range);
  static AeExpression String(const std::string& text, bool doubleQuoted, const DiSourceRange& range);
  static AeExpression MakeUnary(int32_t code, const AeExpression& a);
  static AeExpression MakeBinary(int32_t code, const AeExpression& a, const AeExpression& b);
  static AeExpression MakeTernary(int32_t code, const AeExpression& a, const AeExpression& b, const AeExpression& c);
  static AeExpression Conditional(const AeExpression& c, const AeExpression& a, const AeExpression& b) {
    return MakeTernary(kOpCond, c, a, b);
  }

  AeExpression operator+() const { return MakeUnary(kOpPlus, *this); }
  AeExpression operator-() const { return MakeUnary(kOpNeg, *this); }
  AeExpression operator~() const { return MakeUnary(kOpBinNot, *this); }
  AeExpression operator!() const { return MakeUnary(kOpNot, *this); }
  AeExpression& operator*=(const AeExpression& o) { return Compound(kOpMul, o); }
  AeExpression& operator/=(const AeExpression& o) { return Compound(kOpDiv, o); }
  AeExpression& operator%=(const AeExpression& o) { return Compound(kOpMod, o); }
  AeExpression& operator+=(const AeExpression& o) { return Compound(kOpAdd, o); }
  AeExpression& operator-=(const AeExpression& o) { return Compound(kOpSub, o); }
  AeExpression& operator<<=(const AeExpression& o) { return Compound(kOpShl, o); }
  AeExpression& operator>>=(const AeExpression& o) { return Compound(kOpShr, o); }
  AeExpression& operator&=(const AeExpression& o) { return Compound(kOpBinAnd, o); }
  AeExpression& operator^=(const AeExpression& o) { return Compound(kOpBinXor, o); }
  AeExpression& operator|=(const AeExpression& o) { return Compound(kOpBinOr, o); }

  // Replaces both trees by a freshly built one (its reference is taken over).
  void SetTree(AeExprNode* root, const DiSourceRange& range);
  const DiSourceRange& Position() const;
  void SetLimit(int32_t kind, const AeExpression& lower, const AeExpression& upper, const std::string& message = {});
  // A heap copy owned by the current pending list, validated there with the flags.
  AeExpression* Clone(int32_t flags) const;

  // Expands (mode 0 or 1) and folds; answers the number of replacements.
  int32_t Solve(int32_t mode = 0, bool report = false, bool checkLimits = false);
  bool Validate(int32_t flags, bool report, bool checkLimits);
  bool ValidateExpanded(int32_t flags, bool report);
  // Validation over the tree expanded in the mode: mode 1 keeps label and extern symbols as
  // nodes over their values, which is what ELF relocations are made from.
  bool ValidateInMode(int32_t mode, int32_t flags, bool report, bool checkLimits);
  bool IsFinal();
  bool IsSolvedConstant() const;
  bool IsStringConstant() const;
  bool IsFloat() const;
  void SetFloatAttribute(int32_t value);
  int32_t FloatAttribute() const;
  int64_t Value() const;
  std::string StringValue() const;
  SsValue FloatValue() const;
  bool DoubleQuote() const;
  void TransformIntegerToFloat();
  void ResolveSymbols(int32_t mode);
  int32_t GetExpressionProperties() const;
  // Drops the work tree unless it is the base tree.
  void DropWork();
  bool Reported() const;
  bool IsCircular() const;
  int32_t FormatWord() const { return format_; }

  // The trees, for the folding and the object writers.
  AeExprNode* Tree() const;
  AeExprNode* Work() const;
  // The constant at the root of the work tree (or of the base tree when there is none), or null.
  AeExprConstant* RootConstant() const;


  // The pending lists of the core.
  static void AddModule(int32_t n);
  static void SwitchSymbolTable(int32_t n);
  static void Register(AeExpression* expression);
  static void SolveAll(int32_t mode);
  static void DropWorkAll();
  static void ValidateAll();
  static void VisitAll(const std::function<void(AeExpression&)>& visitor);
  static void ReleaseAll();
  static void PushTemporaryList();
  static void PopTemporaryList();

protected:
  AeExprConstant& BaseConstant() const;

private:
  friend class AeExpressionImpl;
  AeExpression& Compound(int32_t code, const AeExpression& other);

  std::unique_ptr<AeExpressionImpl> impl_;
  int32_t format_ = 0;
};

// Binary operators build operator trees over both operands.
#define AE_BINARY_OPERATOR(op, code) \
  inline AeExpression operator op(const AeExpression& a, const AeExpression& b) { return AeExpression::MakeBinary(code, a, b); }
AE_BINARY_OPERATOR(*, kOpMul)
AE_BINARY_OPERATOR(/, kOpDiv)
AE_BINARY_OPERATOR(%, kOpMod)
AE_BINARY_OPERATOR(+, kOpAdd)
AE_BINARY_OPERATOR(-, kOpSub)
AE_BINARY_OPERATOR(<<, kOpShl)
AE_BINARY_OPERATOR(>>, kOpShr)
AE_BINARY_OPERATOR(<, kOpLt)
AE_BINARY_OPERATOR(<=, kOpLe)
AE_BINARY_OPERATOR(>, kOpGt)
AE_BINARY_OPERATOR(>=, kOpGe)
AE_BINARY_OPERATOR(==, kOpEq)
AE_BINARY_OPERATOR(!=, kOpNe)
AE_BINARY_OPERATOR(&, kOpBinAnd)
AE_BINARY_OPERATOR(^, kOpBinXor)
AE_BINARY_OPERATOR(|, kOpBinOr)
AE_BINARY_OPERATOR(&&, kOpAnd)
AE_BINARY_OPERATOR(||, kOpOr)
#undef AE_BINARY_OPERATOR

// The address expression of an instruction or label: a constant whose setters act on the
// root of the base tree.
class AeLabelExpression : public AeExpression {
public:
  AeLabelExpression(int64_t value, const DiSourceRange& range) : AeExpression(value, range) {}
  AeLabelExpression(int32_t value, const DiSourceRange& range) : AeExpression(value, range) {}

  void SetValue(int64_t value);
  void SetSegment(int32_t segment);
  int32_t Segment() const;
  void SetRelocation(int32_t relocation);
  int32_t Relocation() const;
  void SetLocationCounter(bool isLocationCounter);
  void MarkLabel();
  void SetInstruction(AcInstruction* instruction);
};
