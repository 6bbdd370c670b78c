// The commands of vncalc:
//   NAME = unknown SIZE | top SIZE | const VALUE | string SIZE TEXT [static]
//        | base SIZE NAME [static] | segment SIZE NAME begin|end|size
//        | make OP SIZE A [B] | create OP SIZE A [B] | custom SIZE CODE A [B] | OTHER
//   print NAME [decimal] | id NAME | widths NAME | release NAME
// OP is an operator's name without its "k", in lower case (add, cmplt, lsl, ...). make gives
// the raw node, create the value that creation makes of the request (folded, simplified).
#include "tools/vncalc/VnCalc.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <sstream>

namespace {

using Ref = EctValueNumberRef;

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The operator of a tool name: "add" for kAdd.
int OperatorCode(const std::string& name) {
  for (int code = 0; code < EctValueConstants::kCustomBase; ++code) {
    std::string own = EctValueNumber::OperatorName(code) + 1;
    for (char& c : own) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (own == name) return code;
  }
  throw VnCalc::Error("unknown operator '" + name + "'");
}

// Decimal, "0x" hexadecimal, or either after a minus sign (the 64-bit pattern of the negation).
uint64_t Number(const std::string& text, const char* what) {
  const bool negative = text.starts_with('-');
  const char* digits = text.c_str() + (negative ? 1 : 0);
  const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  char* end = nullptr;
  errno = 0;
  const uint64_t value = std::strtoull(hex ? digits + 2 : digits, &end, hex ? 16 : 10);
  const bool digitsOnly = std::isdigit(static_cast<unsigned char>(digits[0])) && end != digits && *end == 0;
  if (!digitsOnly || errno == ERANGE) throw VnCalc::Error(std::string("expected ") + what + ", not '" + text + "'");
  return negative ? 0 - value : value;
}

uint32_t Size(const std::string& text) {
  const uint64_t size = Number(text, "a size in bits");
  if (size > 64) throw VnCalc::Error("a size is at most 64 bits, not " + text);
  return uint32_t(size);
}

std::string Kind(const Ref& number) {
  if (number.IsTop()) return "top";
  if (number.IsUnknown()) return "unknown";
  if (number.IsConstant()) return "constant";
  if (number.IsLocation()) return "location";
  if (number->IsString()) return "string";
  if (number.IsBaseAddress()) return "base";
  if (number->IsSegment()) return "segment";
  if (number.IsChain()) return "chain";
  if (number.IsCustomUnary() || number.Flag() >= EctValueConstants::kCustomBase) return "custom";
  return EctValueNumber::OperatorName(number.Flag());
}

void Expect(const std::vector<std::string>& words, size_t least, size_t most, const char* form) {
  if (words.size() < least || words.size() > most) throw VnCalc::Error(std::string("expected ") + form);
}

}  // namespace

void VnCalc::Run(const std::string& line) {
  const Words words = Split(line);
  if (words.empty() || words[0][0] == '#') return;
  if (words.size() >= 3 && words[1] == "=") {
    names_[words[0]] = Make(words, 2);
    return;
  }
  Expect(words, 2, 3, "NAME = ..., or a command and a name");
  Show(words[0], words[1], words);
}

Ref VnCalc::Make(const Words& words, size_t first) {
  const std::string& what = words[first];
  const size_t count = words.size() - first;
  auto argument = [&](size_t i) -> const std::string& { return words[first + i]; };
  if (what == "unknown" || what == "top") {
    Expect(words, first + 2, first + 2, "unknown SIZE or top SIZE");
    return what == "top" ? EctValueNumberFactory::MakeTop(Size(argument(1))) : Ref::MakeUnknown(Size(argument(1)));
  }
  if (what == "const") {
    Expect(words, first + 2, first + 2, "const VALUE");
    return Ref::FromConstant(Number(argument(1), "a value"));
  }
  if (what == "string" || what == "base") {
    Expect(words, first + 3, first + 4, "string SIZE TEXT [static] or base SIZE NAME [static]");
    if (count == 4 && argument(3) != "static") throw Error("expected 'static', not '" + argument(3) + "'");
    const bool isStatic = count == 4;
    return what == "string" ? Ref::MakeString(Size(argument(1)), argument(2), isStatic)
                            : Ref::MakeBaseAddress(Size(argument(1)), argument(2), isStatic);
  }
  if (what == "segment") {
    Expect(words, first + 4, first + 4, "segment SIZE NAME begin|end|size");
    static const char* const kParts[] = {"begin", "end", "size"};
    for (uint32_t part = 0; part < 3; ++part)
      if (argument(3) == kParts[part]) return Ref::MakeSegment(Size(argument(1)), argument(2), part);
    throw Error("expected begin, end or size, not '" + argument(3) + "'");
  }
  if (what == "make" || what == "create") return MakeOperator(words, first);
  if (what == "custom") {
    Expect(words, first + 4, first + 5, "custom SIZE CODE A [B]");
    const auto code = int(Number(argument(2), "a custom code"));
    if (count == 4) return Ref::MakeCustomUnary(Size(argument(1)), code, Named(argument(3)));
    return Ref::MakeCustomBinary(Size(argument(1)), code, Named(argument(3)), Named(argument(4)));
  }
  Expect(words, first + 1, first + 1, "a maker or a name");
  return Named(what);
}

Ref VnCalc::MakeOperator(const Words& words, size_t first) {
  Expect(words, first + 4, first + 5, "make OP SIZE A [B] or create OP SIZE A [B]");
  const int op = OperatorCode(words[first + 1]);
  const bool unary = op == EctValueConstants::kNot || op == EctValueConstants::kInv || op == EctValueConstants::kNeg;
  if (unary != (words.size() == first + 4))
    throw Error(std::string("operator '") + words[first + 1] + (unary ? "' takes one operand" : "' takes two operands"));
  const Ref& a = Named(words[first + 3]);
  const uint32_t size = Size(words[first + 2]);
  const Ref b = unary ? Ref() : Named(words[first + 4]);
  if (words[first] == "make") return EctValueNumberFactory::MakeNode(op, size, a, b);
  // Creation of a unary operator works at its operand's size.
  if (unary) return EctValueNumber::Create(op, a, 10);
  return EctValueNumber::Create(op, size, a, b, 10);
}

const Ref& VnCalc::Named(const std::string& name) const {
  auto found = names_.find(name);
  if (found == names_.end() || found->second.IsEmpty()) throw Error("no value named '" + name + "'");
  return found->second;
}

void VnCalc::Show(const std::string& command, const std::string& name, const Words& words) {
  if (command == "release") {
    Named(name);
    names_.erase(name);
    return;
  }
  const Ref& number = Named(name);
  if (command == "print") {
    if (words.size() == 3 && words[2] != "decimal") throw Error("expected 'decimal', not '" + words[2] + "'");
    std::string text;
    out_ << name << " = " << number->Print(text, words.size() == 2) << "\n";
    return;
  }
  if (words.size() != 2) throw Error("expected " + command + " NAME");
  if (command == "id") {
    out_ << name << ": id " << number->Id() << " kind " << Kind(number) << " size " << number.Size() << " refs "
         << number->RefCount() << "\n";
    return;
  }
  if (command == "widths") {
    out_ << name << ": unsigned " << number.UnsignedWidth() << " signed " << number.SignedWidth() << "\n";
    return;
  }
  throw Error("unknown command '" + command + "'");
}
