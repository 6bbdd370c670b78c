// Parsing, layout and encoding of a text of assembler lines.
#include "compiler_core/assembler/stm8/AsTextAssembly.h"

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputBuffer.h"
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AcScanner.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/ApAction.h"
#include "compiler_core/assembler/stm8/AcParser.h"

#include <vector>

namespace {

// The phases of the core around a parse.
constexpr int32_t kPhaseParsing = 2;
constexpr int32_t kPhaseParsed = 5;

class Stm8Language final : public AsTextLanguage {
public:
  int64_t MeasureSize(std::string_view text, AsSourcePositionProvider* positions,
                      const DiSourcePosition& start) const override {
    return AsTextAssembly::MeasureSize(text, positions, start);
  }
  int64_t Assemble(std::string_view text, AsSourcePositionProvider* positions, const DiSourcePosition& start,
                   int64_t address) const override {
    return AsTextAssembly::Assemble(text, positions, start, address);
  }
};

}  // namespace

const AsTextLanguage& Stm8AssemblerLanguage() {
  static const Stm8Language language;
  return language;
}

void AsTextAssembly::Parse(std::string_view text, AsSourcePositionProvider* positions, const DiSourcePosition& start) {
  AcCore& core = AcCore::Instance();
  AcInputBufferBuiltin buffer(text, positions, start);
  AcScanSource& source = AcScanSource::Instance();
  source.SetInput(&buffer, start);
  core.SetPhase(kPhaseParsing);
  AcScanner scanner(core.InputReader(), core.Settings());
  AcParser(scanner).Parse();
  ReleaseApExprNodes();
  ReleaseApActionNodes();
  core.SetPhase(kPhaseParsed);
  source.SetInput(nullptr, {});
}

int64_t AsTextAssembly::Layout(int64_t start) {
  std::vector<int32_t> sizes;
  int64_t end = start;
  for (int32_t round = 0; round < kMaxLayouts; ++round) {
    // Values folded in the last round hold the addresses of that round.
    AeExpression::DropWorkAll();
    std::vector<int32_t> measured;
    end = start;
    for (AcAsmListItem* item : AcCore::Instance().AsmList().Items()) {
      AcInstruction* instruction = item->AsInstruction();
      if (!instruction) continue;
      instruction->SetAddress(end);
      measured.push_back(instruction->Skip() ? 0 : instruction->CodeSize());
      end += measured.back();
    }
    if (measured == sizes) break;
    sizes = std::move(measured);
  }
  return end - start;
}

void AsTextAssembly::Encode() {
  AeExpression::DropWorkAll();
  for (AcAsmListItem* item : AcCore::Instance().AsmList().Items())
    if (AcInstruction* instruction = item->AsInstruction()) instruction->Assemble();
}

int64_t AsTextAssembly::MeasureSize(std::string_view text, AsSourcePositionProvider* positions,
                                    const DiSourcePosition& start) {
  AcCore& core = AcCore::Instance();
  core.AsmList().Clear();
  core.SetOutputPass(1);
  core.SetUserText(true);
  Parse(text, positions, start);
  int64_t size = Layout(0);
  core.SetUserText(false);
  core.SetOutputPass(0);
  return size;
}

int64_t AsTextAssembly::Assemble(std::string_view text, AsSourcePositionProvider* positions,
                                 const DiSourcePosition& start, int64_t address) {
  AcCore& core = AcCore::Instance();
  core.AsmList().Clear();
  core.SetOutputPass(2);
  core.SetUserText(true);
  Parse(text, positions, start);
  int64_t size = Layout(address);
  Encode();
  core.SetUserText(false);
  core.SetOutputPass(0);
  return size;
}
