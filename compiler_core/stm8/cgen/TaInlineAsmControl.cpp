// The STM8 inline assembler control: constraint letters, the register classes they ask the
// allocator for, and the registers a clobber may name.
#include "compiler_core/stm8/cgen/TaInlineAsmControl.h"

#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/select/TaInlineAsmOperands.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"

#include <cctype>
#include <map>

namespace {

// The letter without the modifiers that only say how the operand is written.
std::string Letter(const std::string& constraint) {
  const size_t at = constraint.find_first_not_of("=+&");
  return at == std::string::npos ? std::string() : constraint.substr(at);
}

// The grammar's classes of one register each, by the register's assembler name without the
// "?" of the virtual ones (the front end reads it as a modifier and drops it) and in capitals.
const std::map<std::string, int32_t>& SingleRegisterClasses() {
  static const std::map<std::string, int32_t> classes = [] {
    std::map<std::string, int32_t> named = {
        {"A", TaClass::kA},   {"XL", TaClass::kXL}, {"X", TaClass::kX},   {"Y", TaClass::kY},   {"XH", 20},
        {"YL", 21},           {"YH", 22},           {"E0", TaClass::kE0}, {"E1", TaClass::kE1}, {"E2", 43},
        {"E3", 44},           {"L0", TaClass::kL0}, {"L1", TaClass::kL1}, {"L2", 45},           {"L3", 46},
        {"B0", TaClass::kB0}, {"B1", 23},           {"B2", TaClass::kB2}, {"W0", TaClass::kW0}, {"W1", 37},
        {"W2", TaClass::kW2}};
    for (int32_t b = 3; b <= 15; ++b) named["B" + std::to_string(b)] = 21 + b;
    for (int32_t w = 3; w <= 7; ++w) named["W" + std::to_string(w)] = 35 + w;
    return named;
  }();
  return classes;
}

// The class of the register a clobber names; -1 for none.
int32_t ClobberedClass(const std::string& name) {
  std::string key = !name.empty() && name[0] == '?' ? name.substr(1) : name;
  for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
  auto found = SingleRegisterClasses().find(key);
  return found == SingleRegisterClasses().end() ? -1 : found->second;
}

// The classes of every register of a width: bytes, words, triples, longs.
int32_t ClassOfWidth(uint64_t bytes) { return bytes >= 1 && bytes <= 4 ? int32_t(bytes) - 1 : -1; }

// The classes of the virtual registers of a width.
int32_t VirtualClassOfWidth(uint64_t bytes) {
  if (bytes == 1) return TaClass::kVirtualBytes;
  if (bytes == 2) return TaClass::kVirtualWords;
  return bytes == 3 || bytes == 4 ? ClassOfWidth(bytes) : -1;
}

// The one width a fixed register letter holds; 0 for the others.
uint64_t WidthOf(const std::string& letter) {
  if (letter == "a") return 1;
  return letter == "x" || letter == "y" ? 2 : 0;
}

}  // namespace

InlineAsmRegisterOperand* TaInlineAsmControl::OperandForRegister(int32_t reg, CgInlineAsmArgInfo&) {
  return reg < 0 ? nullptr : new TaAsmRegisterOperand(reg);
}

int32_t TaInlineAsmControl::RegisterClassForOperand(const std::string& constraint, PaType* type) {
  const std::string letter = Letter(constraint);
  const uint64_t bytes = type ? type->Size() : 0;
  if (letter == "r") return ClassOfWidth(bytes);
  // Only an output asks with these: it goes through page-zero memory, the virtual registers.
  if (letter == "m" || letter == "i" || letter == "n") return VirtualClassOfWidth(bytes);
  return RegisterClassForConstraint(constraint);
}

int32_t TaInlineAsmControl::RegisterClassForConstraint(const std::string& constraint) {
  const std::string letter = Letter(constraint);
  if (letter == "a") return TaClass::kA;
  if (letter == "x") return TaClass::kX;
  return letter == "y" ? TaClass::kY : -1;
}

int32_t TaInlineAsmControl::ConstraintKind(const std::string& constraint) {
  return ClobberedClass(constraint) >= 0 ? 16 : 0;
}

int32_t TaInlineAsmControl::RegisterClassOf(const std::string& constraint) { return ClobberedClass(constraint); }

int32_t TaInlineAsmControl::OutputConstraintKind(const std::string& constraint) {
  const std::string letter = Letter(constraint);
  if (letter == "a" || letter == "x" || letter == "y" || letter == "r") return int32_t(TaAsmClass::kRegister);
  if (letter == "m") return int32_t(TaAsmClass::kMemory);
  return letter == "i" || letter == "n" ? int32_t(TaAsmClass::kImmediate) : 0;
}

bool TaInlineAsmControl::Accepts(const std::string& constraint, uint64_t bytes) {
  const std::string letter = Letter(constraint);
  if (letter == "r" || letter == "m") return bytes == 0 || ClassOfWidth(bytes) >= 0;
  if (const uint64_t width = WidthOf(letter)) return bytes == 0 || bytes == width;
  return letter == "i" || letter == "n";
}
