// Parsing, layout and encoding of a text of assembler lines.
#include "compiler_core/assembler/stm8/AsTextAssembly.h"

#include "compiler_core/assembler/AcAddressLimits.h"
#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputBuffer.h"
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AcScanner.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/assembler/ApAction.h"
#include "compiler_core/assembler/stm8/AcParser.h"
#include "compiler_core/diag/MsConsole.h"

#include <algorithm>
#include <map>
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

// The expressions a text registers live while it is laid out and encoded. Kept on the
// module's list, every later text's layout would walk them again: a compile that assembles
// its lines one by one would take time growing with the square of its lines.
class TextExpressions {
public:
  TextExpressions() { AeExpression::PushTemporaryList(); }
  TextExpressions(const TextExpressions&) = delete;
  TextExpressions& operator=(const TextExpressions&) = delete;
  ~TextExpressions() { AeExpression::PopTemporaryList(); }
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
  // The parse's nodes and the reader's hold on the buffer end with the parse, also when an
  // error that stops the run ends it.
  struct ParseEnd {
    AcScanSource& source;
    ~ParseEnd() {
      ReleaseApExprNodes();
      ReleaseApActionNodes();
      source.SetInput(nullptr, {});
    }
  };
  source.SetInput(&buffer, start);
  {
    ParseEnd end{source};
    core.SetPhase(kPhaseParsing);
    AcScanner scanner(core.InputReader(), core.Settings());
    AcParser(scanner).Parse();
  }
  core.SetPhase(kPhaseParsed);
}

int64_t AsTextAssembly::Layout(int64_t start) {
  AcSegmentHandler& segments = AcCore::Instance().SegmentHandler();
  std::vector<int64_t> previous;
  int64_t total = 0;
  for (int32_t round = 0; round < kMaxLayouts; ++round) {
    // Values folded in the last round hold the addresses of that round.
    AeExpression::DropWorkAll();
    // Addresses and sizes of this round; each segment runs on from where its items left it.
    std::vector<int64_t> measured;
    std::map<int32_t, int64_t> ends;
    total = 0;
    for (AcAsmListItem* item : AcCore::Instance().AsmList().Items()) {
      AcInstruction* instruction = item->AsInstruction();
      if (!instruction) continue;
      const int32_t segment = instruction->AddressExpression().Segment();
      auto [end, fresh] = ends.try_emplace(segment, 0);
      if (fresh) end->second = segments.LayoutOrigin(segment, start);
      const int64_t address = instruction->LayoutAt(end->second);
      instruction->SetAddress(address);
      const int32_t size = instruction->Skip() ? 0 : instruction->CodeSize();
      measured.push_back(address);
      measured.push_back(size);
      // Far beyond the address space the sum would overflow; such an item is reported below.
      end->second = std::min(address, kAcAddressSpace) + size;
      total += size;
    }
    if (measured == previous) break;
    previous = std::move(measured);
  }
  CheckAddresses();
  return total;
}

void AsTextAssembly::CheckAddresses() {
  // The size pass of a user's statement reports nothing; its emission pass reports. After an
  // error the addresses are mostly its consequence (a huge ALIGN, a refused ORG).
  if (AcCore::Instance().OutputPass() == 1 || MsConsole::Instance().ErrorCount() > 0) return;
  for (AcAsmListItem* item : AcCore::Instance().AsmList().Items()) {
    AcInstruction* instruction = item->AsInstruction();
    if (!instruction || instruction->Skip()) continue;
    // Every byte of the item lies at an address of the target; an empty item may stand at
    // the end of the address space.
    const int64_t size = instruction->CodeSize();
    const int64_t address = instruction->Address();
    const int64_t last = size > 0 ? address + size - 1 : address;
    const int64_t highest = size > 0 ? kAcHighestAddress : kAcAddressSpace;
    const DiSourceRange& range = instruction->Range();
    AeLimit limit(AeLimit::kRange, AeExpression(int64_t(0), range), AeExpression(highest, range), "address", range);
    if (!limit.Check(address < 0 ? address : last, true)) instruction->SetSkip(true);
  }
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
  TextExpressions expressions;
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
  TextExpressions expressions;
  core.SetOutputPass(2);
  core.SetUserText(true);
  Parse(text, positions, start);
  int64_t size = Layout(address);
  Encode();
  core.SetUserText(false);
  core.SetOutputPass(0);
  return size;
}
