// The tree a mangled name is parsed into before it is printed. Substitutions and template
// parameters refer back to earlier nodes, so the tree is a DAG owned by one arena per attempt.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace demangle {

enum class NodeKind {
  // names
  Source,       // text: the identifier
  Std,          // "std"
  Abbrev,       // number: index into the abbreviation table
  Qualified,    // a "::" b
  Nested,       // a, with member-function qualifiers cv and ref-qualifier number
  Template,     // a "<" args ">"
  Ctor,         // a: the class; number: variant
  Dtor,         // a: the class; number: variant
  Conversion,   // "operator " a
  Local,        // a "::" text b
  StaticFrom,   // "[static from " a "] " b
  Function,     // a, optional " [overriding " b "] ", "(" list ")", then text (qualifiers, variant)
  // types
  Builtin,      // text; code: the builtin letter
  Pointer,      // a, then text ("*", "&", "&&", "^", "%")
  MemberPointer,// b is a member of class a
  Qualifier,    // a with cv and the vendor qualifiers in text
  FunctionType, // a: return type; list: parameters; number: ref-qualifier
  Array,        // a: element type; b: dimension or null
  Complex,      // "_Complex " a
  TemplateParam,// number: index; snapshot: the argument list captured when it was met
  Pack,         // list joined by ", "
  // anything printed as a fixed sequence of texts and parts
  Text,         // text
  Sequence,     // list printed one after the other
};

struct Node;
using NodeList = std::vector<const Node*>;

struct Node {
  NodeKind kind;
  std::string text;
  const Node* a = nullptr;
  const Node* b = nullptr;
  NodeList list;
  const NodeList* args = nullptr;     // Template: its arguments
  const NodeList* snapshot = nullptr; // TemplateParam
  long long number = 0;
  unsigned cv = 0;
  char code = 0;
};

// cv bits, printed in this order
enum : unsigned { CvConst = 1, CvVolatile = 2, CvRestrict = 4 };

// Owns the nodes and argument lists of one attempt.
class NodeArena {
 public:
  Node* Make(NodeKind kind) {
    nodes_.emplace_back();
    nodes_.back().kind = kind;
    return &nodes_.back();
  }
  NodeList* MakeList() {
    lists_.emplace_back();
    return &lists_.back();
  }

 private:
  std::deque<Node> nodes_;
  std::deque<NodeList> lists_;
};

}  // namespace demangle
