// What the code generator keeps per operand of an inline assembler statement: its descriptor,
// the register operand the target makes once the operand has a register, the target's two
// flag bytes, the operand class (16: a clobbered register, 17: an operand living in its
// variable's register) and the register class number the allocator gives it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class DiSourceRange;
class InlineAsmOperandDescriptor;

// The target's view of an allocated register in an operand reference.
class InlineAsmRegisterOperand {
 public:
  virtual ~InlineAsmRegisterOperand() = default;
  virtual std::string Text() const = 0;
  // The text under modifier letters ("w" in "%w0").
  virtual std::string Text(const std::string& modifiers) const = 0;
};

class CgInlineAsmArgInfo {
 public:
  explicit CgInlineAsmArgInfo(const InlineAsmOperandDescriptor& descriptor);
  virtual ~CgInlineAsmArgInfo();
  CgInlineAsmArgInfo(const CgInlineAsmArgInfo&) = delete;
  CgInlineAsmArgInfo& operator=(const CgInlineAsmArgInfo&) = delete;

  const InlineAsmOperandDescriptor& Descriptor() const { return descriptor_; }
  int32_t OperandIndex() const;
  bool IsInput() const;
  bool IsOutput() const;
  bool IsEarlyClobber() const;
  bool IsClobber() const;
  const std::string& Constraint() const;
  const std::string& Name() const;
  const DiSourceRange& SourceRange() const;

  // Takes ownership; null forgets the previous one.
  void SetRegisterOperand(InlineAsmRegisterOperand* operand) { register_.reset(operand); }
  const InlineAsmRegisterOperand* RegisterOperand() const { return register_.get(); }

  uint32_t OperandClass() const { return class_; }
  void SetOperandClass(uint32_t operandClass) { class_ = operandClass; }
  bool ClassBit0() const { return class_ & 0x001; }
  bool ClassBit1() const { return class_ & 0x002; }
  bool ClassBit4() const { return class_ & 0x010; }
  bool ClassBit5() const { return class_ & 0x020; }
  bool ClassBit8() const { return class_ & 0x100; }
  bool ClassBit9() const { return class_ & 0x200; }
  uint8_t Flag1() const { return flags_[0]; }
  uint8_t Flag2() const { return flags_[1]; }
  void SetFlags(uint8_t first, uint8_t second) { flags_[0] = first, flags_[1] = second; }
  // -1 while the operand has none.
  int32_t RegisterClass() const { return registerClass_; }
  void SetRegisterClass(int32_t registerClass) { registerClass_ = registerClass; }

 private:
  const InlineAsmOperandDescriptor& descriptor_;
  std::unique_ptr<InlineAsmRegisterOperand> register_;
  uint8_t flags_[2] = {0, 0};
  uint32_t class_ = 0;
  int32_t registerClass_ = -1;
};
