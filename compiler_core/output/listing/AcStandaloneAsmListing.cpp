// The list file of a standalone assembly.
#include "compiler_core/output/listing/AcStandaloneAsmListing.h"

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AcModuleHandler.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AoOutput.h"
#include "compiler_core/assembler/AsListFile.h"
#include "compiler_core/output/generator/TextDataItem.h"

#include <algorithm>
#include <ostream>

namespace {

constexpr size_t kBannerWidth = 78;

// The listing header opens the first module any list file of the run writes.
bool& HeaderWritten() {
  static bool written = false;
  return written;
}

// The source follower lists the lines before a position's line; the line itself belongs to
// the item there.
DiSourcePosition LineStart(const DiSourcePosition& position) {
  return position.IsNone() ? position : DiSourcePosition(position.Line(), 0, position.Sequence());
}

// A position in no source (the default module's start) leaves the follower where it is;
// it would otherwise list every diagnostic at once.
bool InSource(const DiSourcePosition& position) { return position.Sequence() != nullptr; }

class Listings final : public AsListingMaker {
public:
  AsHandedObject* Make(AsListFile& listFile, AcCore& core, const OgAssemblerListFlags& flags) const override {
    const AoOutput* writer = AoCurrentOutput();
    return new AcStandaloneAsmListing(listFile, core.ModuleHandler(), core.AsmList(), core.SegmentHandler(),
                                      core.SymbolTable(), flags, writer ? writer->CodeColumnWidth() : 0);
  }
};

}  // namespace

const AsListingMaker& StandaloneAsmListings() {
  static const Listings listings;
  return listings;
}

AcStandaloneAsmListing::AcStandaloneAsmListing(AsListFile& listFile, AcModuleHandler& modules, AcAsmList& list,
                                               AcSegmentHandler& segments, AcSymbolTableInterface* symbols,
                                               const OgAssemblerListFlags& flags, int32_t codeWidth)
    : stream_(listFile.Stream()), modules_(modules), list_(list), segments_(segments), symbols_(symbols),
      simple_(stream_, listFile, codeWidth), macro_(stream_, listFile, codeWidth),
      plain_(stream_, listFile, codeWidth), follower_(listFile.Diagnostics(), simple_, false) {
  options_.source = flags.listingEnabled != 0;
  options_.macroExpansions = flags.macroExpansion != 0;
  options_.allCodeBytes = flags.severalLinesOfCode != 0;
  options_.codeWidth = codeWidth;
  options_.assembledOnly = flags.assembledPartOnly != 0;
  options_.macroDefinitions = flags.macroDefinitions != 0;
  options_.crossReference = flags.crossReference != 0;
}

AcStandaloneAsmListing::~AcStandaloneAsmListing() { ListSource(DiSourcePosition::End()); }

std::string AcStandaloneAsmListing::ModuleBanner(const std::string& name) {
  std::string line = "# Module " + name;
  if (line.size() > kBannerWidth - 1) return line + " #";
  line.resize(kBannerWidth - 1, ' ');
  return line + '#';
}

void AcStandaloneAsmListing::SetListingSource(const ListingHeaderStyle& header, bool) { header_ = header; }

void AcStandaloneAsmListing::BeginModule(const std::string& moduleName, bool) {
  if (!std::exchange(HeaderWritten(), true))
    stream_ << ListingHeader::Format(header_);
  else
    stream_ << '\n';
  const std::string border(kBannerWidth, '#');
  stream_ << border << '\n' << ModuleBanner(moduleName) << '\n' << border << "\n\n";

  const int32_t current = std::max(modules_.Current(), 0);
  if (current >= modules_.Count()) return;
  AcModule& module = modules_.Info(current);
  ListSource(module.StartPosition());
  moduleEnd_ = module.Items().empty() ? nullptr : module.Items().back();
}

void AcStandaloneAsmListing::EndModule(bool lastInFile, bool, OgAsmLabelConcrete*, uint32_t) {
  ListUpTo(std::exchange(moduleEnd_, nullptr));
  if (lastInFile) ListSource(DiSourcePosition::End());
  if (options_.crossReference) {
    segments_.ListSegments(stream_);
    if (symbols_) symbols_->ListSymbols(stream_);
  }
}

void AcStandaloneAsmListing::Bytes(const TextDataItem& line, uint32_t) { ListUpTo(line.Instruction()); }

void AcStandaloneAsmListing::ListUpTo(const AcAsmListItem* item) {
  const std::vector<AcAsmListItem*>& items = list_.Items();
  // An item listed already, or one of another run, lists nothing.
  if (!item || std::find(items.begin() + std::ptrdiff_t(std::min(next_, items.size())), items.end(), item) ==
                   items.end())
    return;
  while (next_ < items.size()) {
    AcAsmListItem* listed = items[next_++];
    ListOne(*listed);
    if (listed == item) return;
  }
}

void AcStandaloneAsmListing::ListSource(const DiSourcePosition& position) {
  const bool toEnd = position.IsEnd();
  if (!toEnd && !InSource(position)) return;
  const DiSourcePosition target = LineStart(position);
  DiSourcePosition line = follower_.Current();
  if (line.IsNone()) {
    if (toEnd) return;
    line = DiSourcePosition(1, 0, target.Sequence());
  }
  // One line at a time, so that each line's diagnostics follow it, under a caret.
  while (!line.IsAtEnd() && (toEnd || (line.Sequence() == target.Sequence() && Less(line, target)))) {
    follower_.ListTo(DiSourcePosition(line.Line(), 1, line.Sequence()));
    line = follower_.Current();
  }
}

void AcStandaloneAsmListing::ListOne(AcAsmListItem& item) {
  const DiSourceRange& range = item.ListingRange();
  if (options_.source)
    ListSource(range.Start());
  else
    follower_.AdvanceTo(LineStart(range.Start()));
  AcListingFilter* filter = &plain_;
  if (item.FromMacro()) {
    macro_.SetCounter(item.ExpansionLine());
    filter = &macro_;
  }
  AcListOptions own = options_;
  if (item.AlwaysListed()) own.source = true;
  item.ListItem(*filter, own, follower_);
  item.AfterListed(options_);
}
