// The optimizer's record of one inline assembler statement as the code generator reads it:
// the statement text, one descriptor per operand (clobbers among them) with its constraint
// text, name, flags, tie and source range, the statement's flag byte and its source range.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class InlineAsmOperandDescriptor {
 public:
  enum Flag : uint8_t { kIn = 1, kOut = 2, kEarlyClobber = 4 };

  // `tiedTo` is the operand this one shares its place with, -1 for none.
  InlineAsmOperandDescriptor(int32_t index, bool clobber, uint8_t flags, int32_t tiedTo, std::string constraint,
                             std::string name, const DiSourceRange& range)
      : index_(index), clobber_(clobber), flags_(clobber ? 0 : flags), tiedTo_(tiedTo),
        constraint_(std::move(constraint)), name_(std::move(name)), range_(range) {}

  int32_t Index() const { return index_; }
  bool IsClobber() const { return clobber_; }
  // Each false for a clobber.
  bool IsInput() const { return flags_ & kIn; }
  bool IsOutput() const { return flags_ & kOut; }
  bool IsEarlyClobber() const { return flags_ & kEarlyClobber; }
  bool IsTied() const { return tiedTo_ >= 0; }
  int32_t TiedTo() const { return tiedTo_; }
  const std::string& Constraint() const { return constraint_; }
  // Empty for an operand without a name.
  const std::string& Name() const { return name_; }
  const DiSourceRange& SourceRange() const { return range_; }

 private:
  int32_t index_;
  bool clobber_;
  uint8_t flags_;
  int32_t tiedTo_;
  std::string constraint_;
  std::string name_;
  DiSourceRange range_;
};

class InlineAsmStatement {
 public:
  InlineAsmStatement(std::string text, std::vector<InlineAsmOperandDescriptor> operands, uint8_t flag,
                     const DiSourceRange& range)
      : text_(std::move(text)), operands_(std::move(operands)), flag_(flag), range_(range) {}

  const std::string& Text() const { return text_; }
  uint32_t OperandCount() const { return uint32_t(operands_.size()); }
  // By operand number; the descriptors are numbered in order.
  const InlineAsmOperandDescriptor& Operand(uint32_t index) const { return operands_.at(index); }
  uint8_t Flag() const { return flag_; }
  const DiSourceRange& SourceRange() const { return range_; }

 private:
  std::string text_;
  std::vector<InlineAsmOperandDescriptor> operands_;
  uint8_t flag_;
  DiSourceRange range_;
};
