// The assembler's expression writers: every writing operation exists in an ELF form and a
// KOBIN form, and the writer of the other format refuses it. AoKobin writes KOBIN records,
// AoElf section contents with relocations.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <string>

class AeExpression;
class ElfInstrData;
class ByteVector;

// The arguments of an ELF write besides the expression and its width.
struct AoElfDumpArgs {
  // Let the target's relocation table choose the type; else `type` is predetermined.
  bool chooseRelocation = true;
  bool predetermined = false;
  uint8_t type = 0;
  // Added to the value (the addend of a predetermined relocation).
  int64_t base = 0;
  // Null: nothing is written.
  ElfInstrData* data = nullptr;
  // 0: the value carries the relocation; 1: the relocation carries the addend.
  int32_t mode = 1;
};

class AoOutput {
public:
  virtual ~AoOutput() = default;
  virtual void DumpExpression(AeExpression& expression, int32_t bits, const AeExpression* reference,
                              AoElfDumpArgs& args);
  virtual void DumpExpression(AeExpression& expression, int32_t bits, const AeExpression* reference,
                              ByteVector& buffer);
  virtual void DumpRequire(AeExpression& expression, ElfInstrData* data, int32_t mode);
  virtual void DumpRequire(AeExpression& expression, ByteVector& buffer);
  virtual void DumpLimit(const std::string& text, AeExpression& lower, AeExpression& upper,
                         const AeExpression* reference, ElfInstrData* data);
  virtual void DumpLimit(const std::string& text, AeExpression& lower, AeExpression& upper,
                         const AeExpression* reference, ByteVector& buffer);
  // ELF: the value is reserved as space in the data (when given).
  virtual void DumpOrg(AeExpression& expression, int32_t segment, ElfInstrData* data);
  virtual void DumpOrg(AeExpression& expression, int32_t segment, ByteVector& buffer);
  virtual void DumpExpressionLimit(AeExpression& expression, ElfInstrData* data);
  virtual void DumpExpressionLimit(AeExpression& expression, ByteVector& buffer);
  virtual void CodeText(const ElfInstrData* data, std::string& text);
  virtual void CodeText(const ByteVector& buffer, std::string& text, const DiSourceRange& range);
  virtual bool CodeTextFlag() const { return false; }
  virtual int32_t CodeColumnWidth() const { return 0; }
};

// The writer chosen by the last assembler interface made; null before.
AoOutput* AoCurrentOutput();
void AoSetCurrentOutput(AoOutput* output);
