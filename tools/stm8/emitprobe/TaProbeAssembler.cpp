// Assembling probe lines: the assembler's core over a symbol table of constants, in the
// inline mode the compiler's own lines are checked in.
#include "tools/stm8/emitprobe/TaProbeAssembler.h"

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AoKobin.h"
#include "compiler_core/assembler/AsObjectOutput.h"
#include "compiler_core/assembler/AssemblerSymbolResolver.h"
#include "compiler_core/assembler/stm8/AsTextAssembly.h"
#include "compiler_core/diag/MsConsole.h"

#include <memory>

namespace {

// Every name the text uses is one of the constants.
class ConstantsOutput final : public AsObjectOutput, public AssemblerSymbolResolver {
public:
  explicit ConstantsOutput(const std::map<std::string, int64_t>& values) : values_(values) {}
  bool IsElf() const override { return false; }
  int32_t DeclarePublic(const std::string&, uint8_t) override { return 0; }
  int32_t DeclareExternal(const std::string&, uint8_t) override { return 0; }
  int32_t DeclareExternalFunction(const std::string&, uint8_t) override { return 0; }
  int32_t DeclareLocalLabel(const std::string&) override { return 0; }
  void NoteExternName(const std::string&) override {}
  bool AllowsAbsoluteSegments() const override { return true; }
  bool HasRuntimeModelAttribute(const std::string&) const override { return false; }
  std::string RuntimeModelAttribute(const std::string&) const override { return {}; }
  void SetRuntimeModelAttribute(const std::string&, const std::string&) override {}
  bool Resolve(const std::string& name, Symbol& symbol) override {
    auto value = values_.find(name);
    if (value == values_.end()) return false;
    symbol = {false, 0, int32_t(value->second), -1, true};
    return true;
  }
  void NoteNameUse(const std::string&) override {}
  bool FindSegment(const std::string&, int32_t&) override { return false; }
  void NoteSegmentUse(const std::string&) override {}

private:
  const std::map<std::string, int64_t>& values_;
};

uint8_t HexDigit(char c) { return uint8_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10); }

}  // namespace

TaProbeAssembler::Result TaProbeAssembler::Assemble(const std::string& text, int64_t address) {
  Result result;
  const uint32_t errors = MsConsole::Instance().ErrorCount();
  ConstantsOutput output(values_);
  AcSymbolTable symbols;
  AcSegmentHandlerBuiltin segments;
  segments.SetResolver(&output);
  AsSettingsConcrete settings;
  AcCore& core = AcCore::CreateBuiltin(output, settings, &symbols, segments);
  core.SetCurrentSegment(0);
  for (const auto& [name, value] : values_)
    symbols.Define(name, DiSourceRange(), 0, std::make_unique<AeExpression>(value, DiSourceRange()),
                   SymbolRecord::kEqu);
  symbols.CheckModule();
  AoKobin kobin(false);
  AoSetCurrentOutput(&kobin);
  AsTextAssembly::Assemble(text, nullptr, DiSourcePosition(), address);
  for (AcAsmListItem* item : core.AsmList().Items()) {
    AcInstruction* instruction = item->AsInstruction();
    if (!instruction || item->Hidden()) continue;
    std::vector<uint8_t> code;
    const std::string hex = instruction->CodeText();
    for (size_t i = 0; i + 1 < hex.size(); i += 2) code.push_back(uint8_t(HexDigit(hex[i]) << 4 | HexDigit(hex[i + 1])));
    result.bytes.insert(result.bytes.end(), code.begin(), code.end());
    result.lines.push_back(std::move(code));
  }
  AoSetCurrentOutput(nullptr);
  AcCore::Destroy();
  result.ok = MsConsole::Instance().ErrorCount() == errors;
  return result;
}
