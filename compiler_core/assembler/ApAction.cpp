// Action lists: their registry, the one-node makers, appending, and the reads through which
// the makers of directives and instructions take their operands.
#include "compiler_core/assembler/ApAction.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/assembler/ApRegistry.h"
#include "compiler_core/assembler/AsMessages.h"

namespace {

// Builds the parser's one-node lists, joins them and hands their operands to the makers of
// directives and instructions. Lists are small values over shared nodes: Append links the nodes in
// place, and each >> reads the node at the cursor, then moves on. The node read last stays in
// current, which serves Text and Position. Reads must happen before the nodes are released.
std::string KeywordText() {
  AcCore* core = AcCore::Current();
  return core ? core->InputReader().KeywordText() : std::string();
}

// Runs a read of the node; a read of a kind the node does not carry stops the compilation.
template <typename Read>
void ReadNode(ApActionNode& node, const char* place, const char* what, Read read) {
  try {
    read();
  } catch (const ApActionNode::TypeError& error) {
    AsInternalErrorAt(place, "Type " + error.typeName + " have no " + what + " value", node.location);
  }
}

}  // namespace

void ReleaseApActionNodes() { ApRegistry<ApActionNode>::Release(); }

void ApActionNode::Register() { ApRegistry<ApActionNode>::Add(this); }

size_t ApActionNodeCount() { return ApRegistry<ApActionNode>::Count(); }

ApAction ApAction::MakeEmpty() { return ApAction(new ApActionEmpty(ApDefaultLocation())); }

ApAction ApAction::MakeLabel(const std::string& text, const ApLocation& where) {
  return ApAction(new ApActionLabel(text, where));
}

ApAction ApAction::MakeSymbol(const std::string& text, const ApLocation& where) {
  return ApAction(new ApActionSymbol(text, where));
}

ApAction ApAction::MakeIdent(const std::string& text, const ApLocation& where) {
  return ApAction(new ApActionIdent(text, where));
}

ApAction ApAction::MakeToken(int32_t value, const ApLocation& where) {
  return ApAction(new ApActionToken(value, where));
}

ApAction ApAction::MakeMnem(int32_t id, const ApLocation& where) {
  return ApAction(new ApActionMnem(id, KeywordText(), where));
}

ApAction ApAction::MakeDir(int32_t code, const ApLocation& where) {
  ApAction list(new ApActionDir(code, KeywordText(), where));
  // The hook is optional and is told of the directive when the word is parsed, before its operands
  // are read.
  if (AsBackendHook* hook = CurrentAssemblerHook()) hook->NoteDirective(code, where);
  return list;
}

ApAction ApAction::MakeExpression(ApExprValue value, const ApLocation& where) {
  // The expression makers leave this range empty; it is filled here and later becomes the range of
  // the AeExpression that is read.
  value.location = where;
  return ApAction(new ApActionExpression(value, where));
}

ApAction ApAction::Append(const ApAction& a, const ApAction& b) {
  ApAction joined;
  // The link is written into a's last node, so other lists sharing that node see b's nodes too.
  // Joining [x] and [y, z] gives first x and last z; if either list is empty, the result is the
  // other's chain. The item pointer is not carried over.
  if (a.last) {
    a.last->next = b.first;
    joined.first = a.first;
  } else {
    joined.first = b.first;
  }
  joined.last = b.last ? b.last : a.last;
  joined.cursor = joined.first;
  return joined;
}

void ApAction::Advance() {
  // There must be a node at the cursor; NextKind returns 0 when none is left.
  current = cursor;
  cursor = cursor->next;
}

ApAction& ApAction::operator>>(int64_t& value) {
  ReadNode(*cursor, "ApActionNode::GetToken() const", "integer", [&] { value = cursor->GetToken(); });
  Advance();
  return *this;
}

ApAction& ApAction::operator>>(int32_t& value) {
  int64_t wide = 0;
  *this >> wide;
  // Token and keyword nodes hold 32-bit values, so the narrowing loses nothing.
  value = int32_t(wide);
  return *this;
}

ApAction& ApAction::operator>>(AeExpression& expression) {
  ApExprValue* value = nullptr;
  ReadNode(*cursor, "ApAction::operator>>(AeExpression*& exp)", "expression",
           [&] { value = cursor->GetExpression(); });
  // Advanced first, so that a conversion that gives up names this node.
  Advance();
  // A value without a node gives the expression a null tree. Symbols are resolved only once the
  // tree is in place.
  expression.SetTree(value->node ? value->node->ToExprTree() : nullptr, value->location);
  expression.ResolveSymbols(0);
  return *this;
}

ApAction& ApAction::operator>>(std::string& text) {
  ReadNode(*cursor, "ApAction::operator>>(std::string& str)", "string", [&] { text = cursor->GetText(); });
  Advance();
  return *this;
}

bool ApAction::Text(std::string& text) const {
  // A list made from a single node starts with current on that node, so its text is available
  // before any >>. A joined list starts with current null and gives false until its first read.
  if (!current) return false;
  ReadNode(*current, "ApAction::Text()", "string", [&] { text = current->GetText(); });
  return true;
}

DiSourceRange ApAction::Position() const { return current ? current->location : DiSourceRange(); }
