// The ELF expression writer: a value known at assembly time becomes plain data; anything else
// is classified into the few shapes an ELF relocation can express (an offset, or a symbol or
// section reference with an optional byte or word selection) and written with the relocation
// the target's table chooses. Other shapes are refused: with an As message in a standalone
// run, as an internal error inside the compiler, which made the expression itself.
#pragma once

#include "compiler_core/assembler/AeInteger.h"
#include "compiler_core/assembler/AoOutput.h"

class AeExprNode;
class AeExprOperator;
class ElfRelocsUnshared;

struct RelocResult {
  enum Kind : int32_t { kVoid = 0, kOffset = 1, kSymbol = 2 };
  enum SymbolClass : int32_t { kLocal = 0, kExtern = 1, kUnchecked = 2 };
  enum SymbolType : int32_t { kPlain = 0, kSectionBegin = 1, kSectionEnd = 2, kSectionSize = 3 };
  int32_t kind = kVoid;
  // 0 none, 1-4 BYTE1-BYTE4, 5 LWRD, 6 HWRD.
  int32_t extraAction = 0;
  int32_t symbolClass = kLocal;
  int32_t symbolType = kPlain;
};

struct RelocValues {
  // Symbol or section index.
  AeInteger first;
  // The symbol's own value.
  AeInteger second;
  // The addend, or the value of an offset.
  AeInteger third;
  bool pcRelative = false;
  // A public symbol with attributes: its own output number is used.
  bool publicWeak = false;
};

class AoElf final : public AoOutput {
public:
  // Reference kinds of the relocation's reference word (low 4 bits; the index above).
  enum ReferenceKind : uint32_t {
    kNoReference = 0, kSectionRelative = 1, kSymbolReference = 2, kAbsoluteReference = 3,
    kSectionBegin = 4, kSectionEnd = 5, kSectionSize = 6,
  };

  AoElf(const ElfRelocsUnshared& relocations, bool codeTextFlag, int32_t codeColumnWidth)
      : relocations_(relocations), codeTextFlag_(codeTextFlag), codeColumnWidth_(codeColumnWidth) {}

  using AoOutput::CodeText;
  using AoOutput::DumpExpression;
  using AoOutput::DumpExpressionLimit;
  using AoOutput::DumpLimit;
  using AoOutput::DumpOrg;
  using AoOutput::DumpRequire;
  void DumpExpression(AeExpression& expression, int32_t bits, const AeExpression* reference,
                      AoElfDumpArgs& args) override;
  void DumpRequire(AeExpression& expression, ElfInstrData* data, int32_t mode) override;
  void DumpLimit(const std::string&, AeExpression&, AeExpression&, const AeExpression*, ElfInstrData*) override {}
  void DumpOrg(AeExpression& expression, int32_t segment, ElfInstrData* data) override;
  void DumpExpressionLimit(AeExpression&, ElfInstrData*) override {}
  void CodeText(const ElfInstrData* data, std::string& text) override;
  bool CodeTextFlag() const override { return codeTextFlag_; }
  int32_t CodeColumnWidth() const override { return codeColumnWidth_; }

  // Classification of a tree.
  static void GenRelocOffExpression(AeExprNode* node, bool predetermined, bool chooseRelocation,
                                    RelocResult& result, RelocValues& values);
  static void GenRelocOffCompoundExpression(AeExprOperator& node, bool predetermined, bool chooseRelocation,
                                            RelocResult& result, RelocValues& values);

private:
  const ElfRelocsUnshared& relocations_;
  bool codeTextFlag_;
  int32_t codeColumnWidth_;
};

// A shape ELF cannot express: As message `number` and UserError in a standalone run, else
// the internal error with the text.
[[noreturn]] void ElfModeError(const std::string& text, uint16_t number, const DiSourceRange& range);
