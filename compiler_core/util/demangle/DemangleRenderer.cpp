// Declarators are printed in two halves around their name position: the left half (return or
// element type and the pointer symbols) and the right half (closing parenthesis, parameters,
// dimensions). Substitutions share nodes, so a short name can stand for a huge text; the
// printing limits turn such names into failures instead of runaway output.
#include "compiler_core/util/demangle/DemangleRenderer.h"

#include "compiler_core/util/demangle/DemangleTables.h"

namespace demangle {
namespace {

// Walks a parsed name's node tree and appends its C++ text to the caller's string. Full prints a
// whole node; for pointers, qualifiers, functions and arrays it calls Left and then Right, so that
// an enclosing declarator's symbols land between the two halves. The cap flag travels down with
// the calls and selects the list in which a template parameter is looked up. Full, Left, Right and
// CtorName each open a Step, whose limits set failed_; nothing clears that flag, so later visits
// return at once.
constexpr std::size_t kMaxOutput = 1u << 20;
constexpr std::size_t kMaxSteps = 1u << 22;
constexpr int kMaxDepth = 4096;

// Looks through qualifiers, so that a pointer to a const array still gets its parentheses.
bool IsDeclaratorBase(const Node* n) {
  while (n->kind == NodeKind::Qualifier) n = n->a;
  return n->kind == NodeKind::FunctionType || n->kind == NodeKind::Array;
}

bool IsModifier(const Node* n) {
  return n->kind == NodeKind::Pointer || n->kind == NodeKind::MemberPointer || n->kind == NodeKind::Qualifier;
}

class Renderer {
 public:
  Renderer(const NodeList* captured, std::string& out) : captured_(captured), out_(out) {}

  bool Run(const Node* root) {
    Full(root, false);
    return !failed_;
  }

 private:
  class Step {
   public:
    explicit Step(Renderer& r) : r_(r) {
      ++r_.depth_;
      ++r_.steps_;
      // The entry is counted before the test: depth 4096 passes, 4097 fails. The text is measured
      // only here, so it can overshoot its limit by what is put between two entries.
      if (r_.depth_ > kMaxDepth || r_.steps_ > kMaxSteps || r_.out_.size() > kMaxOutput) r_.failed_ = true;
    }
    ~Step() { --r_.depth_; }
    bool Go() const { return !r_.failed_; }

   private:
    Renderer& r_;
  };

  void Put(const std::string& s) { out_ += s; }
  void Put(const char* s) { out_ += s; }
  bool EndsWithDeclaratorChar() const {
    if (out_.empty()) return false;
    const char c = out_.back();
    // The blank counts because a qualified pointer ends in one: after "int *const " the next "*"
    // follows without a second blank.
    return c == '*' || c == '&' || c == '(' || c == ' ';
  }

  // Between the left half of what a pointer points to and the pointer's symbol: a
  // parenthesis when that is a function or an array, else a blank unless one is not needed.
  void OpenDeclarator(const Node* pointee) {
    if (!EndsWithDeclaratorChar()) Put(" ");
    if (IsDeclaratorBase(pointee)) Put("(");
  }

  void Full(const Node* n, bool cap);
  void Left(const Node* n, bool cap);
  void Right(const Node* n, bool cap);
  void CtorName(const Node* n, bool cap);
  void Parameters(const NodeList& params, bool cap);
  void Joined(const NodeList& items, bool cap);

  const NodeList* captured_;
  std::string& out_;
  bool failed_ = false;
  int depth_ = 0;
  std::size_t steps_ = 0;
};

void Renderer::Joined(const NodeList& items, bool cap) {
  for (std::size_t i = 0; i < items.size() && !failed_; ++i) {
    if (i) Put(", ");
    Full(items[i], cap);
  }
}

void Renderer::Parameters(const NodeList& params, bool cap) {
  Put("(");
  Joined(params, cap);
  Put(")");
}

// Reduces a class to the bare name its constructor repeats: for A::B<int> it takes the right side
// of Qualified, then the name under Template without its arguments, and prints B. An abbreviation
// has no such parts to descend into, so its constructor name comes from the table.
void Renderer::CtorName(const Node* n, bool cap) {
  Step step(*this);
  if (!step.Go()) return;
  switch (n->kind) {
    case NodeKind::Abbrev: Put(AbbreviationCtorName(static_cast<int>(n->number))); return;
    case NodeKind::Template:
    case NodeKind::Nested: CtorName(n->a, cap); return;
    case NodeKind::Qualified: CtorName(n->b, cap); return;
    default: Full(n, cap); return;
  }
}

void Renderer::Left(const Node* n, bool cap) {
  Step step(*this);
  if (!step.Go()) return;
  switch (n->kind) {
    case NodeKind::FunctionType:
    case NodeKind::Array: Left(n->a, cap); return;
    case NodeKind::Pointer:
      // For a pointer to void(int), the pointee's left half gives "void", OpenDeclarator adds " ("
      // and the symbol makes "void (*"; Right later adds ")" and "(int)".
      Left(n->a, cap);
      OpenDeclarator(n->a);
      Put(n->text);
      return;
    case NodeKind::MemberPointer:
      Left(n->b, cap);
      OpenDeclarator(n->b);
      Full(n->a, cap);
      Put("::*");
      return;
    case NodeKind::Qualifier:
      Left(n->a, cap);
      // Right prints these qualifiers after the parameters; put here, they would follow the return
      // type.
      if (n->a->kind == NodeKind::FunctionType) return;
      if (n->a->kind == NodeKind::Pointer || n->a->kind == NodeKind::MemberPointer) {
        // Qualifiers of the pointer itself follow its symbol directly.
        Put(QualifierText(n->cv, true));
        // The first character of text is dropped here, while the branch below puts text whole. The
        // test for empty also keeps substr(1) from throwing.
        if (!n->text.empty()) (Put(n->text.substr(1)), Put(" "));
        return;
      }
      Put(QualifierText(n->cv, false));
      Put(n->text);
      return;
    // Full calls Left only for kinds handled above, so the two do not call each other endlessly; a
    // kind added to IsDeclaratorBase or IsModifier needs its own case here.
    default: Full(n, cap); return;
  }
}

void Renderer::Right(const Node* n, bool cap) {
  Step step(*this);
  if (!step.Go()) return;
  switch (n->kind) {
    case NodeKind::FunctionType:
      Parameters(n->list, cap);
      Put(RefQualifierText(n->number));
      Right(n->a, cap);
      return;
    case NodeKind::Array:
      Put("[");
      if (n->b) Full(n->b, cap);
      Put("]");
      Right(n->a, cap);
      return;
    case NodeKind::Pointer:
      // The same test as in OpenDeclarator, so each parenthesis opened there is closed, and before
      // the pointee's own right half: "int (*)[3]".
      if (IsDeclaratorBase(n->a)) Put(")");
      Right(n->a, cap);
      return;
    case NodeKind::MemberPointer:
      if (IsDeclaratorBase(n->b)) Put(")");
      Right(n->b, cap);
      return;
    case NodeKind::Qualifier:
      if (n->a->kind != NodeKind::FunctionType) {
        Right(n->a, cap);
        return;
      }
      // Qualifiers of a member function follow its parameters.
      Parameters(n->a->list, cap);
      // The function node is unpacked here instead of being passed to Right, because the cv text
      // belongs between the parameters and the ref-qualifier: "(int) const &".
      Put(QualifierText(n->cv, false));
      Put(n->text);
      Put(RefQualifierText(n->a->number));
      Right(n->a->a, cap);
      return;
    default: return;
  }
}

void Renderer::Full(const Node* n, bool cap) {
  Step step(*this);
  if (!step.Go()) return;
  // Must come before the IsModifier test: a qualified function satisfies both, and only this
  // branch adds the blank in "void (int) const".
  if (IsDeclaratorBase(n)) {
    Left(n, cap);
    if (!EndsWithDeclaratorChar()) Put(" ");
    Right(n, cap);
    return;
  }
  if (IsModifier(n)) {
    Left(n, cap);
    Right(n, cap);
    return;
  }
  switch (n->kind) {
    case NodeKind::Source:
      if (n->text.size() > 10 && n->text.compare(0, 11, "_GLOBAL__N_") == 0) {
        Put("<unnamed>");
      } else if (n->text.size() > 8 && n->text.compare(0, 9, "_INTERNAL") == 0) {
        Put("[local to ");
        Put(n->text.substr(9));
        Put("]");
      } else {
        Put(n->text);
      }
      return;
    case NodeKind::Std: Put("std"); return;
    case NodeKind::Abbrev: Put(AbbreviationText(static_cast<int>(n->number))); return;
    case NodeKind::Qualified:
      Full(n->a, cap);
      Put("::");
      Full(n->b, cap);
      return;
    case NodeKind::Nested: Full(n->a, cap); return;
    case NodeKind::Template:
      Full(n->a, cap);
      Put("<");
      Joined(*n->args, cap);
      Put(">");
      return;
    case NodeKind::Ctor: CtorName(n->a, cap); return;
    case NodeKind::Dtor:
      Put(n->number == 7 ? "!" : "~");
      CtorName(n->a, cap);
      return;
    case NodeKind::Conversion:
      Put("operator ");
      Full(n->a, cap);
      return;
    case NodeKind::Local:
      Full(n->a, cap);
      Put("::");
      Put(n->text);
      Full(n->b, cap);
      return;
    case NodeKind::StaticFrom:
      Put("[static from ");
      Full(n->a, cap);
      Put("] ");
      Full(n->b, cap);
      return;
    case NodeKind::Function:
      Full(n->a, cap);
      if (n->b) {
        Put(" [overriding ");
        Full(n->b, cap);
        Put("] ");
      }
      Parameters(n->list, cap);
      Put(n->text);
      return;
    case NodeKind::Builtin:
    case NodeKind::Text: Put(n->text); return;
    case NodeKind::Complex:
      Put("_Complex ");
      Full(n->a, cap);
      return;
    case NodeKind::TemplateParam: {
      // While printing a captured argument, a parameter inside it prints the list that was
      // captured when that argument was read.
      const NodeList* list = cap ? n->snapshot : captured_;
      // A list of two arguments accepts 0 and 1; number 2 fails, as does a parameter without a
      // list.
      if (!list || n->number >= static_cast<long long>(list->size())) {
        failed_ = true;
        return;
      }
      // cap becomes true here and stays so for the whole argument. If captured_ were used again,
      // an argument that mentions its own parameter number would look itself up until a limit
      // stopped it.
      Full((*list)[static_cast<std::size_t>(n->number)], true);
      return;
    }
    case NodeKind::Pack: Joined(n->list, cap); return;
    case NodeKind::Sequence:
      for (const Node* part : n->list) Full(part, cap);
      return;
    case NodeKind::Pointer:
    case NodeKind::MemberPointer:
    case NodeKind::Qualifier:
    case NodeKind::FunctionType:
    case NodeKind::Array: return;  // printed as declarators above
  }
}

}  // namespace

// A new Renderer for each call starts the counters and failed_ afresh. On false, out keeps
// whatever was appended before the failure.
bool RenderName(const Node* root, const NodeList* captured, std::string& out) {
  return Renderer(captured, out).Run(root);
}

}  // namespace demangle
