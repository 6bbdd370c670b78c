// The regular-expression engine: a recursive reader that turns the pattern into a tree under
// the current syntax, a code generator for a small backtracking program, and its matcher.
#include "compiler_core/assembler/regex/AcRegex.h"

#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

namespace {

// Read while a pattern is compiled and not by the matcher, so changing it leaves patterns that are
// already compiled as they were.
int32_t syntaxBits = 0;

bool Has(int32_t bit) { return (syntaxBits & bit) != 0; }

// kSplit, kJump, kLoopAgain and kMatch steer the program and are handled in AcRegexMatch itself.
// The others test or record something at the current position and go through Step.
enum class Op : uint8_t {
  kChar, kAny, kSet, kTextStart, kTextEnd, kWordBoundary, kNotWordBoundary, kWordStart, kWordEnd,
  kWordChar, kNotWordChar, kBackref, kSaveStart, kSaveEnd, kSplit, kJump, kLoopMark, kLoopAgain, kMatch,
};

// Plain ASCII, independent of the locale. The -1 that stands for "outside the text" is not a word
// character, so a word touching either end of the text has a boundary there.
bool IsWordChar(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

int HexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

struct AcRegexPattern::Instruction {
  Instruction(Op code, int32_t first = 0, int32_t second = 0) : op(code), a(first), b(second) {}
  Op op;
  // The character, register, loop slot or first target.
  int32_t a;
  // The second target (split: the alternative pushed for later; loop again: the loop start).
  int32_t b;
  // Set for kSet alone. Shared because "+" emits its body twice, and both copies can use the same
  // table.
  std::shared_ptr<std::bitset<256>> set;
};

// The special members are defined here because the program vector needs the complete Instruction
// type, which the header merely declares.
AcRegexPattern::AcRegexPattern() = default;
AcRegexPattern::~AcRegexPattern() = default;
AcRegexPattern::AcRegexPattern(AcRegexPattern&&) noexcept = default;
AcRegexPattern& AcRegexPattern::operator=(AcRegexPattern&&) noexcept = default;

namespace {

using Instruction = AcRegexPattern::Instruction;

// Thrown by Reader and caught in AcRegexCompile, which hands the message pointer to its caller.
// The message must therefore outlive the exception, as a string literal does.
struct Refusal {
  const char* message;
};

// A group or a repetition has one child and an alternation at least one. A sequence may have none:
// it emits no code and matches the empty text, which is how "a|" gets its empty second choice.
struct Node {
  enum Kind { kAtom, kSequence, kAlternation, kGroup, kStar, kPlus, kOptional } kind = kAtom;
  Instruction atom{Op::kChar};
  int32_t group = 0;
  std::vector<Node> children;
};

// Reads the pattern into a tree. Anchors are zero-width atoms; an operator that has nothing to
// repeat is an error or an ordinary character, as the syntax says.
class Reader {
public:
  Reader(const char* pattern, size_t length) : text_(pattern), length_(length) {}

  // Alternation stops at the end of the pattern or at a closing parenthesis, since it consumes the
  // bars itself. Text left over here therefore begins with a parenthesis that nothing opened.
  Node Pattern() {
    Node whole = Alternation();
    if (pos_ < length_) throw Refusal{"Badly placed parenthesis"};
    return whole;
  }

private:
  enum class Token { kEnd, kOrdinary, kAtom, kRepeat, kOpen, kClose, kBar, kStart, kEndAnchor, kSet };

  // For an ordinary token c is the character to match, for a repetition the operator; atom counts
  // for kAtom. next is the offset just after the lexeme.
  struct Lexeme {
    Token token = Token::kEnd;
    int c = 0;
    Instruction atom{Op::kChar};
    size_t next = 0;
  };

  // Goes through unsigned char so that bytes from 128 up stay positive and cannot be taken for the
  // -1 that marks the end.
  int At(size_t i) const { return i < length_ ? static_cast<unsigned char>(text_[i]) : -1; }

  // Does not move pos_; the caller accepts the lexeme by setting pos_ to next. It can throw, even
  // when called just to look ahead.
  Lexeme Peek(size_t at) const {
    Lexeme l;
    if (at >= length_) {
      l.next = at;
      return l;
    }
    int c = At(at);
    l.c = c;
    l.next = at + 1;
    if (c != '\\') {
      l.token = Plain(c);
      if (l.token == Token::kAtom) l.atom = {Op::kAny};
      return l;
    }
    int q = At(at + 1);
    if (q < 0) throw Refusal{"Regular expression ends prematurely"};
    // These defaults, the quoted character itself and two characters consumed, must be set before
    // the call, because Quoted overwrites them for longer escapes.
    l.c = q;
    l.next = at + 2;
    l.token = Quoted(q, l, at + 2);
    return l;
  }

  Token Plain(int c) const {
    switch (c) {
      case '(': return Has(kRegexPlainParens) ? Token::kOpen : Token::kOrdinary;
      case ')': return Has(kRegexPlainParens) ? Token::kClose : Token::kOrdinary;
      case '|': return Has(kRegexPlainBar) ? Token::kBar : Token::kOrdinary;
      case '\n': return Has(kRegexNewlineBar) ? Token::kBar : Token::kOrdinary;
      case '+': case '?': return Has(kRegexQuotedPlusQuery) ? Token::kOrdinary : Token::kRepeat;
      case '*': return Token::kRepeat;
      case '.': return Token::kAtom;
      case '[': return Token::kSet;
      case '^': return Token::kStart;
      case '$': return Token::kEndAnchor;
      default: return Token::kOrdinary;
    }
  }

  // The mirror of Plain: where the bare form of a parenthesis, bar, "+" or "?" is an operator, the
  // quoted form is the ordinary character, and the other way round.
  Token Quoted(int q, Lexeme& l, size_t after) const {
    switch (q) {
      case '(': return Has(kRegexPlainParens) ? Token::kOrdinary : Token::kOpen;
      case ')': return Has(kRegexPlainParens) ? Token::kOrdinary : Token::kClose;
      case '|': return Has(kRegexPlainBar) ? Token::kOrdinary : Token::kBar;
      case '+': case '?': return Has(kRegexQuotedPlusQuery) ? Token::kRepeat : Token::kOrdinary;
      default: break;
    }
    if (q >= '0' && q <= '9') return Register(q, l, after);
    if (Has(kRegexCEscapes)) {
      // Pairs of an escape letter and the byte it produces, hence the step of two in the loop.
      static const std::string kControls = "n\nt\tr\rf\fv\va\ae\x1b";
      for (size_t i = 0; i < kControls.size(); i += 2)
        if (kControls[i] == q) {
          l.c = kControls[i + 1];
          return Token::kOrdinary;
        }
      // Takes exactly two digits: \x41 gives 4 * 16 + 1 = 65, and reading goes on after the 1.
      if (q == 'x') {
        int high = At(after), low = At(after + 1);
        if (high < 0 || low < 0) throw Refusal{"Regular expression ends prematurely"};
        if (HexValue(high) < 0 || HexValue(low) < 0) throw Refusal{"Bad hexadecimal number"};
        l.c = HexValue(high) * 16 + HexValue(low);
        l.next = after + 2;
        return Token::kOrdinary;
      }
    }
    if (!Has(kRegexNoWordOperators)) {
      static const std::pair<int, Op> kWordOps[] = {
          {'w', Op::kWordChar},  {'W', Op::kNotWordChar}, {'<', Op::kWordStart}, {'>', Op::kWordEnd},
          {'b', Op::kWordBoundary}, {'B', Op::kNotWordBoundary}, {'`', Op::kTextStart}, {'\'', Op::kTextEnd}};
      for (auto [letter, op] : kWordOps)
        if (letter == q) {
          l.atom = {op};
          return Token::kAtom;
        }
    }
    return Token::kOrdinary;
  }

  // One digit without C escapes (\3), exactly two with them (\03). Both name register 3; \12 would
  // be 12 and is refused, as is register 0.
  Token Register(int first, Lexeme& l, size_t after) const {
    int number = first - '0';
    if (Has(kRegexCEscapes)) {
      int second = At(after);
      if (second < 0) throw Refusal{"Regular expression ends prematurely"};
      if (second < '0' || second > '9') throw Refusal{"Bad match register number"};
      number = number * 10 + (second - '0');
      l.next = after + 1;
    }
    if (number < 1 || number > 9) throw Refusal{"Bad match register number"};
    l.atom = {Op::kBackref, number};
    return Token::kAtom;
  }

  static Node Atom(Instruction instruction) {
    Node n;
    n.atom = std::move(instruction);
    return n;
  }

  static Node Sequence(std::vector<Node> items) {
    Node n;
    n.kind = Node::kSequence;
    n.children = std::move(items);
    return n;
  }

  bool AtAlternativeEnd(size_t at) const {
    Token t = Peek(at).token;
    return t == Token::kEnd || t == Token::kClose || t == Token::kBar;
  }

  Node Alternation() {
    // With a tight bar a leading "^" and a trailing "$" anchor the whole alternation.
    bool leadingStart = false;
    // With the tight bar "^a|b$" reads as ^(a|b)$, without it as (^a)|(b$). The "^" is taken off
    // here before the first branch can see it.
    if (Has(kRegexTightBar) && Peek(pos_).token == Token::kStart) {
      leadingStart = true;
      pos_ = Peek(pos_).next;
    }
    Node alternation;
    alternation.kind = Node::kAlternation;
    alternation.children.push_back(Branch());
    while (Peek(pos_).token == Token::kBar) {
      pos_ = Peek(pos_).next;
      // Counts the bars of the alternations still open, the enclosing ones included; each
      // alternation gives its own back when done. Three branches add 2 and later subtract 2.
      if (++pendingAlternatives_ > 100) throw Refusal{"Regular expression too complex"};
      alternation.children.push_back(Branch());
    }
    pendingAlternatives_ -= int32_t(alternation.children.size()) - 1;
    std::vector<Node> whole;
    if (leadingStart) whole.push_back(Atom({Op::kTextStart}));
    whole.push_back(std::move(alternation));
    if (trailingEnd_) whole.push_back(Atom({Op::kTextEnd}));
    trailingEnd_ = false;
    return Sequence(std::move(whole));
  }

  // Within the switch "continue" means the lexeme was dealt with, while "break" falls through to
  // the code that adds it as an ordinary character. The token that ends the branch is left for the
  // caller.
  Node Branch() {
    std::vector<Node> items;
    // Whether the last item can be repeated.
    bool repeatable = false;
    for (;;) {
      Lexeme l = Peek(pos_);
      switch (l.token) {
        case Token::kEnd: case Token::kClose: case Token::kBar: return Sequence(std::move(items));
        case Token::kOpen: {
          pos_ = l.next;
          if (depth_ >= 100) throw Refusal{"Regular expression too complex"};
          ++depth_;
          Node group;
          group.kind = Node::kGroup;
          // Numbered before the contents are read, so groups count by their opening parentheses:
          // in "((a)b)" the outer group is 1 and the inner one 2.
          group.group = ++groups_;
          group.children.push_back(Alternation());
          // The inner alternation also stops at the end of the pattern, so an unclosed group is
          // caught here.
          if (Peek(pos_).token != Token::kClose) throw Refusal{"Badly placed parenthesis"};
          pos_ = Peek(pos_).next;
          --depth_;
          items.push_back(std::move(group));
          repeatable = true;
          continue;
        }
        case Token::kRepeat:
          // Without kRegexContextFree the star in "*a" or "^*" is a literal. After a repetition
          // the item stays repeatable, so "a**" nests one loop in another.
          if (!repeatable) {
            if (Has(kRegexContextFree)) throw Refusal{"Badly placed special character"};
            break;
          }
          pos_ = l.next;
          items.back() = Repeated(std::move(items.back()), l.c);
          continue;
        case Token::kStart:
          if (Has(kRegexContextFree) || items.empty()) {
            pos_ = l.next;
            items.push_back(Atom({Op::kTextStart}));
            repeatable = false;
            continue;
          }
          break;
        case Token::kEndAnchor:
          // Unless context-free, "$" anchors just before the end, a closing parenthesis or a bar;
          // in "a$b" it is a literal.
          if (Has(kRegexContextFree) || AtAlternativeEnd(l.next)) {
            pos_ = l.next;
            if (Has(kRegexTightBar) && AtAlternativeEnd(pos_)) {
              trailingEnd_ = true;
              return Sequence(std::move(items));
            }
            items.push_back(Atom({Op::kTextEnd}));
            repeatable = false;
            continue;
          }
          break;
        case Token::kSet:
          pos_ = l.next;
          items.push_back(Atom(SetAtom()));
          repeatable = true;
          continue;
        case Token::kAtom:
          pos_ = l.next;
          items.push_back(Atom(l.atom));
          // Atoms that consume text can be repeated; the zero-width ones, such as word boundaries,
          // cannot.
          repeatable = l.atom.op == Op::kAny || l.atom.op == Op::kWordChar || l.atom.op == Op::kNotWordChar ||
                       l.atom.op == Op::kBackref;
          continue;
        case Token::kOrdinary: break;
      }
      // An ordinary character, or an operator the context makes one.
      pos_ = l.next;
      items.push_back(Atom({Op::kChar, l.c}));
      repeatable = true;
    }
  }

  static Node Repeated(Node item, int op) {
    Node n;
    n.kind = op == '*' ? Node::kStar : op == '+' ? Node::kPlus : Node::kOptional;
    n.children.push_back(std::move(item));
    return n;
  }

  // Starts after the "[" and leaves pos_ after the "]". A backslash has no special meaning here,
  // and a "]" in first place is a member: "[]a]" holds "]" and "a".
  Instruction SetAtom() {
    auto set = std::make_shared<std::bitset<256>>();
    bool complement = At(pos_) == '^';
    if (complement) ++pos_;
    bool first = true;
    for (;;) {
      int c = At(pos_);
      if (c < 0) throw Refusal{"Regular expression ends prematurely"};
      if (c == ']' && !first) break;
      first = false;
      int high = c;
      // A "-" just before the closing bracket is a member: "[a-]" holds "a" and "-".
      if (At(pos_ + 1) == '-' && At(pos_ + 2) >= 0 && At(pos_ + 2) != ']') {
        high = At(pos_ + 2);
        pos_ += 2;
      }
      for (int x = c; x <= high; ++x) set->set(size_t(x));
      ++pos_;
    }
    ++pos_;
    // Flips all 256 bytes, so a complemented set also matches a newline unless it was listed.
    if (complement) set->flip();
    Instruction instruction{Op::kSet};
    instruction.set = std::move(set);
    return instruction;
  }

  const char* text_;
  size_t length_;
  size_t pos_ = 0;
  int32_t groups_ = 0;
  int32_t depth_ = 0;
  int32_t pendingAlternatives_ = 0;
  // Set by a branch that met "$" at its end under the tight bar, so that Alternation can put the
  // anchor after the whole alternation.
  bool trailingEnd_ = false;
};

class Emitter {
public:
  explicit Emitter(AcRegexPattern& buffer) : program_(buffer.program), buffer_(buffer) {}

  void Emit(const Node& node) {
    switch (node.kind) {
      case Node::kAtom: program_.push_back(node.atom); return;
      case Node::kSequence:
        for (const Node& child : node.children) Emit(child);
        return;
      case Node::kGroup: {
        // Groups above 9 still group, but record nothing, because the registers hold pairs 0 to 9.
        bool recorded = node.group <= 9;
        if (recorded) program_.push_back({Op::kSaveStart, node.group});
        Emit(node.children.front());
        if (recorded) program_.push_back({Op::kSaveEnd, node.group});
        return;
      }
      case Node::kAlternation: return Alternatives(node.children, 0);
      case Node::kStar: return Star(node.children.front());
      // Emitted as the body followed by a star over the same body. Both copies save into the same
      // registers, so the last round decides what a group holds.
      case Node::kPlus:
        Emit(node.children.front());
        return Star(node.children.front());
      // Tries the body first and skips it on backtracking. The skip target is filled in once the
      // body's length is known.
      case Node::kOptional: {
        size_t split = Add({Op::kSplit});
        program_[split].a = int32_t(program_.size());
        Emit(node.children.front());
        program_[split].b = int32_t(program_.size());
        return;
      }
    }
  }

private:
  // Answers an index and not a reference, since later additions may move the vector's storage.
  size_t Add(Instruction instruction) {
    program_.push_back(std::move(instruction));
    return program_.size() - 1;
  }

  // "a|b" becomes 0 split(1, 3), 1 char a, 2 jump 4, 3 char b. Targets are absolute indexes into
  // the program, and the split tries the earlier choice first.
  void Alternatives(const std::vector<Node>& choices, size_t first) {
    if (first + 1 == choices.size()) return Emit(choices[first]);
    size_t split = Add({Op::kSplit});
    program_[split].a = int32_t(program_.size());
    Emit(choices[first]);
    size_t jump = Add({Op::kJump});
    program_[split].b = int32_t(program_.size());
    Alternatives(choices, first + 1);
    program_[jump].a = int32_t(program_.size());
  }

  // A body that matched nothing is not tried again, so an empty loop ends.
  void Star(const Node& body) {
    int32_t slot = buffer_.loops++;
    // "a*" becomes 0 split(1, 4), 1 mark, 2 char a, 3 again(0). Returning to the split gives each
    // round its own way out to backtrack to.
    size_t split = Add({Op::kSplit});
    program_[split].a = int32_t(program_.size());
    Add({Op::kLoopMark, slot});
    Emit(body);
    Add({Op::kLoopAgain, slot, int32_t(split)});
    program_[split].b = int32_t(program_.size());
  }

  std::vector<Instruction>& program_;
  AcRegexPattern& buffer_;
};

// All that backtracking must restore. A split copies it whole, so registers and loop marks written
// on a path that fails vanish with it.
struct State {
  size_t position;
  int32_t pc;
  AcRegexRegisters registers;
  std::vector<int64_t> loops;
};

// Runs one instruction that tests or records. False means the path has failed; moving pc on is
// left to the caller.
bool Step(const Instruction& in, const char* text, size_t length, State& s) {
  auto at = [&](size_t i) { return i < length ? static_cast<unsigned char>(text[i]) : -1; };
  auto wordBefore = [&] { return s.position > 0 && IsWordChar(at(s.position - 1)); };
  auto wordAfter = [&] { return IsWordChar(at(s.position)); };
  switch (in.op) {
    case Op::kChar:
      if (at(s.position) != in.a) return false;
      ++s.position;
      return true;
    case Op::kAny:
      if (s.position >= length) return false;
      ++s.position;
      return true;
    case Op::kSet:
      if (s.position >= length || !in.set->test(size_t(at(s.position)))) return false;
      ++s.position;
      return true;
    case Op::kWordChar:
    case Op::kNotWordChar:
      // The length test must come first: past the end wordAfter() is false, which would otherwise
      // count as a match for kNotWordChar.
      if (s.position >= length || wordAfter() != (in.op == Op::kWordChar)) return false;
      ++s.position;
      return true;
    // The start of the whole text, not the position the match began at: a pattern anchored with
    // "^" fails at any later position.
    case Op::kTextStart: return s.position == 0;
    case Op::kTextEnd: return s.position == length;
    case Op::kWordBoundary: return wordBefore() != wordAfter();
    case Op::kNotWordBoundary: return wordBefore() == wordAfter();
    case Op::kWordStart: return !wordBefore() && wordAfter();
    case Op::kWordEnd: return wordBefore() && !wordAfter();
    case Op::kBackref: {
      int32_t start = s.registers.start[in.a], end = s.registers.end[in.a];
      // Fails for a group that has not taken part, whose start is -1, and for one entered again
      // further on but not yet closed.
      if (start < 0 || end < start) return false;
      size_t n = size_t(end - start);
      if (s.position + n > length || std::string_view(text + start, n) != std::string_view(text + s.position, n))
        return false;
      s.position += n;
      return true;
    }
    case Op::kSaveStart: s.registers.start[in.a] = int32_t(s.position); return true;
    case Op::kSaveEnd: s.registers.end[in.a] = int32_t(s.position); return true;
    case Op::kLoopMark: s.loops[size_t(in.a)] = int64_t(s.position); return true;
    case Op::kSplit: case Op::kJump: case Op::kLoopAgain: case Op::kMatch: break;
  }
  std::printf("regexpr: processing star_jump: unknown op %d\n", int(in.op));
  std::exit(1);
}

}  // namespace

int32_t AcRegexSetSyntax(int32_t bits) {
  int32_t previous = syntaxBits;
  syntaxBits = bits;
  return previous;
}

// Clears the buffer first, so it can be reused. A refused pattern leaves it empty and not
// compiled, and AcRegexMatch then answers -1. The messages are literals, not to be freed.
const char* AcRegexCompile(const char* pattern, size_t length, AcRegexPattern& buffer) {
  buffer = AcRegexPattern();
  try {
    Node tree = Reader(pattern, length).Pattern();
    Emitter(buffer).Emit(tree);
  } catch (const Refusal& refusal) {
    buffer = AcRegexPattern();
    return refusal.message;
  } catch (const std::bad_alloc&) {
    buffer = AcRegexPattern();
    return "Out of memory";
  }
  // Jumps out of the pattern's last construct target the index just past its code, so this
  // instruction must be the next one added.
  buffer.program.push_back({Op::kMatch});
  buffer.compiled = true;
  return nullptr;
}

int32_t AcRegexMatch(const AcRegexPattern& buffer, const char* text, size_t length, size_t position,
                     AcRegexRegisters* registers) {
  // A position equal to the length is allowed, as a pattern can match the empty text there.
  if (!buffer.compiled || position > length) return -1;
  State s{position, 0, {}, std::vector<int64_t>(size_t(buffer.loops), -1)};
  for (int i = 0; i < 10; ++i) s.registers.start[i] = s.registers.end[i] = -1;
  std::vector<State> stack;
  stack.reserve(kAcRegexInitialStack);
  for (;;) {
    const Instruction& in = buffer.program[size_t(s.pc)];
    bool ok = true;
    switch (in.op) {
      // The first path to arrive wins, not the longest: "a|ab" on "ab" answers 1. Pair 0 is filled
      // here because groups number from 1.
      case Op::kMatch:
        if (registers) {
          *registers = s.registers;
          registers->start[0] = int32_t(position);
          registers->end[0] = int32_t(s.position);
        }
        return int32_t(s.position - position);
      case Op::kJump: s.pc = in.a; continue;
      case Op::kSplit:
        // The limit is tested before the push, so the stack does not pass kAcRegexMaxStack.
        // Running out gives up the whole match instead of trying the saved paths.
        if (stack.size() >= kAcRegexMaxStack) return -2;
        stack.push_back(s);
        stack.back().pc = in.b;
        s.pc = in.a;
        continue;
      case Op::kLoopAgain:
        // No progress through the body: leave the loop instead of trying it again.
        s.pc = s.loops[size_t(in.a)] == int64_t(s.position) ? s.pc + 1 : in.b;
        continue;
      default: ok = Step(in, text, length, s); break;
    }
    if (ok) {
      ++s.pc;
      continue;
    }
    if (stack.empty()) return -1;
    // Resumes the most recent choice first, which makes the search depth-first.
    s = std::move(stack.back());
    stack.pop_back();
  }
}
