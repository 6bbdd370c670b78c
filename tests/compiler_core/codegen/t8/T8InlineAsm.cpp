// T8's answers to the inline assembler's constraints and its register operand texts.
#include "tests/compiler_core/codegen/t8/T8InlineAsm.h"

#include "compiler_core/codegen/CgInlineAsmArgInfo.h"
#include "tests/compiler_core/codegen/t8/T8Code.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"

#include <map>

namespace {

namespace r = T8Registers;

class T8RegisterOperand final : public InlineAsmRegisterOperand {
 public:
  explicit T8RegisterOperand(int32_t reg) : reg_(reg) {}
  std::string Text() const override { return T8RegisterName(reg_); }
  std::string Text(const std::string& modifiers) const override {
    if (modifiers == "w" && reg_ >= r::B0 && reg_ < r::W0) return T8RegisterName(r::W0 + (reg_ - r::B0) / 2);
    return Text();
  }

 private:
  int32_t reg_;
};

// The letters that only say how the operand is written to.
std::string Letter(const std::string& constraint) {
  const size_t at = constraint.find_first_not_of("=+&");
  return at == std::string::npos ? std::string() : constraint.substr(at);
}

// The grammar's classes of one register each.
const std::map<std::string, int32_t>& RegisterClasses() {
  static const std::map<std::string, int32_t> classes = {{"A", 2}, {"X", 3}, {"Y", 4}, {"?b0", 6}, {"?w0", 7}};
  return classes;
}

}  // namespace

InlineAsmRegisterOperand* T8InlineAsmControl::OperandForRegister(int32_t reg, CgInlineAsmArgInfo&) {
  return new T8RegisterOperand(reg);
}

int32_t T8InlineAsmControl::RegisterClassForConstraint(const std::string& constraint) {
  const std::string letter = Letter(constraint);
  if (letter == "r") return T8Classes::Bytes;
  return letter == "a" ? 2 : -1;
}

int32_t T8InlineAsmControl::ConstraintKind(const std::string& constraint) {
  return RegisterClasses().count(constraint) ? 16 : 0;
}

int32_t T8InlineAsmControl::RegisterClassOf(const std::string& constraint) {
  auto found = RegisterClasses().find(constraint);
  return found == RegisterClasses().end() ? -1 : found->second;
}

int32_t T8InlineAsmControl::OutputConstraintKind(const std::string& constraint) {
  const std::string letter = Letter(constraint);
  if (letter == "r" || letter == "a") return 17;
  return letter == "m" ? 32 : 0;
}
