// The parser's action lists: chains of nodes, one per parsed item (a label, a symbol, an
// identifier, a token, a directive or mnemonic word, an expression), which the makers of
// directives and instructions read in order. Nodes are registered when made and deleted
// together after the parse; a list is a small value over them.
#pragma once

#include "compiler_core/assembler/ApExprNode.h"

#include <cstdint>
#include <stdexcept>
#include <string>

class AcAsmListItem;
class AeExpression;

class ApActionNode {
public:
  enum Kind : int32_t { kEmpty = 1, kLabel, kToken, kDirective, kMnemonic, kSymbol, kIdentifier, kExpression, kDead };

  // A read of a kind the node does not carry.
  struct TypeError {
    std::string typeName;
  };

  ApActionNode(const ApActionNode&) = delete;
  ApActionNode& operator=(const ApActionNode&) = delete;
  virtual ~ApActionNode() {
    kind = kDead;
    next = nullptr;
  }

  virtual int64_t GetToken() const { throw TypeError{ApTypeName(typeid(*this))}; }
  virtual ApExprValue* GetExpression() { throw TypeError{ApTypeName(typeid(*this))}; }
  virtual const std::string& GetText() const { throw TypeError{ApTypeName(typeid(*this))}; }

  int32_t kind;
  ApActionNode* next = nullptr;
  ApLocation location;

protected:
  // Nodes are made with new only: each is registered for the release after the parse.
  ApActionNode(int32_t nodeKind, const ApLocation& where) : kind(nodeKind), location(where) { Register(); }

private:
  void Register();
};

class ApActionEmpty final : public ApActionNode {
public:
  explicit ApActionEmpty(const ApLocation& where) : ApActionNode(kEmpty, where) {}
};

// A node that carries a text: labels, symbols and identifiers.
class ApActionNamed : public ApActionNode {
public:
  ApActionNamed(int32_t nodeKind, std::string name, const ApLocation& where)
      : ApActionNode(nodeKind, where), text(std::move(name)) {}
  const std::string& GetText() const override { return text; }

  std::string text;
};

class ApActionLabel final : public ApActionNamed {
public:
  ApActionLabel(const std::string& name, const ApLocation& where) : ApActionNamed(kLabel, ApFoldName(name), where) {}
};

class ApActionSymbol final : public ApActionNamed {
public:
  ApActionSymbol(const std::string& name, const ApLocation& where)
      : ApActionNamed(kSymbol, ApFoldName(name), where) {}
};

class ApActionIdent final : public ApActionNamed {
public:
  ApActionIdent(const std::string& name, const ApLocation& where) : ApActionNamed(kIdentifier, name, where) {}
};

class ApActionToken final : public ApActionNode {
public:
  ApActionToken(int32_t tokenValue, const ApLocation& where) : ApActionNode(kToken, where), value(tokenValue) {}
  int64_t GetToken() const override { return value; }

  int32_t value;
};

// A directive or mnemonic word: its code and the keyword as it was written.
class ApActionKeyword : public ApActionNode {
public:
  ApActionKeyword(int32_t nodeKind, int32_t keywordCode, std::string written, const ApLocation& where)
      : ApActionNode(nodeKind, where), code(keywordCode), text(std::move(written)) {}
  int64_t GetToken() const override { return code; }
  const std::string& GetText() const override { return text; }

  int32_t code;
  std::string text;
};

class ApActionDir final : public ApActionKeyword {
public:
  ApActionDir(int32_t code, std::string written, const ApLocation& where)
      : ApActionKeyword(kDirective, code, std::move(written), where) {}
};

class ApActionMnem final : public ApActionKeyword {
public:
  ApActionMnem(int32_t id, std::string written, const ApLocation& where)
      : ApActionKeyword(kMnemonic, id, std::move(written), where) {}
};

class ApActionExpression final : public ApActionNode {
public:
  ApActionExpression(const ApExprValue& expression, const ApLocation& where)
      : ApActionNode(kExpression, where), value(expression) {}
  ApExprValue* GetExpression() override { return &value; }

  ApExprValue value;
};

class ApAction {
public:
  ApAction() = default;
  explicit ApAction(ApActionNode* node) : first(node), last(node), current(node), cursor(node) {}

  // One-node lists.
  static ApAction MakeEmpty();
  static ApAction MakeLabel(const std::string& text, const ApLocation& where);
  static ApAction MakeSymbol(const std::string& text, const ApLocation& where);
  static ApAction MakeIdent(const std::string& text, const ApLocation& where);
  static ApAction MakeToken(int32_t value, const ApLocation& where);
  // The keyword text is the one the scanner recorded last in the core's input reader.
  static ApAction MakeMnem(int32_t id, const ApLocation& where);
  static ApAction MakeDir(int32_t code, const ApLocation& where);
  static ApAction MakeExpression(ApExprValue value, const ApLocation& where);
  static ApAction MakeExpressionAtDefault(ApExprValue value) { return MakeExpression(value, ApDefaultLocation()); }

  // b's nodes follow a's; the result is read from its first node.
  static ApAction Append(const ApAction& a, const ApAction& b);

  // Each read takes the cursor node and advances; a read of the wrong kind is an internal error.
  ApAction& operator>>(int64_t& value);
  ApAction& operator>>(int32_t& value);
  // The expression takes the converted tree and the value's range, its symbols bound.
  ApAction& operator>>(AeExpression& expression);
  ApAction& operator>>(std::string& text);
  // The text of the node read last, without advancing; false before the first read.
  bool Text(std::string& text) const;
  // The range of the node read last; empty before the first read.
  DiSourceRange Position() const;
  // The kind of the next node to read; 0 at the end of the list.
  int32_t NextKind() const { return cursor ? cursor->kind : 0; }

  ApActionNode* first = nullptr;
  ApActionNode* last = nullptr;
  ApActionNode* current = nullptr;
  ApActionNode* cursor = nullptr;
  AcAsmListItem* item = nullptr;

private:
  void Advance();
};

// Deletes every action node made since the last release.
void ReleaseApActionNodes();
size_t ApActionNodeCount();
