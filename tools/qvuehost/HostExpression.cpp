// A recursive-descent parser that evaluates as it parses: C's precedence from the
// conditional-free top (||) down to the postfix operators. Nesting is bounded, so a
// script line of ten thousand parentheses is refused, not a stack overflow.
#include "tools/qvuehost/HostExpression.h"

#include "compiler_core/stm8/data/TcTypeSizes.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

using namespace platform::kernel;

namespace qvuehost {

namespace {

// Only Unary tests this, and each operand passes through it. A parenthesis costs two levels, one
// in Primary and one in Binary, so 31 nested ones are accepted and the 32nd is refused; a unary
// operator costs one.
constexpr int kDeepestNesting = 64;

// Thrown by Fail at whatever depth the parser has reached and caught in EvaluateExpression, so the
// parsing methods need no error results of their own.
struct ExpressionFailure {
  ExpressionResult kind;
  std::string why;
};

// The basic C types a cast may name although the program never used them, with the target's
// sizes from its type table under the type's full name.
struct CastName {
  // The form words have after kCastSpellings is applied; a name added here in another spelling
  // would not be found.
  const char* name;
  // Passed to TcBasicKindSize only; the type itself is created under the shorter name.
  const char* fullName;
  uint8_t encoding;
};
const CastName kCastNames[] = {
    {"char", "char", kAteUnsignedChar},
    {"signed char", "signed char", kAteSignedChar},
    {"unsigned char", "unsigned char", kAteUnsignedChar},
    {"short", "short int", kAteSigned},
    {"unsigned short", "unsigned short int", kAteUnsigned},
    {"int", "int", kAteSigned},
    {"unsigned int", "unsigned int", kAteUnsigned},
    {"long", "long int", kAteSigned},
    {"unsigned long", "unsigned long int", kAteUnsigned},
    {"long long", "long long int", kAteSigned},
    {"unsigned long long", "unsigned long long int", kAteUnsigned},
};

// Other spellings of the basic types.
const std::pair<const char*, const char*> kCastSpellings[] = {
    {"unsigned", "unsigned int"},
    {"signed", "int"},
    {"signed int", "int"},
    {"short int", "short"},
    {"signed short", "short"},
    {"unsigned short int", "unsigned short"},
    {"long int", "long"},
    {"signed long", "long"},
    {"unsigned long int", "unsigned long"},
    {"long long int", "long long"},
    {"signed char", "signed char"},
};

// Arithmetic of the target wraps: done on the unsigned bits, never overflowing the host's.
int64_t WrapBits(uint64_t bits) { return static_cast<int64_t>(bits); }
// Needed before arithmetic on values that may be negative: overflow of a signed number is
// undefined in C++, while unsigned numbers wrap.
uint64_t BitsOf(int64_t number) { return static_cast<uint64_t>(number); }

bool IsTypeWord(const std::string& word) {
  for (const char* keyword :
       {"unsigned", "signed", "char", "short", "int", "long", "struct", "union", "enum", "const", "volatile", "void"})
    if (word == keyword) return true;
  return false;
}

// One object serves one evaluation. The methods share the cursor at_, and each leaves it after the
// text it consumed; a method that tries a reading and gives it up must put the cursor back itself.
class ExpressionParser {
public:
  // Members are initialized in the order of their declaration: info_ needs values_, and function_
  // needs info_. Reordering the fields would use one before it is set.
  ExpressionParser(const std::string& text, const ValueReader& values, const FrameState& frame)
      : text_(text),
        values_(values),
        info_(values.Info()),
        frame_(frame),
        function_(info_.FunctionAt(frame.LookupPc())) {}

  HostValue Run() {
    HostValue value = Expression(0);
    Space();
    // The grammar stops at the first thing it cannot continue with, so leftover text has to be
    // refused here: "1 2" would otherwise yield 1.
    if (at_ != text_.size()) Fail("unexpected '" + text_.substr(at_) + "'");
    return value;
  }

private:
  // Never returns, which is why methods such as Name and Member may end with a call to it and have
  // no return after it.
  [[noreturn]] void Fail(const std::string& why, ExpressionResult kind = ExpressionResult::Error) {
    throw ExpressionFailure{kind, why};
  }

  void Space() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // A failed match may still move the cursor over spaces, which changes nothing for the next
  // attempt.
  bool Take(const char* token) {
    Space();
    const std::size_t length = std::char_traits<char>::length(token);
    if (text_.compare(at_, length, token) != 0) return false;
    // "<" is not the start of "<<" or "<=", "&" not of "&&", and so on.
    if (length == 1 && at_ + 1 < text_.size()) {
      const char next = text_[at_ + 1];
      const char c = token[0];
      if ((c == '<' || c == '>') && (next == c || next == '=')) return false;
      // Tighter operators are tried first, so "a && b" meets the level of "&" before that of "&&".
      // Taking one "&" there would leave "& b", which would then be read as the address of b.
      if ((c == '&' || c == '|') && next == c) return false;
      if ((c == '=' || c == '!') && next == '=') return false;
      if (c == '-' && (next == '>' || next == '-')) return false;
    }
    at_ += length;
    return true;
  }
  // Empty when no letter, digit or underscore follows; callers use that as the sign that no name
  // stands here.
  std::string Word() {
    Space();
    const std::size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) ++at_;
    return text_.substr(start, at_ - start);
  }

  // Integers of C: at least int; the wider operand's signedness, unsigned at a tie.
  int32_t Integer(uint64_t size, bool isUnsigned) {
    // Operands narrower than int are widened to its two bytes. Other sizes round up to the next
    // type: 3 bytes take a 4-byte long.
    size = std::max<uint64_t>(size, 2);
    const char* name = size <= 2   ? (isUnsigned ? "unsigned int" : "int")
                       : size <= 4 ? (isUnsigned ? "unsigned long" : "long")
                                   : (isUnsigned ? "unsigned long long" : "long long");
    return info_.BaseType(name, size <= 2 ? 2 : size <= 4 ? 4 : 8, isUnsigned ? kAteUnsigned : kAteSigned);
  }
  HostValue Make(int32_t type, int64_t number) {
    HostValue value{type, std::vector<uint8_t>(info_.SizeOf(type)), std::nullopt};
    // Fills from the last byte back, since the target keeps the most significant byte first, and
    // cuts to the type's size: 0x12345 in two bytes becomes 23 45. The result has no address, so
    // "&" of a computed value fails.
    for (std::size_t i = value.bytes.size(); i > 0; --i) {
      value.bytes[i - 1] = static_cast<uint8_t>(number);
      number = static_cast<int64_t>(static_cast<uint64_t>(number) >> 8);
    }
    return value;
  }
  // May be null, so callers test the result before they look at its kind.
  const DwarfType* TypeOf(const HostValue& v) { return info_.Type(info_.Strip(v.type)); }
  bool IsPointer(const HostValue& v) {
    const DwarfType* t = TypeOf(v);
    return t && t->kind == DwarfTypeKind::Pointer;
  }
  bool IsUnsigned(const HostValue& v) {
    const DwarfType* t = TypeOf(v);
    // Pointers count as unsigned, so that addresses compare by their full range and not as
    // negative numbers.
    return t && (t->kind == DwarfTypeKind::Pointer ||
                 (t->kind == DwarfTypeKind::Base && (t->encoding == kAteUnsigned || t->encoding == kAteUnsignedChar)));
  }
  int64_t Number(const HostValue& v) {
    int64_t n = 0;
    if (!values_.Number(v, n)) Fail("the type " + info_.TypeName(v.type) + " is not a number");
    return n;
  }

  HostValue Load(uint64_t address, int32_t type) {
    HostValue value;
    std::string error;
    if (!values_.ReadAt(address, type, value, error)) Fail(error);
    return value;
  }
  // An array used as a value: the address of its first element.
  HostValue Decay(const HostValue& v) {
    const DwarfType* t = TypeOf(v);
    // Other values pass through unchanged, so callers may apply this to an operand without knowing
    // its type.
    if (!t || t->kind != DwarfTypeKind::Array) return v;
    if (!v.address) Fail("the array has no address");
    return Make(info_.PointerTo(t->target), static_cast<int64_t>(*v.address));
  }
  HostValue Dereference(const HostValue& pointer) {
    const HostValue p = Decay(pointer);
    if (!IsPointer(p)) Fail("cannot dereference a " + info_.TypeName(p.type));
    const int32_t target = TypeOf(p)->target;
    // A target without a size, such as an incomplete type, has no bytes to load.
    if (!info_.SizeOf(target)) Fail("cannot dereference a " + info_.TypeName(p.type));
    // Addresses are kept to 24 bits, so arithmetic that ran past the top wraps: 0x1000010 reads
    // from 0x000010.
    return Load(static_cast<uint64_t>(Number(p)) & 0xFFFFFF, target);
  }
  HostValue Member(const HostValue& object, const std::string& name) {
    const DwarfType* t = TypeOf(object);
    if (!t || (t->kind != DwarfTypeKind::Struct && t->kind != DwarfTypeKind::Union))
      Fail("the type " + info_.TypeName(object.type) + " has no members");
    for (const auto& m : t->members) {
      if (m.name != name) continue;
      // With an address the member is read from memory at its offset, which goes through Load like
      // other objects. Without one, its bytes are cut out of the copy already held, and the result
      // has no address either.
      if (object.address) return Load(*object.address + m.offset, m.type);
      const uint64_t size = info_.SizeOf(m.type);
      // Checked before the iterators are formed, since a range beyond the held bytes would be
      // undefined.
      if (m.offset + size > object.bytes.size()) Fail("member " + name + " lies outside its object");
      return HostValue{m.type,
                       std::vector<uint8_t>(object.bytes.begin() + static_cast<std::ptrdiff_t>(m.offset),
                                            object.bytes.begin() + static_cast<std::ptrdiff_t>(m.offset + size)),
                       std::nullopt};
    }
    Fail("there is no member named " + name);
  }
  HostValue Name(const std::string& name) {
    if (function_)
      for (const auto& variable : function_->variables)
        if (variable.name == name) {
          // Variables of the current function hide globals of the same name. One that is found but
          // cannot be read fails at once; it does not fall back to the global.
          HostValue value;
          std::string error;
          if (!values_.Read(variable, frame_, function_, value, error)) Fail(name + " is " + error);
          return value;
        }
    if (const auto* global = info_.Global(name)) {
      HostValue value;
      std::string error;
      if (!values_.Read(*global, frame_, nullptr, value, error)) Fail(name + " is " + error);
      return value;
    }
    // Has a kind of its own, so the caller can tell a name that does not exist from an expression
    // that went wrong.
    Fail("no symbol \"" + name + "\" in the debug information", ExpressionResult::UnknownName);
  }

  // A type name in a cast, after its "(": none (and the text untouched) when it is no type.
  std::optional<int32_t> TypeName() {
    const std::size_t start = at_;
    std::string words;
    for (;;) {
      const std::size_t before = at_;
      const std::string word = Word();
      if (word.empty()) break;
      // After struct, union or enum the next word is taken as the tag, whatever it is: in "struct
      // Point" the second word is no type word but still belongs to the name.
      const bool tagged =
          !words.empty() && (words.ends_with("struct") || words.ends_with("union") || words.ends_with("enum"));
      // A name the program defined as a type counts only as the first word. The word that does not
      // fit is given back, so that "*" or ")" can be looked for after it.
      if (!IsTypeWord(word) && !tagged && !(words.empty() && info_.ParseTypeName(word) >= 0)) {
        at_ = before;
        break;
      }
      // Qualifiers change neither size nor encoding, so they are left out of the name that is
      // looked up.
      if (word == "const" || word == "volatile") continue;
      words += (words.empty() ? "" : " ") + word;
    }
    if (words.empty()) {
      at_ = start;
      return std::nullopt;
    }
    int pointers = 0;
    while (Take("*")) ++pointers;
    // Only a closing parenthesis makes this a cast. Otherwise the cursor returns to just after the
    // "(", and the caller reads the text as an expression.
    if (!Take(")")) {
      at_ = start;
      return std::nullopt;
    }
    for (const auto& [spelling, canonical] : kCastSpellings)
      if (words == spelling) words = canonical;
    // The program's own types come first; the table of basic types only fills in for those it does
    // not know.
    int32_t type = info_.ParseTypeName(words);
    if (type < 0)
      for (const CastName& basic : kCastNames)
        if (words == basic.name) type = info_.BaseType(basic.name, TcBasicKindSize(basic.fullName), basic.encoding);
    if (type < 0 && words == "void")
      type = -1;
    else if (type < 0)
      Fail("no type named " + words);
    // Each star wraps the type once more: "char **" becomes a pointer to a pointer to char. For
    // void the starting point is -1.
    for (; pointers > 0; --pointers) type = info_.PointerTo(type);
    return type;
  }

  HostValue Cast(int32_t type, const HostValue& operand) {
    const DwarfType* t = info_.Type(info_.Strip(type));
    if (!t || (t->kind != DwarfTypeKind::Base && t->kind != DwarfTypeKind::Pointer && t->kind != DwarfTypeKind::Enum))
      Fail("cannot cast to " + info_.TypeName(type));
    // The number is read by the operand's own type, which extends its sign, and Make then cuts it
    // to the new size: (char)300 keeps 0x2C, which is 44. Decay lets an array be cast through its
    // address.
    return Make(type, Number(Decay(operand)));
  }

  HostValue Primary(int depth) {
    Space();
    if (at_ >= text_.size()) Fail("an expression ends too early");
    const char c = text_[at_];
    if (Take("(")) {
      HostValue inner = Expression(depth + 1);
      if (!Take(")")) Fail("a ')' is missing");
      return inner;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      const char* start = text_.c_str() + at_;
      char* end = nullptr;
      // Base 0 lets the prefix choose: "0x" is hexadecimal, a leading 0 octal, otherwise decimal.
      // The end pointer tells how far to move the cursor.
      const unsigned long long number = std::strtoull(start, &end, 0);
      at_ += static_cast<std::size_t>(end - start);
      bool isUnsigned = false, isLong = false;
      for (; at_ < text_.size() && std::strchr("uUlL", text_[at_]); ++at_)
        (text_[at_] == 'u' || text_[at_] == 'U' ? isUnsigned : isLong) = true;
      // C's first type that holds the constant: a decimal one stays signed while a wider
      // signed type holds it, a hexadecimal or octal one takes the unsigned type of a size.
      const bool decimal = c != '0' || end - start == 1;
      uint64_t size = isLong ? 4 : 2;
      for (; size < 8; size *= 2) {
        // For size 2 the limit is 32767. Decimal 40000 exceeds it and becomes a 4-byte long;
        // 0x9C40, the same number, still fits 65535 and becomes an unsigned int.
        const uint64_t signedLimit = (uint64_t{1} << (8 * size - 1)) - 1;
        if (number <= signedLimit) break;
        if (!decimal && number <= 2 * signedLimit + 1) {
          isUnsigned = true;
          break;
        }
      }
      return Make(Integer(size, isUnsigned), static_cast<int64_t>(number));
    }
    // Exactly one character between two quotes; its code becomes an int, so 'A' is 65.
    if (c == '\'' && at_ + 2 < text_.size() && text_[at_ + 2] == '\'') {
      const auto character = static_cast<unsigned char>(text_[at_ + 1]);
      at_ += 3;
      return Make(Integer(2, false), character);
    }
    const std::string word = Word();
    if (word.empty()) Fail("unexpected '" + text_.substr(at_) + "'");
    return Name(word);
  }

  HostValue Postfix(int depth) {
    HostValue value = Primary(depth);
    // Applies the operators from left to right, each to the result so far: in "a.b[2]" the member
    // is found first and then indexed.
    for (;;) {
      if (Take("[")) {
        const int64_t index = Number(Expression(depth + 1));
        if (!Take("]")) Fail("a ']' is missing");
        const HostValue base = Decay(value);
        if (!IsPointer(base)) Fail("the type " + info_.TypeName(value.type) + " cannot be indexed");
        const int32_t element = TypeOf(base)->target;
        // Unsigned arithmetic lets a negative index count backwards: index -1 on 2-byte elements
        // at 0x100 gives 0x0FE.
        value = Load((BitsOf(Number(base)) + BitsOf(index) * info_.SizeOf(element)) & 0xFFFFFF, element);
      } else if (Take(".")) {
        value = Member(value, Word());
      } else if (Take("->")) {
        value = Member(Dereference(value), Word());
      } else {
        return value;
      }
    }
  }

  HostValue Unary(int depth) {
    // Nested parentheses, indexes and prefix operators all come back through here, so this one
    // test bounds the recursion.
    if (depth > kDeepestNesting) Fail("the expression nests too deeply");
    if (Take("-")) {
      const HostValue v = Unary(depth + 1);
      return Make(Integer(info_.SizeOf(v.type), IsUnsigned(v)), WrapBits(0 - BitsOf(Number(v))));
    }
    if (Take("+")) return Unary(depth + 1);
    if (Take("~")) {
      const HostValue v = Unary(depth + 1);
      return Make(Integer(info_.SizeOf(v.type), IsUnsigned(v)), ~Number(v));
    }
    // Decay makes an array count by its address; the result is an int of 0 or 1.
    if (Take("!")) return Make(Integer(2, false), Number(Decay(Unary(depth + 1))) == 0);
    if (Take("*")) return Dereference(Unary(depth + 1));
    if (Take("&")) {
      const HostValue v = Unary(depth + 1);
      if (!v.address) Fail("the value has no address");
      return Make(info_.PointerTo(v.type), static_cast<int64_t>(*v.address));
    }
    Space();
    if (text_.compare(at_, 6, "sizeof") == 0) {
      at_ += 6;
      const std::size_t before = at_;
      if (Take("("))
        if (const std::optional<int32_t> type = TypeName())
          return Make(Integer(2, true), static_cast<int64_t>(info_.SizeOf(*type)));
      // When the parenthesis holds no type, it belongs to the operand, so the cursor returns to
      // before it. The operand is not decayed: sizeof of an array gives the size of the whole
      // array.
      at_ = before;
      return Make(Integer(2, true), static_cast<int64_t>(info_.SizeOf(Unary(depth + 1).type)));
    }
    const std::size_t before = at_;
    if (Take("(")) {
      // The operand is a single Unary, so a cast binds tighter than the binary operators: "(char)a
      // + b" converts only a.
      if (const std::optional<int32_t> type = TypeName()) return Cast(*type, Unary(depth + 1));
      // Back to before the "(", so that Primary can take it as a parenthesized expression.
      at_ = before;
    }
    return Postfix(depth);
  }

  // The binary operators by precedence, loosest first.
  HostValue Expression(int depth) { return Binary(0, depth); }

  HostValue Binary(int level, int depth) {
    static const std::vector<std::vector<const char*>> kLevels = {
        {"||"},       {"&&"},     {"|"},          {"^"}, {"&"}, {"==", "!="}, {"<=", ">=", "<", ">"},
        {"<<", ">>"}, {"+", "-"}, {"*", "/", "%"}};
    // Past the tightest level only operands are left. The outer vector's order is the precedence,
    // so a new level is added by its position alone.
    if (level == static_cast<int>(kLevels.size())) return Unary(depth + 1);
    HostValue left = Binary(level + 1, depth);
    for (;;) {
      const char* op = nullptr;
      for (const char* candidate : kLevels[static_cast<std::size_t>(level)])
        if (Take(candidate)) {
          op = candidate;
          break;
        }
      if (!op) return left;
      const HostValue right = Binary(level + 1, depth);
      // Folding into left makes equal operators group from the left: 10 - 3 - 2 becomes 7 and then
      // 5. Both sides are decayed here, so Apply sees addresses in place of arrays.
      left = Apply(op, Decay(left), Decay(right));
    }
  }

  HostValue Apply(const std::string& op, const HostValue& left, const HostValue& right) {
    // Pointer arithmetic counts in elements.
    if ((op == "+" || op == "-") && IsPointer(left) && !IsPointer(right)) {
      // With 2-byte elements, p + 3 moves by 6 bytes. A negative count works through wrapping, and
      // the result keeps the pointer's type.
      const uint64_t step = BitsOf(Number(right)) * info_.SizeOf(TypeOf(left)->target);
      return Make(left.type, WrapBits(op == "+" ? BitsOf(Number(left)) + step : BitsOf(Number(left)) - step));
    }
    // Swaps the operands so that 3 + p takes the branch above; subtraction must not be swapped.
    if (op == "+" && IsPointer(right) && !IsPointer(left)) return Apply(op, right, left);
    if (op == "-" && IsPointer(left) && IsPointer(right)) {
      // At least 1, so that a target without a size does not divide by zero. Pointers 0x110 and
      // 0x100 to 2-byte elements differ by 16 / 2 = 8.
      const auto step = static_cast<int64_t>(std::max<uint64_t>(1, info_.SizeOf(TypeOf(left)->target)));
      return Make(Integer(2, false), WrapBits(BitsOf(Number(left)) - BitsOf(Number(right))) / step);
    }
    const int64_t a = Number(left), b = Number(right);
    const uint64_t size = std::max(info_.SizeOf(left.type), info_.SizeOf(right.type));
    // An unsigned operand decides only when it is as wide as the result and at least an int:
    // unsigned int with int is unsigned, but unsigned int with long stays signed, and so does
    // unsigned char with int.
    const bool isUnsigned =
        (info_.SizeOf(left.type) == std::max<uint64_t>(size, 2) && IsUnsigned(left) && info_.SizeOf(left.type) >= 2) ||
        (info_.SizeOf(right.type) == std::max<uint64_t>(size, 2) && IsUnsigned(right) && info_.SizeOf(right.type) >= 2);
    const int32_t type = Integer(size, isUnsigned);
    const int32_t truth = Integer(2, false);
    const uint64_t bits = 8 * info_.SizeOf(type);
    // Shifting a 64-bit number by 64 is undefined, so the widest type gets its mask directly.
    const uint64_t mask = bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    // Both operands cut to the common type for unsigned work: -1 against 1u in two bytes becomes
    // 65535, so -1 < 1u is false, as in C.
    const auto ua = static_cast<uint64_t>(a) & mask, ub = static_cast<uint64_t>(b) & mask;
    if (op == "||") return Make(truth, a || b);
    if (op == "&&") return Make(truth, a && b);
    if (op == "|") return Make(type, a | b);
    if (op == "^") return Make(type, a ^ b);
    if (op == "&") return Make(type, a & b);
    if (op == "==") return Make(truth, isUnsigned ? ua == ub : a == b);
    if (op == "!=") return Make(truth, isUnsigned ? ua != ub : a != b);
    if (op == "<") return Make(truth, isUnsigned ? ua < ub : a < b);
    if (op == ">") return Make(truth, isUnsigned ? ua > ub : a > b);
    if (op == "<=") return Make(truth, isUnsigned ? ua <= ub : a <= b);
    if (op == ">=") return Make(truth, isUnsigned ? ua >= ub : a >= b);
    if (op == "<<" || op == ">>") {
      const int32_t shifted = Integer(info_.SizeOf(left.type), IsUnsigned(left));
      const uint64_t width = 8 * info_.SizeOf(shifted);
      // The width is that of the left operand's type: 1 << 16 is refused for a 2-byte int, while
      // 1L << 16 is done. It also keeps the host's own shifts below within defined range.
      if (b < 0 || static_cast<uint64_t>(b) >= width) Fail("shift count " + std::to_string(b) + " out of range");
      if (op == "<<") return Make(shifted, WrapBits(BitsOf(a) << b));
      return Make(shifted, IsUnsigned(left) ? static_cast<int64_t>(ua >> b) : a >> b);
    }
    // The sum is formed in 64 bits and Make cuts it to the type: 32767 + 1 as int is stored as
    // 0x8000 and reads back as -32768.
    if (op == "+") return Make(type, WrapBits(BitsOf(a) + BitsOf(b)));
    if (op == "-") return Make(type, WrapBits(BitsOf(a) - BitsOf(b)));
    if (op == "*") return Make(type, WrapBits(BitsOf(a) * BitsOf(b)));
    // Stands before both the division and the remainder, since a zero divisor would be undefined
    // on the host for either.
    if (b == 0) Fail("division by zero");
    // The smallest 64-bit number divided by -1 overflows on the host, so the quotient is formed by
    // a wrapping negation, and the remainder is 0.
    if (b == -1 && !isUnsigned) return Make(type, op == "/" ? WrapBits(0 - BitsOf(a)) : 0);
    if (op == "/") return Make(type, isUnsigned ? static_cast<int64_t>(ua / ub) : a / b);
    return Make(type, isUnsigned ? static_cast<int64_t>(ua % ub) : a % b);
  }

  // The parser keeps references to its arguments and copies none of them, so it must not outlive
  // the call that made it.
  const std::string& text_;
  const ValueReader& values_;
  DebugInfo& info_;
  const FrameState& frame_;
  // Null when no function covers the frame's address; Name then looks only among the globals.
  const DwarfFunction* function_;
  // Never beyond the end of the text, which the comparisons in Take and Unary need: compare throws
  // for a start past the end.
  std::size_t at_ = 0;
};

}  // namespace

ExpressionResult EvaluateExpression(const std::string& text, const ValueReader& values, const FrameState& frame,
                                    HostValue& value, std::string& error) {
  try {
    // The assignment happens only after the whole text was parsed, so a failure leaves the
    // caller's value as it was.
    value = ExpressionParser(text, values, frame).Run();
    return ExpressionResult::Value;
  } catch (const ExpressionFailure& failure) {
    error = failure.why;
    return failure.kind;
  }
}

}  // namespace qvuehost
