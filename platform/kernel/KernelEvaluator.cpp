// Parsing and evaluation of the kernel's expressions over the program's symbols
// and target memory.
#include "platform/kernel/KernelEvaluator.h"

#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <vector>

namespace platform::kernel {

// One node of a parsed expression. Nodes are not changed once they are built and are shared by
// pointer, so a tree can be kept and evaluated repeatedly. Binary operators use left and right,
// unary ones left alone, a message its items, and leaves the number, handle or text. For a + 2 the
// root is Add, with a Symbol and a Number below it and a depth of 2.
struct ExpressionNode {
  // Plus and Negate are the unary signs; Add and Sub take two operands.
  enum Op { Number, Symbol, String, SizeofType, SizeofValue, AddressOf, Deref, Negate, Plus, Add, Sub, Eq, Ne, Lt, Gt, Le, Ge, Assign, Message };
  Op op;
  int64_t number = 0;
  int32_t handle = 0;  // symbol or type
  std::string text;
  std::shared_ptr<const ExpressionNode> left, right;
  std::vector<std::shared_ptr<const ExpressionNode>> items;  // of a message
  int depth = 1;  // of the tree below and including this node
};

namespace {

using Node = std::shared_ptr<const ExpressionNode>;

// Parsing, evaluating and freeing a tree recurse along its depth, and the text is outside
// input: deeper nesting is refused before it can overflow the stack.
constexpr int kMaxDepth = 256;

// The number is set for Number tokens only. Columns count from 1, as the error texts show them.
struct Token {
  enum Kind { End, Number, Name, String, Operator } kind;
  std::string text;
  uint64_t number = 0;
  std::size_t column = 0;
};

// Recursive descent, one method per level: Assignment calls Comparison, then Sum, Unary and
// Primary. Each returns null after a failure and the first error is kept, so callers just pass
// null up. It serves one Parse, and it refers to the text without copying it, so the text must
// outlive it.
class Parser {
public:
  Parser(ProgramTables& program, const std::string& text) : program_(program), text_(text) {}

  Node Parse(std::string& error) {
    if (!Tokenize()) {
      error = error_;
      return nullptr;
    }
    Node tree = Assignment();
    // Whatever follows a complete expression is an error, as in "1 2". The null that Fail returns
    // is dropped here, so the test of error_ below is what rejects the tree.
    if (tree && Peek().kind != Token::End) Fail("unexpected '" + Peek().text + "'");
    if (!error_.empty()) {
      error = error_;
      return nullptr;
    }
    return tree;
  }

private:
  bool Tokenize() {
    std::size_t i = 0;
    while (i < text_.size()) {
      char c = text_[i];
      std::size_t start = i;
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++i;
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        while (i < text_.size() && std::isalnum(static_cast<unsigned char>(text_[i]))) ++i;
        // The run takes letters too, so 12ab is reported as one bad number and not split into a
        // number and a name.
        std::string digits = text_.substr(start, i - start);
        uint64_t value = 0;
        // A bare 0x is too short to count as hexadecimal and then fails on its x. A leading zero
        // has no meaning of its own: 010 is ten.
        bool hex = digits.size() > 2 && (digits[1] == 'x' || digits[1] == 'X') && digits[0] == '0';
        for (std::size_t k = hex ? 2 : 0; k < digits.size(); ++k) {
          char d = static_cast<char>(std::tolower(static_cast<unsigned char>(digits[k])));
          int digit = std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : (hex && d >= 'a' && d <= 'f' ? d - 'a' + 10 : -1);
          uint64_t base = hex ? 16 : 10;
          // Tests for overflow before multiplying, since the unsigned product would wrap
          // unnoticed. In hexadecimal, 0x0FFFFFFFFFFFFFFF followed by F just fits and gives the
          // largest 64-bit value; one more digit is refused. The digit's sign is tested first, as
          // -1 would spoil the subtraction.
          if (digit < 0 || value > (UINT64_MAX - static_cast<uint64_t>(digit)) / base) {
            error_ = "bad number '" + digits + "' at column " + std::to_string(start + 1);
            return false;
          }
          value = value * base + static_cast<uint64_t>(digit);
        }
        tokens_.push_back({Token::Number, digits, value, start + 1});
      } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
        while (i < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[i])) || text_[i] == '_')) ++i;
        tokens_.push_back({Token::Name, text_.substr(start, i - start), 0, start + 1});
      } else if (c == '"') {
        // The string runs to the next quote; a backslash has no special meaning, so a string
        // cannot contain a quote.
        std::size_t close = text_.find('"', i + 1);
        if (close == std::string::npos) {
          error_ = "unterminated string at column " + std::to_string(start + 1);
          return false;
        }
        tokens_.push_back({Token::String, text_.substr(i + 1, close - i - 1), 0, start + 1});
        i = close + 1;
      } else {
        // Pairs are tried first, or <= would come out as < and =. A lone ! belongs to neither set
        // and is refused.
        std::string two = text_.substr(i, 2);
        if (two == "==" || two == "!=" || two == "<=" || two == ">=") {
          tokens_.push_back({Token::Operator, two, 0, start + 1});
          i += 2;
        } else if (std::string("&*+-<>()=,").find(c) != std::string::npos) {
          tokens_.push_back({Token::Operator, std::string(1, c), 0, start + 1});
          ++i;
        } else {
          error_ = std::string("unexpected '") + c + "' at column " + std::to_string(start + 1);
          return false;
        }
      }
    }
    // The end mark keeps the list from being empty, which Peek relies on, and its column lets an
    // error point just past the text.
    tokens_.push_back({Token::End, "end of text", 0, text_.size() + 1});
    return true;
  }

  // Looking past the end gives the end mark again, so lookahead needs no bounds check of its own.
  const Token& Peek(std::size_t ahead = 0) const { return tokens_[std::min(at_ + ahead, tokens_.size() - 1)]; }
  // The kind is compared as well as the text, so a string literal such as "(" is not taken for the
  // operator.
  bool Accept(const char* op) {
    if (Peek().kind != Token::Operator || Peek().text != op) return false;
    ++at_;
    return true;
  }
  // Later failures on the way out do not replace the first one. The column is that of the current
  // token, so call this before stepping past the offending one.
  Node Fail(const std::string& text) {
    if (error_.empty()) error_ = text + " at column " + std::to_string(Peek().column);
    return nullptr;
  }
  Node TooDeep() { return Fail("expression nested too deeply"); }
  Node Make(ExpressionNode::Op op, Node left = nullptr, Node right = nullptr) {
    auto node = std::make_shared<ExpressionNode>();
    node->op = op;
    // Depth counts the longest path: joining subtrees of depth 3 and 5 gives 6. Chains such as
    // 1+1+1 grow to the left by one level per operator without nesting the parser, so the limit
    // has to be checked here too.
    node->depth = 1 + std::max(left ? left->depth : 0, right ? right->depth : 0);
    if (node->depth > kMaxDepth) return TooDeep();
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
  }
  // Counts the parser's own nesting (unary operators, parentheses) while it descends.
  class Descent {
  public:
    // Parentheses add no node, so ((((1)))) has a tree depth of 1 but still nests the parser four
    // levels further. Make cannot see that; this count can, and the destructor takes it back on
    // every return.
    explicit Descent(int& nesting) : nesting_(nesting) { ++nesting_; }
    ~Descent() { --nesting_; }
    bool TooDeep() const { return nesting_ > kMaxDepth; }

  private:
    int& nesting_;
  };

  // Right to left, as in C: a = b = 1; a loop, so that a long chain cannot overflow the stack.
  Node Assignment() {
    // For a = b = 1 the targets are a and b, and the value is 1. Walking them backwards builds b =
    // 1 first and then makes it the right side for a.
    std::vector<Node> targets;
    Node value = Comparison();
    while (value && Accept("=")) {
      targets.push_back(value);
      value = Comparison();
    }
    for (auto target = targets.rbegin(); value && target != targets.rend(); ++target)
      value = Make(ExpressionNode::Assign, *target, value);
    return value;
  }

  // All six comparisons share one level and group from the left, so 1 < 2 < 3 is (1 < 2) < 3 and 3
  // == 2 < 1 is (3 == 2) < 1.
  Node Comparison() {
    Node left = Sum();
    // The order of this table does not matter, because a token is compared as a whole and < does
    // not match <=.
    static const std::pair<const char*, ExpressionNode::Op> kOps[] = {
        {"==", ExpressionNode::Eq}, {"!=", ExpressionNode::Ne}, {"<=", ExpressionNode::Le},
        {">=", ExpressionNode::Ge}, {"<", ExpressionNode::Lt},  {">", ExpressionNode::Gt}};
    while (left) {
      bool matched = false;
      for (auto [text, op] : kOps) {
        if (!Accept(text)) continue;
        Node right = Sum();
        left = right ? Make(op, left, right) : nullptr;
        matched = true;
        break;
      }
      if (!matched) break;
    }
    return left;
  }

  // Groups from the left: 10 - 3 - 2 is 5. A null right side ends the loop and is passed on as the
  // failure.
  Node Sum() {
    Node left = Unary();
    while (left) {
      ExpressionNode::Op op;
      if (Accept("+")) op = ExpressionNode::Add;
      else if (Accept("-")) op = ExpressionNode::Sub;
      else break;
      Node right = Unary();
      left = right ? Make(op, left, right) : nullptr;
    }
    return left;
  }

  // "__smessage item, item, ...": the items' texts joined into one string, as the macro
  // language's message statements take them.
  Node Message() {
    // Built without Make because it has a list of items instead of two sides; the depth is kept by
    // hand so that nodes above it still count correctly.
    auto node = std::make_shared<ExpressionNode>();
    node->op = ExpressionNode::Message;
    do {
      Node item = Comparison();
      if (!item) return nullptr;
      node->depth = std::max(node->depth, 1 + item->depth);
      node->items.push_back(std::move(item));
    } while (Accept(","));
    return node;
  }

  Node Unary() {
    // Declared before anything else so that each recursion through a sign, sizeof or a parenthesis
    // is counted, and each return uncounts it.
    const Descent descent(nesting_);
    if (descent.TooDeep()) return TooDeep();
    if (Peek().kind == Token::Name && Peek().text == "__smessage") {
      ++at_;
      return Message();
    }
    static const std::pair<const char*, ExpressionNode::Op> kOps[] = {
        {"&", ExpressionNode::AddressOf}, {"*", ExpressionNode::Deref}, {"-", ExpressionNode::Negate}, {"+", ExpressionNode::Plus}};
    for (auto [text, op] : kOps) {
      if (!Accept(text)) continue;
      Node operand = Unary();
      return operand ? Make(op, operand) : nullptr;
    }
    if (Peek().kind == Token::Name && Peek().text == "sizeof") {
      ++at_;
      if (Node type = TypeInParentheses()) return type;
      // Null without an error means that the parentheses hold no type. No token was consumed in
      // that case, so the operand is parsed from the same place as an ordinary expression.
      if (!error_.empty()) return nullptr;
      Node operand = Unary();
      return operand ? Make(ExpressionNode::SizeofValue, operand) : nullptr;
    }
    return Primary();
  }

  // "( type name )" after sizeof; nothing (and no error) when the parentheses hold
  // an expression instead.
  Node TypeInParentheses() {
    if (Peek().kind != Token::Operator || Peek().text != "(") return nullptr;
    std::string spelled;
    // Looks ahead without consuming. For (unsigned char *) the loop ends with k at 4, on the
    // closing parenthesis, having spelled "unsigned char *"; the k + 1 tokens skipped below are
    // the inner ones and both parentheses.
    std::size_t k = 1;
    for (; Peek(k).kind == Token::Name || (Peek(k).kind == Token::Operator && Peek(k).text == "*"); ++k)
      spelled += (spelled.empty() ? "" : " ") + Peek(k).text;
    if (Peek(k).kind != Token::Operator || Peek(k).text != ")") return nullptr;
    int32_t type = program_.ParseTypeName(spelled);
    if (!type) {
      // A lone name may be a symbol: sizeof (counter).
      if (k == 2 && program_.FindSymbol(spelled, kSymbolAny)) return nullptr;
      // Steps over the opening parenthesis so that the error's column points at the type name.
      ++at_;
      return Fail("unknown type '" + spelled + "'");
    }
    at_ += k + 1;
    auto node = std::make_shared<ExpressionNode>();
    node->op = ExpressionNode::SizeofType;
    node->handle = type;
    return node;
  }

  Node Primary() {
    // The reference stays good while at_ moves on, because the token list no longer changes once
    // Tokenize is done.
    const Token& token = Peek();
    auto node = std::make_shared<ExpressionNode>();
    switch (token.kind) {
      case Token::Number:
        node->op = ExpressionNode::Number;
        // Values above the signed range turn negative here: 0xFFFFFFFFFFFFFFFF becomes -1, with
        // its bits unchanged.
        node->number = static_cast<int64_t>(token.number);
        ++at_;
        return node;
      case Token::String:
        node->op = ExpressionNode::String;
        node->text = token.text;
        ++at_;
        return node;
      case Token::Name:
        node->op = ExpressionNode::Symbol;
        node->text = token.text;
        // Names are resolved while parsing and only the handle is used later, so a tree belongs to
        // the symbol tables it was compiled against.
        node->handle = program_.FindSymbol(token.text, kSymbolAny);
        if (!node->handle) return Fail("unknown symbol '" + token.text + "'");
        ++at_;
        return node;
      case Token::Operator:
        if (Accept("(")) {
          // Inside parentheses the grammar starts again at the top, so (a = 1) + 2 is accepted.
          Node inner = Assignment();
          if (inner && !Accept(")")) return Fail("')' expected");
          return inner;
        }
        // An operator that cannot begin an operand ends up in the general failure.
        [[fallthrough]];
      default:
        return Fail("unexpected '" + token.text + "'");
    }
  }

  ProgramTables& program_;
  const std::string& text_;
  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  int nesting_ = 0;
  std::string error_;
};

// Digits is the least width, filled with zeros: 0x1F at width 4 gives 0x001F, and larger values
// are not cut.
std::string Hex(uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%0*" PRIX64, digits, value);
  return text;
}

// The target's integers wrap around as its registers do (Integer() then cuts the result to
// its type); computed on the host's unsigned words, where wrapping is defined.
int64_t Wrap(uint64_t bits) { return static_cast<int64_t>(bits); }
int64_t Plus(int64_t a, int64_t b) { return Wrap(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
int64_t Minus(int64_t a, int64_t b) { return Wrap(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
int64_t Times(int64_t a, int64_t b) { return Wrap(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }

// Evaluation of one tree.
class Evaluator {
public:
  Evaluator(Kernel& kernel, std::string& error) : kernel_(kernel), program_(kernel.Program()), error_(error) {}

  // The node's value, an object in memory left unread.
  bool Eval(const ExpressionNode& node, ValueRecord& out) {
    switch (node.op) {
      case ExpressionNode::Number:
        return Integer(node.number, LiteralType(node.number), out);
      case ExpressionNode::String:
        out = ValueRecord{};
        out.hostType = kHostString;
        out.text = node.text;
        return true;
      case ExpressionNode::Symbol:
        return SymbolValue(node.handle, out);
      case ExpressionNode::SizeofType:
        return Size(node.handle, out);
      case ExpressionNode::SizeofValue: {
        ValueRecord operand;
        // Eval leaves a plain object unread, so an array keeps its full size instead of becoming a
        // pointer. Operators inside the operand still run, an assignment included.
        return Eval(*node.left, operand) && Size(operand.type, out);
      }
      case ExpressionNode::AddressOf: {
        ValueRecord operand;
        if (!Eval(*node.left, operand)) return false;
        // Literals, sums and assembler constants have no place in memory and are refused here.
        // This is also why the operand goes through Eval: Rvalue would already have replaced the
        // object with its value.
        if (!operand.inMemory) return Fail("'&' needs an object in memory");
        // An object without a type is treated as bytes, so that its address still has a pointer
        // type that can be followed.
        int32_t type = operand.type ? operand.type : program_.FindBasicType("unsigned char");
        return Integer(static_cast<int64_t>(operand.location.address), program_.PointerTo(type), out);
      }
      case ExpressionNode::Deref: {
        ValueRecord pointer;
        // Reading the operand as a value turns an array into a pointer to its first element, so *
        // works on arrays as well.
        if (!Rvalue(*node.left, pointer)) return false;
        const TypeRecord* t = program_.Type(pointer.type);
        if (!t || t->kind != kTypePointer) return Fail("'*' needs a pointer");
        const TypeRecord* target = program_.Type(t->target);
        if (!target || target->kind == kTypeVoid || target->kind == kTypeFunction)
          return Fail("'*' of a pointer to " + program_.TypeText(t->target));
        out = ValueRecord{};
        out.type = t->target;
        out.inMemory = true;
        // Only the low 16 bits of the pointer are used, with the zone left at 0; 0x12345 would
        // lead to 0x2345. The object is not read yet, so & and = can still use its location.
        out.location = {0, 0, static_cast<uint64_t>(pointer.integer) & 0xFFFF};
        return true;
      }
      case ExpressionNode::Negate:
      case ExpressionNode::Plus: {
        ValueRecord operand;
        if (!Rvalue(*node.left, operand)) return false;
        if (!program_.IsKind(operand.type, kTypeInteger)) return Fail("unary '-' and '+' need an integer");
        // Widening comes before the result is cut to its type: minus an unsigned char of 5 is -5
        // as an int, where 8 unsigned bits would give 251.
        int32_t type = Promoted(operand.type);
        return Integer(node.op == ExpressionNode::Negate ? Minus(0, operand.integer) : operand.integer, type, out);
      }
      case ExpressionNode::Assign:
        return Assign(node, out);
      case ExpressionNode::Message:
        return MessageText(node, out);
      default:
        return Binary(node, out);
    }
  }

  // Strings as they are, integers in decimal.
  bool MessageText(const ExpressionNode& node, ValueRecord& out) {
    std::string text;
    // Items are evaluated in order and the first failure ends the message, so "n=", 5 becomes n=5
    // in one host string. Pointers and other values are refused.
    for (const Node& item : node.items) {
      ValueRecord value;
      if (!Rvalue(*item, value)) return false;
      if (value.hostType == kHostString) {
        text += value.text;
      } else if (program_.IsKind(value.type, kTypeInteger)) {
        text += std::to_string(value.integer);
      } else {
        return Fail("a message takes strings and integers");
      }
    }
    out = ValueRecord{};
    out.hostType = kHostString;
    out.text = std::move(text);
    return true;
  }

  // Eval followed by Load: the way to get an operand as a number or string. Where the object
  // itself is wanted, for & or the left of =, Eval is used alone.
  bool Rvalue(const ExpressionNode& node, ValueRecord& out) {
    ValueRecord value;
    if (!Eval(node, value)) return false;
    return Load(value, out);
  }

  // Arrays and functions stand for their address; other objects are read.
  bool Load(const ValueRecord& value, ValueRecord& out) {
    // Literals, strings and computed results already are values and pass through unchanged.
    if (!value.inMemory) {
      out = value;
      return true;
    }
    const TypeRecord* t = program_.Type(value.type);
    if (t && t->kind == kTypeArray)
      return Integer(static_cast<int64_t>(value.location.address), program_.PointerTo(t->target), out);
    if (t && t->kind == kTypeFunction)
      return Integer(static_cast<int64_t>(value.location.address), program_.PointerTo(value.type), out);
    // What is neither array nor function goes to LoadScalar, which refuses everything except
    // integers, pointers and enums.
    return LoadScalar(kernel_, value, out, error_);
  }

  // Every integer result passes through here, which keeps one rule: the 64-bit word holds the
  // value already cut to its type and extended again. 0x1FF as a signed 8-bit type is masked to
  // 0xFF and becomes -1; as an unsigned one it stays 255. Pointers are not sign-extended.
  bool Integer(int64_t number, int32_t type, ValueRecord& out) {
    const TypeRecord* t = program_.Type(type);
    out = ValueRecord{};
    out.type = type;
    // Without a type record the word is kept whole. The branch below may then use the record
    // unchecked, since a missing one means 64 bits; the same test avoids a shift by 64, which C++
    // leaves undefined.
    int bits = t ? t->size * 8 : 64;
    uint64_t bitsValue = static_cast<uint64_t>(number);
    if (bits < 64) {
      bitsValue &= (uint64_t{1} << bits) - 1;
      if (t->isSigned && t->kind != kTypePointer && (bitsValue >> (bits - 1)) & 1) bitsValue |= ~((uint64_t{1} << bits) - 1);
    }
    out.integer = static_cast<int64_t>(bitsValue);
    return true;
  }

private:
  bool Fail(const std::string& text) {
    error_ = text;
    return false;
  }

  // The value alone decides, not the spelling: 0x7FFF is an int and 0x8000 a long. Negative
  // numbers here are literals above the signed 64-bit range.
  int32_t LiteralType(int64_t n) const {
    if (n >= 0 && n <= 0x7FFF) return program_.FindBasicType("int");
    if (n >= 0 && n <= 0x7FFFFFFF) return program_.FindBasicType("long");
    return program_.FindBasicType("long long");
  }

  // The type must exist, as the record is used unchecked; callers have tested for an integer
  // beforehand.
  int32_t Promoted(int32_t type) const {
    const TypeRecord* t = program_.Type(type);
    return t->size < 2 ? program_.FindBasicType("int") : type;
  }

  // The common type of two integers after C's usual conversions.
  int32_t Common(int32_t a, int32_t b) const {
    const TypeRecord* x = program_.Type(Promoted(a));
    const TypeRecord* y = program_.Type(Promoted(b));
    int32_t size = std::max(x->size, y->size);
    // At equal size the result is signed only if both sides are; otherwise the wider side decides.
    // An unsigned 2-byte and a signed 4-byte operand give a signed 4-byte type.
    bool isSigned = x->size == y->size ? x->isSigned && y->isSigned : (x->size > y->size ? x->isSigned : y->isSigned);
    return program_.IntegerOfSize(size, isSigned);
  }

  bool SymbolValue(int32_t handle, ValueRecord& out) {
    const SymbolRecord* s = program_.Symbol(handle);
    out = ValueRecord{};
    // An assembler constant keeps its value in the address field and has no memory behind it, so
    // it becomes a plain number that & and = will refuse.
    if (s->kind == kSymbolAsmConstant) return Integer(static_cast<int64_t>(s->location.address), s->type, out);
    out.type = s->type;
    out.inMemory = true;
    out.location = s->location;
    return true;
  }

  bool Size(int32_t type, ValueRecord& out) {
    const TypeRecord* t = program_.Type(type);
    if (!t || t->size == 0) return Fail("sizeof of a type without a size");
    return Integer(t->size, program_.FindBasicType("unsigned int"), out);
  }

  // Targets without a size, such as void, count as one byte. Arithmetic then moves by single
  // bytes, and the division in a pointer difference cannot meet a zero.
  int32_t PointeeSize(int32_t pointer) const {
    const TypeRecord* target = program_.Type(program_.Type(pointer)->target);
    return target && target->size > 0 ? target->size : 1;
  }

  // The stored value, converted to the object's type, is the assignment's value.
  bool Assign(const ExpressionNode& node, ValueRecord& out) {
    ValueRecord object, value;
    // The left side stays unread, because its location is what gets written. It is checked before
    // the right side runs, so a bad target fails without the right side's effects.
    if (!Eval(*node.left, object)) return false;
    if (!object.inMemory || !program_.IsKind(object.type, kTypeScalar))
      return Fail("'=' needs an integer or pointer object in memory");
    if (!Rvalue(*node.right, value)) return false;
    if (value.hostType || !program_.IsKind(value.type, kTypeScalar)) return Fail("'=' needs an integer or pointer value");
    // Converts before storing, so memory and result agree: 300 assigned to an unsigned char writes
    // 44 and yields 44.
    Integer(value.integer, object.type, out);
    if (!StoreScalar(kernel_, object, out.integer))
      return Fail("cannot write memory at " + Hex(object.location.address, 4));
    return true;
  }

  bool Binary(const ExpressionNode& node, ValueRecord& out) {
    ValueRecord a, b;
    // Left is evaluated before right, and a failure on the left skips the right. Arrays arrive
    // here as pointers, so the checks below need no case for them.
    if (!Rvalue(*node.left, a) || !Rvalue(*node.right, b)) return false;
    if (a.hostType || b.hostType) return Fail("host strings take no operators");
    bool aPointer = program_.IsKind(a.type, kTypePointer), bPointer = program_.IsKind(b.type, kTypePointer);
    bool aInteger = program_.IsKind(a.type, kTypeInteger), bInteger = program_.IsKind(b.type, kTypeInteger);
    if ((!aPointer && !aInteger) || (!bPointer && !bInteger)) return Fail("operands must be integers or pointers");
    int32_t intType = program_.FindBasicType("int");
    switch (node.op) {
      case ExpressionNode::Add:
        if (aPointer && bPointer) return Fail("two pointers cannot be added");
        // Integers are scaled by the pointed-to size: 0x0100 as a pointer to 2-byte objects, plus
        // 3, is 0x0106. The result keeps the pointer's type.
        if (aPointer) return Integer(Plus(a.integer, Times(b.integer, PointeeSize(a.type))), a.type, out);
        if (bPointer) return Integer(Plus(b.integer, Times(a.integer, PointeeSize(b.type))), b.type, out);
        return Integer(Plus(a.integer, b.integer), Common(a.type, b.type), out);
      case ExpressionNode::Sub:
        // The reverse of the scaling: 0x0106 minus 0x0100 is 6 bytes, or 3 objects of 2 bytes. The
        // left pointer's target sets the size, and the signed division lets the result be
        // negative.
        if (aPointer && bPointer) return Integer(Minus(a.integer, b.integer) / PointeeSize(a.type), intType, out);
        if (aPointer) return Integer(Minus(a.integer, Times(b.integer, PointeeSize(a.type))), a.type, out);
        if (bPointer) return Fail("a pointer cannot be subtracted from an integer");
        return Integer(Minus(a.integer, b.integer), Common(a.type, b.type), out);
      default: {
        // Compares as C does after its conversions: an int of -1 against an unsigned int of 1 is
        // taken as a huge unsigned word, so -1 < 1 is false there.
        bool unsignedCompare = aPointer || bPointer || !program_.Type(Common(a.type, b.type))->isSigned;
        auto less = [&](const ValueRecord& x, const ValueRecord& y) {
          return unsignedCompare ? static_cast<uint64_t>(x.integer) < static_cast<uint64_t>(y.integer) : x.integer < y.integer;
        };
        // All four orderings come from the single less test, by swapping its sides or negating it.
        // Eval sends only binary operators here, so the default below can only be >=.
        bool truth = false;
        switch (node.op) {
          case ExpressionNode::Eq: truth = a.integer == b.integer; break;
          case ExpressionNode::Ne: truth = a.integer != b.integer; break;
          case ExpressionNode::Lt: truth = less(a, b); break;
          case ExpressionNode::Gt: truth = less(b, a); break;
          case ExpressionNode::Le: truth = !less(b, a); break;
          default: truth = !less(a, b); break;
        }
        return Integer(truth ? 1 : 0, intType, out);
      }
    }
  }

  Kernel& kernel_;
  ProgramTables& program_;
  std::string& error_;
};

}  // namespace

// Names are looked up here, but target memory is not touched. The tree copies the texts it needs,
// so it outlives both the parser and the text; null means failure, with the reason in error.
std::shared_ptr<const ExpressionNode> CompileExpressionText(Kernel& kernel, const std::string& text, std::string& error) {
  return Parser(kernel.Program(), text).Parse(error);
}

// The result may be an object in memory that has not been read yet; LoadScalar or FormatValueText
// fetches its contents.
bool EvaluateExpressionTree(Kernel& kernel, const ExpressionNode& expression, ValueRecord& result, std::string& error) {
  return Evaluator(kernel, error).Eval(expression, result);
}

bool LoadScalar(Kernel& kernel, const ValueRecord& object, ValueRecord& loaded, std::string& error) {
  ProgramTables& program = kernel.Program();
  const TypeRecord* t = program.Type(object.type);
  if (!t || (t->kind != kTypeInteger && t->kind != kTypePointer && t->kind != kTypeEnum)) {
    error = "the object at " + Hex(object.location.address, 4) + " is not an integer or a pointer";
    return false;
  }
  // Reading memory calls out to the driver with the kernel's lock let go: the type record
  // and the object may move meanwhile, so what is needed afterwards is copied first.
  const DkKernelLocation location = object.location;
  const int32_t size = t->size;
  const auto type = object.type;
  uint8_t bytes[8] = {};
  // Anything short of the full size counts as a failed read, so a partly filled buffer is not
  // turned into a value.
  if (kernel.MoveMemory(false, location, size, bytes, 8) != size) {
    error = "cannot read memory at " + Hex(location.address, 4);
    return false;
  }
  const DkZoneInfo* zone = kernel.FindZone(location.zone);
  // A location in an unknown zone is read as big-endian, and StoreScalar assumes the same, so both
  // directions agree.
  bool big = !zone || zone->bigEndian;
  uint64_t value = 0;
  // The most significant byte is taken first: bytes 12 34 give 0x1234 in a big-endian zone and
  // 0x3412 in a little-endian one.
  for (int i = 0; i < size; ++i) value = value << 8 | bytes[big ? i : size - 1 - i];
  // Integer adds the sign extension that joining the bytes leaves out.
  return Evaluator(kernel, error).Integer(static_cast<int64_t>(value), type, loaded);
}

bool StoreScalar(Kernel& kernel, const ValueRecord& object, int64_t value) {
  const TypeRecord* t = kernel.Program().Type(object.type);
  // The size limit protects the 8-byte buffer below.
  if (!t || !kernel.Program().IsKind(object.type, kTypeScalar) || t->size > 8) return false;
  uint8_t bytes[8];
  const DkZoneInfo* zone = kernel.FindZone(object.location.zone);
  bool big = !zone || zone->bigEndian;
  for (int i = 0; i < t->size; ++i) {
    // The mirror of the read: for 0x1234 in two bytes the first shift is 8 in a big-endian zone,
    // writing 12 first, and 0 in a little-endian one, writing 34 first.
    int shift = 8 * (big ? t->size - 1 - i : i);
    bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> shift);
  }
  return kernel.MoveMemory(true, object.location, t->size, bytes, 8) == t->size;
}

bool FormatValueText(Kernel& kernel, const ValueRecord& value, int32_t format, std::string& text, std::string& error) {
  if (value.hostType == kHostString) {
    text = "\"" + value.text + "\"";
    return true;
  }
  // A value with neither a target type nor a host type was never filled in; stopping here keeps
  // the type lookup below from meeting it.
  if (!value.type && !value.hostType) {
    error = "the value is empty";
    return false;
  }
  ValueRecord scalar;
  // Objects are read from the target at this point, while arrays and functions are shown by their
  // address.
  if (!Evaluator(kernel, error).Load(value, scalar)) return false;
  const TypeRecord* t = kernel.Program().Type(scalar.type);
  uint64_t bits = static_cast<uint64_t>(scalar.integer);
  // Takes the sign extension off again, so a 2-byte -1 is shown as 0xFFFF and not with sixteen
  // digits. Eight-byte values skip this, since a shift by 64 is undefined.
  if (t->size < 8) bits &= (uint64_t{1} << (t->size * 8)) - 1;
  // Pointers asked for in the default format are shown in hexadecimal; another format asked for
  // explicitly is kept.
  if (t->kind == kTypePointer && format == 0) format = 2;
  switch (format) {
    case 2:
      text = Hex(bits, t->size * 2);
      return true;
    case 3: {
      char octal[32];
      std::snprintf(octal, sizeof octal, "0%" PRIo64, bits);
      text = octal;
      return true;
    }
    case 4: {
      text = "0b";
      // Goes from the highest bit down and keeps leading zeros, so the width shows the type's
      // size: a one-byte 5 is 0b00000101.
      for (int i = t->size * 8 - 1; i >= 0; --i) text += (bits >> i) & 1 ? '1' : '0';
      return true;
    }
    case 5:
      // Only printable ASCII is shown as a character: 65 gives 'A', while 10 falls through to the
      // plain number.
      if (bits >= 32 && bits < 127) {
        text = std::string("'") + static_cast<char>(bits) + "'";
        return true;
      }
      text = std::to_string(bits);
      return true;
    default:
      // Signed types use the extended word so that the minus sign appears; the masked bits would
      // show a 2-byte -1 as 65535.
      text = t->isSigned ? std::to_string(scalar.integer) : std::to_string(bits);
      return true;
  }
}

}  // namespace platform::kernel
