// The parser's expression values: small trees of constants, symbols, the location counter and
// operators, built while a statement is parsed and turned into assembler expression trees when
// a maker reads them. Every node is registered when it is made and all are deleted together
// after the parse, so trees and action lists may share nodes freely meanwhile.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>

class AeExpression;
class AeExprNode;
class ApExprConstant;
class ApExprConstantFloat;
class ApExprConstantInteger;
class ApExprConstantString;
class ApExprEmpty;
class ApExprOperator;
class ApExprPlc;
class ApExprSymbol;

// The place of a parsed text: the scanner's ranges are already in the current source file.
using ApLocation = DiSourceRange;
// Line 1, column 1 of the text being parsed, where no token supplies a place.
ApLocation ApDefaultLocation();

class ApExprNode {
public:
  ApExprNode(const ApExprNode&) = delete;
  ApExprNode& operator=(const ApExprNode&) = delete;
  virtual ~ApExprNode() = default;

  virtual ApExprNode* Clone() const = 0;
  // A new assembler tree for this tree (one reference); null after an internal error.
  AeExprNode* ToExprTree() const;
  virtual ApExprEmpty* AsEmpty() { return nullptr; }
  virtual ApExprConstant* AsConstant() { return nullptr; }
  virtual ApExprPlc* AsPlc() { return nullptr; }
  virtual ApExprSymbol* AsSymbol() { return nullptr; }
  virtual ApExprOperator* AsOperator() { return nullptr; }

  ApExprNode* left = nullptr;
  ApExprNode* middle = nullptr;
  ApExprNode* right = nullptr;
  ApLocation location;
  // Levels below and including this node: deep trees are refused before they are walked.
  uint32_t height = 1;

protected:
  // Nodes are made with new only: each is registered for the release after the parse.
  explicit ApExprNode(const ApLocation& where) : location(where) { Register(); }
  void SetOperands(ApExprNode* l, ApExprNode* m, ApExprNode* r);
  // The assembler node for this node alone.
  virtual AeExprNode* ToExprNode() const = 0;

private:
  void Register();
};

class ApExprEmpty final : public ApExprNode {
public:
  explicit ApExprEmpty(const ApLocation& where) : ApExprNode(where) {}
  ApExprNode* Clone() const override { return new ApExprEmpty(location); }
  ApExprEmpty* AsEmpty() override { return this; }

private:
  AeExprNode* ToExprNode() const override;
};

class ApExprConstant : public ApExprNode {
public:
  ApExprConstant* AsConstant() override { return this; }
  virtual ApExprConstantString* AsString() { return nullptr; }
  virtual ApExprConstantFloat* AsFloat() { return nullptr; }
  virtual ApExprConstantInteger* AsInteger() { return nullptr; }

protected:
  using ApExprNode::ApExprNode;
};

class ApExprConstantInteger final : public ApExprConstant {
public:
  ApExprConstantInteger(int64_t v, const ApLocation& where) : ApExprConstant(where), value(v) {}
  ApExprNode* Clone() const override { return new ApExprConstantInteger(value, location); }
  ApExprConstantInteger* AsInteger() override { return this; }

  int64_t value;

private:
  AeExprNode* ToExprNode() const override;
};

class ApExprConstantFloat final : public ApExprConstant {
public:
  ApExprConstantFloat(const SsValue& v, const ApLocation& where) : ApExprConstant(where), value(v) {}
  ApExprNode* Clone() const override { return new ApExprConstantFloat(value, location); }
  ApExprConstantFloat* AsFloat() override { return this; }

  SsValue value;

private:
  AeExprNode* ToExprNode() const override;
};

class ApExprConstantString final : public ApExprConstant {
public:
  ApExprConstantString(std::string t, bool quoted, const ApLocation& where)
      : ApExprConstant(where), doubleQuoted(quoted), text(std::move(t)) {}
  ApExprNode* Clone() const override { return new ApExprConstantString(text, doubleQuoted, location); }
  ApExprConstantString* AsString() override { return this; }

  bool doubleQuoted;
  std::string text;

private:
  AeExprNode* ToExprNode() const override;
};

// "$": the location-counter expression made for it, which belongs to its maker.
class ApExprPlc final : public ApExprNode {
public:
  ApExprPlc(AeExpression* counter, const ApLocation& where) : ApExprNode(where), expression(counter) {}
  ApExprNode* Clone() const override { return new ApExprPlc(expression, location); }
  ApExprPlc* AsPlc() override { return this; }

  AeExpression* expression;

private:
  AeExprNode* ToExprNode() const override;
};

class ApExprOperator final : public ApExprNode {
public:
  ApExprOperator(int32_t operatorCode, const ApLocation& where, ApExprNode* l, ApExprNode* m, ApExprNode* r)
      : ApExprNode(where), code(operatorCode) {
    SetOperands(l, m, r);
  }
  ApExprNode* Clone() const override { return new ApExprOperator(code, location, left, middle, right); }
  ApExprOperator* AsOperator() override { return this; }

  int32_t code;

private:
  AeExprNode* ToExprNode() const override;
};

class ApExprSymbol final : public ApExprNode {
public:
  // The name is folded like labels.
  ApExprSymbol(const std::string& symbolName, const ApLocation& where);
  ApExprNode* Clone() const override { return new ApExprSymbol(name, location); }
  ApExprSymbol* AsSymbol() override { return this; }

  std::string name;

private:
  AeExprNode* ToExprNode() const override;
};

// A parsed expression as the grammar passes it on: its tree, and the place of the grammar
// symbol once it is wrapped into an action node.
struct ApExprValue {
  ApExprNode* node = nullptr;
  ApLocation location;

  static ApExprValue Empty();
  static ApExprValue Symbol(const std::string& name, const ApLocation& where);
  static ApExprValue Integer(int64_t value, const ApLocation& where);
  static ApExprValue IntegerAtDefault(int64_t value) { return Integer(value, ApDefaultLocation()); }
  static ApExprValue Float(const SsValue& value, const ApLocation& where);
  static ApExprValue String(const std::string& text, const ApLocation& where, bool doubleQuoted);
  static ApExprValue Plc(AeExpression* counter, const ApLocation& where);
  static ApExprValue Unary(int32_t code, const ApLocation& where, ApExprValue operand);
  static ApExprValue Binary(ApExprValue left, int32_t code, const ApLocation& where, ApExprValue right);
  static ApExprValue Ternary(int32_t code, const ApLocation& where, ApExprValue left, ApExprValue middle,
                             ApExprValue right);
};

// Deletes every expression node made since the last release.
void ReleaseApExprNodes();
size_t ApExprNodeCount();
// The class name of a parser value, for the internal errors of a read of the wrong kind.
std::string ApTypeName(const std::type_info& type);
// Label and symbol names are upper-cased while the assembler is not case-sensitive.
std::string ApFoldName(const std::string& name);
