// Parses a mangled name (Itanium C++ ABI grammar, with the extensions and limits of this
// demangler) into a node tree. The parser records substitution candidates and the template
// argument lists that template parameters print, and stops at the first error.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "compiler_core/util/demangle/DemangleNodes.h"

namespace demangle {

class Parser {
 public:
  // retry: the second attempt, which takes a template argument list after a template
  // parameter inside a conversion type as that parameter's arguments.
  Parser(std::string_view mangled, NodeArena& arena, bool retry);

  // The whole name: "_Z" and an encoding or special name, or else a bare type. Null on
  // error, including characters left over.
  const Node* ParseWhole();

  bool ConversionSeen() const { return conversionSeen_; }
  // The argument list that template parameters print: the last one met while capturing.
  const NodeList* CapturedArguments() const { return captured_; }

 private:
  struct Substitution {
    const Node* node;
    const NodeList* lastList;  // the last argument list met inside it, when capturing
  };

  // Limits that keep malformed input from exhausting the stack.
  static constexpr int kMaxDepth = 1024;

  class DepthGuard;

  char Peek(std::size_t ahead = 0) const;
  bool AtEnd() const { return pos_ >= text_.size(); }
  bool Consume(char c);
  bool Consume(std::string_view s);
  const Node* Fail();

  Node* Make(NodeKind kind) { return arena_.Make(kind); }
  const Node* MakeText(std::string text);
  const Node* MakeSequence(std::initializer_list<const Node*> parts);

  bool ParseNumber(long long& value);           // [n] digits
  bool ParseNonNegative(long long& value);      // digits
  bool ParseSeqId(long long& value);            // base 36, then "_"
  void Record(const Node* node, unsigned listSerialAtStart);
  void MeetList(const NodeList* list);

  const Node* ParseEncoding();
  const Node* ParseSpecialName();
  const Node* ParseCallOffset();
  const Node* ParseName();
  const Node* ParseUnscopedRest(const Node* name, unsigned serialAtStart);
  const Node* ParseNestedName();
  const Node* ParseLocalName();
  const Node* ParseUnqualifiedName(const Node* prefix);
  const Node* ParseSourceName();
  const Node* ParseOperatorName();
  const Node* ParseCtorDtorName(const Node* prefix);
  const Node* ParseUnnamedTypeName();
  const Node* ParseDiscriminator(const Node* entity);
  const Node* ParseSubstitution();
  const Node* ParseTemplateParam();
  const Node* ParseTemplateArgs(const Node* templ);
  const Node* ParseTemplateArg();
  const Node* ParseType();
  const Node* ParseQualifiedType();
  const Node* ParseFunctionType();
  const Node* ParseArrayType();
  const Node* ParseDecltypeLike();
  bool ParseParameters(NodeList& params);
  unsigned ParseCvQualifiers();
  const Node* ParseExpression();
  const Node* ParseExpressions(char terminator, const char* separator);
  const Node* ParseExprPrimary();
  const Node* ParseFloatValue(std::string& out);
  const Node* ParseFunctionParam();
  const Node* ParseUnresolvedName();
  const Node* ParseVendorExpression();
  const Node* ParseNewExpression(const char* spelling);

  std::string_view text_;
  std::size_t pos_ = 0;
  NodeArena& arena_;
  bool retry_;
  bool failed_ = false;
  bool conversionSeen_ = false;
  bool capturing_ = false;
  int depth_ = 0;
  int conversionDepth_ = 0;
  std::vector<Substitution> substitutions_;
  const NodeList* captured_ = nullptr;
  unsigned listSerial_ = 0;
};

}  // namespace demangle
