// The base behaviour of the assembler list items: processing, macro positions and listing.
#include "compiler_core/assembler/AcAsmListItem.h"

#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcListLine.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AcSourceFollower.h"

// Carries an item from reading to listing. While a macro is expanded, the item records the
// outermost call and, at the end of the line, the expanded text; the listing then uses these in
// place of the item's own range and source line. ListItem chooses between listing an item and
// moving the follower past it.
AcAsmListItem::~AcAsmListItem() = default;

bool AcAsmListItem::ShouldProcess(AcProcessAssembler& pass) { return pass.HasModule() && !Skip(); }

void AcAsmListItem::RecordListPosition() {
  AcInputReader& reader = AcCore::Instance().InputReader();
  if (reader.InMacroExpansion()) SetMacroCall(reader.OutermostMacroCall());
}

void AcAsmListItem::CaptureListText() {
  if (AcCore::Instance().InputReader().InMacroExpansion()) SetListText(AcScanSource::Instance().LineJustRead());
}

void AcAsmListItem::ListItem(AcListSink& sink, const AcListOptions& options, AcSourceFollower& follower) {
  const DiSourceRange& range = ListingRange();
  // A start at depth 2 or more is listed only with includedFiles set; depth 1 needs source alone.
  if (options.source && (options.includedFiles || range.Start().Depth() < 2)) {
    List(sink, options, follower);
    return;
  }
  follower.AdvanceTo(range.End());
}

void AcAsmListItem::List(AcListSink& sink, const AcListOptions& options, AcSourceFollower& follower) {
  const DiSourceRange& range = ListingRange();
  follower.AdvanceTo(range.Start());
  // A hidden item stops here, so the diagnostics of its range are not listed by this call either.
  if (Hidden()) return;
  if (options.macroExpansions || !FromMacro()) WriteListLine(sink, options);
  follower.ListDiagnosticsTo(range.End());
}

void AcAsmListItem::WriteListLine(AcListSink& sink, const AcListOptions& options) {
  DiSourcePosition at = ListingRange().Start();
  std::string text = FromMacro() ? ListText() : sink.LineText(at);
  sink.WriteSourceLine(at, FormatPlainListLine(text, options.codeWidth));
}
