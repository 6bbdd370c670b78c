// The test target's listing: operands, their text and the stack depth SP-relative operands
// are written at.
#include "tests/compiler_core/codegen/t8/T8Code.h"

#include <iterator>

namespace {

// By register number, as the grammar lists the registers.
const char* const kRegisterNames[] = {"A",   "XL",  "XH",  "YL",  "YH",  "X",   "Y",   "?b0", "?b1", "?b2", "?b3",
                                      "?b4", "?b5", "?b6", "?b7", "?w0", "?w1", "?w2", "?w3", "SP",  "CC"};

// A zero offset is left out and a negative one brings its own sign: "v" with -3 gives "v-3".
// Without a base the number stands alone, as laid-out autos need it.
std::string Offset(const std::string& base, int32_t offset) {
  if (base.empty()) return std::to_string(offset);
  if (offset == 0) return base;
  return base + (offset > 0 ? "+" : "-") + std::to_string(offset > 0 ? offset : -offset);
}

}  // namespace

std::string T8RegisterName(int32_t reg) {
  if (reg >= 0 && reg < int32_t(std::size(kRegisterNames))) return kRegisterNames[reg];
  return "R" + std::to_string(reg);
}

T8Code& T8CodeListing() {
  static T8Code code;
  return code;
}

// Clearing the operands ends the life of every pointer Make returned, so no record of the previous
// function may be read after this.
void T8Code::StartFunction(Names names, bool wholeLoop) {
  names_ = std::move(names);
  lines_.clear();
  operands_.clear();
  pushed_ = 0;
  wholeLoop_ = wholeLoop;
  frameSize_ = 0;
  saved_.clear();
}

// Appending to a deque leaves its elements where they are, so earlier pointers stay valid while
// the function grows.
T8Operand* T8Code::Make(const T8Operand& operand) { return &operands_.emplace_back(operand); }

std::string T8Code::Text(const T8Operand& operand) const {
  switch (operand.kind) {
    case T8Operand::kRegister: return T8RegisterName(operand.reg);
    case T8Operand::kImmediate: return "#" + std::to_string(operand.value);
    case T8Operand::kStatic: return Offset(operand.name, operand.value);
    // The depth is added when the text is made, not when the operand is: offset 3 with two bytes
    // pushed reads "(5,SP)".
    case T8Operand::kAuto: return "(" + Offset(operand.name, operand.value + pushed_) + ",SP)";
    case T8Operand::kIndexed:
      return operand.value ? "(" + std::to_string(operand.value) + "," + T8RegisterName(operand.reg) + ")"
                           : "(" + T8RegisterName(operand.reg) + ")";
    case T8Operand::kCondition: return operand.name;
    case T8Operand::kArguments: return std::to_string(operand.value);
  }
  return "?";
}
