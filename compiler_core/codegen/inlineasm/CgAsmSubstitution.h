// The statement text of an inline assembler statement with every operand reference replaced
// by its operand's register text: "%n" by number, "%[name]" by name, letters between the
// percent sign and the reference as modifiers ("%w0"), and "%%" for a percent sign.
#pragma once

#include "compiler_core/codegen/inlineasm/CgRewrittenText.h"

#include <cstdint>
#include <string>

class DiSourceRange;

// What the substitution asks of a statement's operands.
class CgAsmOperandTexts {
 public:
  virtual ~CgAsmOperandTexts() = default;
  virtual uint32_t ValueOperandCount() const = 0;
  // -1 when no operand has the name.
  virtual int32_t OperandByName(const std::string& name) const = 0;
  // False while the operand has no register operand.
  virtual bool HasRegister(uint32_t operand) const = 0;
  // The register operand's text; with modifier letters, its text for them.
  virtual std::string Text(uint32_t operand, const std::string& modifiers) const = 0;
};

// Bad references are reported (Be029, Be030) at the statement and leave nothing in their
// place; the compilation goes on.
RewrittenText CgSubstituteOperands(const RewrittenText& source, const CgAsmOperandTexts& operands,
                                   const DiSourceRange& statement);
