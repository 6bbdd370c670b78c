// Instruction items: their address, their encoding into the code stream and its text.
#include "compiler_core/assembler/AcInstruction.h"

#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSegmentOutput.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AcSourceFollower.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AoOutput.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/output/elf/ElfInstrData.h"

#include <algorithm>
#include <cstdio>
#include <vector>

AcInstruction::AcInstruction(const DiSourceRange& range)
    : AcAsmListItem(range), address_(std::make_unique<AeLabelExpression>(int64_t(0), range)) {
  if (AcCore* core = AcCore::Current()) {
    address_->SetSegment(core->CurrentSegment());
    address_->SetRelocation(core->SegmentHandler().RelocationOf(core->CurrentSegment()));
  }
  address_->SetInstruction(this);
  stream_.SetBase(address_.get());
}

AcInstruction::~AcInstruction() = default;

void AcInstruction::SetAddress(int64_t value) { address_->SetValue(value); }

int64_t AcInstruction::Address() const { return address_->Value(); }

namespace {

// The debug statement kind of one assembled line.
constexpr int32_t kSimpleStatement = 15;

}  // namespace

void AcInstruction::Process(AcProcessAssembler& pass, AcModuleWriter&, AcOutputFilter&) {
  AcSegmentOutput* output = pass.OutputOf(AddressExpression().Segment());
  if (!output) return;
  if (!AcCore::Instance().Standalone()) SetAddress(output->CurrentOffset());
  if (HasCode() && pass.Suppression() == 0) {
    // The statement covers the item's first line, from its first column to its last.
    const DiSourcePosition start = Range().Start();
    const std::string line = ListText().substr(0, ListText().find('\n'));
    const auto lastColumn = static_cast<uint32_t>(std::max<size_t>(line.size(), 1));
    output->AddStatement(kSimpleStatement, DiSourceRange(DiSourcePosition(start.Line(), 1, start.Sequence()),
                                                         DiSourcePosition(start.Line(), lastColumn, start.Sequence())));
  }
  output->Emit(*this, static_cast<uint32_t>(CodeSize()));
}

void AcInstruction::Assemble() {
  stream_.Reset();
  if (Skip()) return;
  if (AcCore::Instance().ElfMode()) stream_.SetElfData(std::make_shared<ElfInstrData>());
  if (!Check()) {
    SetSkip(true);
    return;
  }
  try {
    Encode();
  } catch (const UserError&) {
    // Reported where it was found; the item keeps the code written before.
  }
}

std::string AcInstruction::CodeText() {
  std::string text;
  stream_.CodeText(int32_t(stream_.Size()), Range(), text);
  return text;
}

void AcInstruction::CaptureListText() { SetListText(AcScanSource::Instance().LineJustRead()); }

void AcInstruction::WriteListLine(AcListSink& sink, const AcListOptions& options) {
  sink.WriteSourceLine(ListingRange().Start(), FormatListLine(options));
}

std::string AcInstruction::FormatListLine(const AcListOptions& options) {
  AcCore& core = AcCore::Instance();
  AoOutput* writer = AoCurrentOutput();
  bool prefix = writer && writer->CodeTextFlag();
  bool shown = true;
  int64_t address = ListAddress(shown);
  const std::string& text = AcAsmListItem::ListText();
  std::string line = text.substr(0, text.find('\n'));

  char column[32];
  if (shown)
    std::snprintf(column, sizeof column, "%s%06llX", prefix ? "0x" : "", static_cast<unsigned long long>(address));
  else
    std::snprintf(column, sizeof column, "%s      ", prefix ? "  " : "");
  std::string out = column;
  std::string code = CodeText();

  if (core.ElfMode()) {
    if (!core.Standalone()) line.erase(0, line.find_first_not_of(" \t") == std::string::npos ? line.size()
                                                                                              : line.find_first_not_of(" \t"));
    out += ' ';
    if (code.empty()) {
      int32_t width = writer ? writer->CodeColumnWidth() : 0;
      return out + std::string(size_t(width) + 1, ' ') + line;
    }
    std::vector<std::string> pieces;
    for (size_t start = 0; start <= code.size();) {
      size_t end = code.find('\n', start);
      pieces.push_back(code.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    out += pieces[0] + ' ' + line;
    std::string indent = core.Standalone() ? std::string(prefix ? 20 : 18, ' ') : std::string();
    for (size_t i = 1; i < pieces.size() && (i == 1 || options.allCodeBytes); ++i) out += '\n' + indent + pieces[i];
    return out;
  }

  char field[32];
  std::snprintf(field, sizeof field, " %-13s", code.substr(0, 12).c_str());
  out += field + line;
  for (size_t start = 12; options.allCodeBytes && start < code.size(); start += 12) {
    std::snprintf(field, sizeof field, " %-13s", code.substr(start, 12).c_str());
    out += '\n' + std::string(17, ' ') + field;
  }
  return out;
}
