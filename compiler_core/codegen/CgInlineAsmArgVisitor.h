// The visit of an inline assembler statement's operands by a phase, in the fixed order the
// statement drives it: clobbers, early-clobber outputs that are not inputs, operands that are
// inputs and outputs, the statement's own point, inputs that are not outputs, outputs that are
// neither inputs nor early-clobber, clobbers again; within each group by operand number. A
// visit gets the operand's number; a phase overrides the visits it needs.
#pragma once

#include <cstdint>

namespace CgInlineAsm {

class ArgVisitor {
 public:
  virtual ~ArgVisitor() = default;
  virtual void FirstClobber(int32_t) {}
  virtual void EarlyClobberOutput(int32_t) {}
  virtual void InputOutput(int32_t) {}
  virtual void Input(int32_t) {}
  virtual void StatementPoint() {}
  virtual void Output(int32_t) {}
  virtual void SecondClobber(int32_t) {}
};

}  // namespace CgInlineAsm
