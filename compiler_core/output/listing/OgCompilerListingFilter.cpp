// The compiler list file. Code is held back in chunks, each starting at a later source
// position than the one before, until a part's header or the end of the module; then every
// chunk follows the source lines up to its position.
#include "compiler_core/output/listing/OgCompilerListingFilter.h"

#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/OgMessageHandler.h"
#include "compiler_core/diag/listing/ListingHeader.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/listing/OgCompilerListTables.h"
#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <iomanip>

namespace {

// Collects code text while the module is written and merges it with the source lines when a listed
// part begins or the filter is destroyed. Statements move the current position through StartChunk,
// labels and instructions add text under it, and Flush writes each chunk after listing the source
// up to its position. Along the way the callbacks record parts, their owners and the defined
// functions, which are evaluated only in the destructor for the two closing tables. The stream,
// the recorded parts and labels and the module's function data must therefore still exist when the
// filter is destroyed.
constexpr const char* kCodePrefix = "   \\   ";
// Where listing lines have their address and bytes.
constexpr size_t kCodeColumns = 18;

// Returns a copy, so the listing works with the messages present when the filter is built. No
// handler means no diagnostics.
std::vector<MsMessage> KeptDiagnostics(const OgMessageHandler* messages) {
  return messages ? messages->Messages() : std::vector<MsMessage>();
}

// Lower case without a prefix or padding: 4096 gives "1000". Callers add the "0x".
std::string HexDigits(uint32_t value) {
  std::ostringstream text;
  text << std::hex << value;
  return text.str();
}

// Assembler text with at least the 8 columns of indentation an assembler source gives it.
std::string PureText(const std::string& text) {
  if (text.empty()) return text;
  // A leading tab counts as the full indentation and becomes 8 blanks; what follows it is kept.
  if (text[0] == '\t') return std::string(8, ' ') + text.substr(1);
  // A text of blanks alone has no first other character, so min turns npos into the length of the
  // text.
  const size_t blanks = std::min(text.find_first_not_of(' '), text.size());
  // Two leading blanks get 6 more, while ten stay ten: the indentation is filled up but never cut.
  return blanks < 8 ? std::string(8 - blanks, ' ') + text : text;
}

// A listing line with its text moved to the column after the address and bytes, so that the
// instructions line up whatever their size.
std::string AlignedListing(const std::string& listing, const std::string& text) {
  const std::string firstLine = text.substr(0, text.find('\n'));
  const std::string stripped = firstLine.substr(std::min(firstLine.find_first_not_of(" \t"), firstLine.size()));
  // Only a listing that ends in the instruction text, with something in front of it, can be split
  // into columns and text. Any other line is returned as it came.
  if (stripped.empty() || listing.size() <= stripped.size() || !listing.ends_with(stripped)) return listing;
  std::string columns = listing.substr(0, listing.size() - stripped.size());
  while (!columns.empty() && columns.back() == ' ') columns.pop_back();
  // A front part "00 4770" of 7 characters is padded to 18. One of 20 becomes 21, so that at least
  // one blank still separates it from the text.
  columns.resize(std::max(columns.size() + 1, kCodeColumns), ' ');
  return columns + stripped;
}

}  // namespace

// The line prefix is the gap between a source line's number and its text: 1 blank in pure mode, 10
// otherwise.
OgCompilerListingFilter::OgCompilerListingFilter(std::ostream& out, const ListingHeaderStyle& header,
                                                 Options options, const OgMessageHandler* messages,
                                                 const OgModuleLabels& labels, const OgModuleFunctions& functions,
                                                 const OgSettingsConcrete& settings)
    : out_(out), options_(options), labels_(labels), functions_(functions), settings_(settings),
      header_(ListingHeader::Format(header)), linePrefix_(options.pure ? 1 : 10, ' '),
      diagnostics_(KeptDiagnostics(messages)), follower_(diagnostics_, sourceLines_, options.headerLines) {}

OgCompilerListingFilter::~OgCompilerListingFilter() {
  // The last part's code is still held back here and has to come out before the rest of the source
  // and the tables.
  Flush();
  // A module that placed nothing (one with errors) still lists its whole source, found from
  // a diagnostic in one of its files.
  for (const MsMessage& message : diagnostics_)
    if (const DiSourcePosition at = message.Range().Start(); at.File() && at.Depth() >= 1) NoteSequence(at);
  // Lists what is left of the source behind the last code. If no position was ever noted, there is
  // no source to list and this is skipped.
  if (sequence_) ListSourceTo(DiSourcePosition(DiSourcePosition::kEndLine - 1, 0, sequence_));
  if (!options_.summary) return;
  if (settings_.listStackUsage)
    if (const std::string table = StackTable(); !table.empty()) out_ << table << '\n';
  if (const std::string table = SizesTable(); !table.empty()) out_ << table << '\n';
}

std::string OgCompilerListingFilter::SourceLines::LineText(const DiSourcePosition& line) {
  return AcConsoleSourceLine(line);
}

void OgCompilerListingFilter::SourceLines::WriteSourceLine(const DiSourcePosition& line, const std::string& text) {
  const DiFile* source = line.File();
  if (line.LineNumber() == 1 && source) file_.out_ << source->Name() << '\n';
  file_.out_ << std::setw(7) << line.LineNumber() << std::setw(0) << file_.linePrefix_ << text << '\n';
}

void OgCompilerListingFilter::SourceLines::WriteCaretLine(const std::string& caret) {
  // Seven blanks stand in for the line number, which puts the caret below the source text it
  // refers to.
  file_.out_ << std::string(7, ' ') << file_.linePrefix_ << caret << '\n';
}

void OgCompilerListingFilter::SourceLines::WriteDiagnostic(const MsMessage& message, bool underCaret) {
  file_.out_ << AcListedDiagnostic(message, underCaret) << '\n';
}

void OgCompilerListingFilter::NoteSequence(const DiSourcePosition& position) {
  // The first position wins; later ones leave the sequence as it is.
  if (!sequence_) sequence_ = position.Sequence();
}

void OgCompilerListingFilter::ListSourceTo(const DiSourcePosition& position) {
  // Each diagnostic right below its line, not after the whole stretch of lines.
  for (; nextDiagnostic_ < diagnostics_.size(); ++nextDiagnostic_) {
    const DiSourcePosition at = diagnostics_[nextDiagnostic_].Range().Start();
    // A diagnostic at or after the position waits for a later call. nextDiagnostic_ keeps its
    // value between calls, so those passed are not visited again.
    if (at.Sequence() != position.Sequence() || !Less(at, position)) break;
    follower_.ListTo(at);
  }
  follower_.ListTo(position);
}

void OgCompilerListingFilter::BeginModule(const std::string&, bool) { out_ << header_; }

void OgCompilerListingFilter::DeclarePublic(OgAsmLabelConcrete& label, std::optional<uint32_t>, OgSegmentPart* part,
                                            uint32_t offset, const OgSymbolDescription& symbol, bool, bool, uint32_t) {
  // A symbol description with a key name does not count as the symbol's own definition; its part
  // can then be owned by label only.
  const PaSymbol* own = symbol.keyName.empty() ? symbol.symbol : nullptr;
  if (symbol.symbol) NoteSequence(symbol.symbol->Position().Start());
  if (own && own->AsFunctionSymbol()) definedFunctions_.emplace_back(own, &label);
  if (!part) return;
  Owner& owner = owners_[part];
  if (own && !own->HasInternalLinkage()) {
    // Symbols without internal linkage own the part by name. Several may share an offset, so each
    // offset has a list.
    owner.symbols[offset].push_back(own);
  } else if (!owner.hasLabel || offset < owner.labelOffset) {
    // The label with the lowest offset is the fallback owner: after one at 8, one at 4 replaces
    // it, and a second one at 4 does not.
    owner.label = label.Name();
    owner.labelOffset = offset;
    owner.hasLabel = true;
  }
}

void OgCompilerListingFilter::StartChunk(const DiSourcePosition& position, bool statement) {
  // Sorted, a statement for an earlier position gets a chunk of its own too, so that its code
  // can move up to its line. (Other positions, such as a label's declaration, do not: the code
  // after them is the current statement's.)
  const bool earlier = options_.sorted && statement && Less(position, current_);
  if (position.IsNone() || !(Less(current_, position) || earlier)) return;
  // The text gathered so far belongs to the previous position, so it has to be stored before the
  // new chunk is added.
  chunks_.back().second += chunkText_.str();
  chunkText_.str("");
  chunks_.emplace_back(position, "");
  current_ = position;
}

void OgCompilerListingFilter::Flush() {
  chunks_.back().second += chunkText_.str();
  chunkText_.str("");
  // The first chunk has no position and holds what came before any statement, so it stays in front
  // and out of the sort. With one chunk behind it there is nothing to order. The sort is stable,
  // which keeps the code order among chunks at the same position.
  if (options_.sorted && chunks_.size() > 2)
    std::stable_sort(chunks_.begin() + 1, chunks_.end(),
                     [](const auto& a, const auto& b) { return Less(a.first, b.first); });
  for (const auto& [position, text] : chunks_) {
    if (!position.IsNone()) {
      NoteSequence(position);
      // The source goes out before the chunk's text, so code stands below the lines it was made
      // from.
      ListSourceTo(position);
    }
    out_ << text;
  }
  // Leaves one chunk without a position, because StartChunk and the next Flush append to
  // chunks_.back().
  chunks_.assign(1, {DiSourcePosition(), ""});
  current_ = DiSourcePosition();
}

void OgCompilerListingFilter::Statement(const DiStep& statement) {
  const DiSourceStep* step = statement.AsSourceStep();
  // The end of the last range is used, so a statement over several lines is listed whole before
  // its code. Steps without a source range start no chunk.
  if (step && step->RangeCount() > 0) StartChunk(step->Range(step->RangeCount() - 1).End(), true);
}

void OgCompilerListingFilter::CodeLine(const std::string& text) {
  // Outside pure mode the 18 blanks fill the address and byte columns, so labels and headers line
  // up with the instruction texts.
  Code() << kCodePrefix << (options_.pure ? "" : std::string(kCodeColumns, ' ')) << text << '\n';
}

bool OgCompilerListingFilter::SegmentHeader(OgSegmentPart& part, const std::string& placement, int32_t order,
                                            int32_t rootKind, bool notListed) {
  // Recorded even when the part is not listed, so that its size still counts under "-- Other" in
  // the size table.
  listedParts_.emplace_back(&part, notListed);
  if (notListed) return false;
  // Code held for the previous part must be written before this header is added.
  Flush();
  const bool elf = settings_.ElfOutput();
  std::string line = std::string(12, ' ') + "In " + (elf ? "section " : " segment ") + part.Name() + placement;
  // Order 2 adds no text; absolute and common segments pass it because their placement says
  // enough. A value outside 0 to 2 is a fatal error.
  switch (order) {
    case 0: line += ", keep-with-next"; break;
    case 1: if (!elf) line += ", align-sorted"; break;
    case 2: break;
    default: FatalGeneralError("Unknown order type");
  }
  if (rootKind == 1)
    line += ", root";
  else if (rootKind != 0)
    FatalGeneralError("Unknown root type");
  // Parts that belong to a frame kind get no header line, though the call still returns true for
  // them.
  if (options_.code && !functions_.IsFrameKindSegmentPart(part)) {
    Code() << '\n';
    CodeLine(line);
  }
  return true;
}

bool OgCompilerListingFilter::BeginRelocSegment(OgSegmentPart& part, uint32_t alignment, int32_t order,
                                                int32_t rootKind, bool noSourcePosition) {
  // An alignment of 0 leaves the clause out; 4 gives ", align 4".
  return SegmentHeader(part, alignment != 0 ? ", align " + std::to_string(alignment) : "", order, rootKind,
                       noSourcePosition);
}

bool OgCompilerListingFilter::BeginAbsSegment(OgSegmentPart& part, uint32_t address, int32_t rootKind,
                                              bool noSourcePosition) {
  return SegmentHeader(part, ", at 0x" + HexDigits(address), 2, rootKind, noSourcePosition);
}

bool OgCompilerListingFilter::BeginCommonSegment(OgSegmentPart& part, uint32_t, uint32_t origin, int32_t rootKind,
                                                 bool noSourcePosition) {
  return SegmentHeader(part, ", offset 0x" + HexDigits(origin), 2, rootKind, noSourcePosition);
}

void OgCompilerListingFilter::DefineLabel(OgAsmLabelConcrete& label) {
  const PaSymbol* symbol = labels_.SymbolOf(label);
  // Described before the test of the code option, so described_ is asked about every label even
  // when no code is listed.
  const std::string declaration = described_.Describe(symbol);
  if (!options_.code) return;
  if (!declaration.empty()) Code() << kCodePrefix << declaration << '\n';
  CodeLine(label.Name() + ":");
}

void OgCompilerListingFilter::Bytes(const TextDataItem& line, uint32_t) {
  if (!options_.code) return;
  const std::string& text = line.Instruction() ? line.Instruction()->ListText() : line.Text();
  bool listed = false;
  // Pure mode skips the listing lines with address and bytes and takes the text loop below
  // instead.
  if (!options_.pure)
    line.ForEachListingLine([&](const std::string& listing) {
      // Only the first line carries the instruction text to align; the lines after it are written
      // unchanged.
      Code() << kCodePrefix << (listed ? listing : AlignedListing(listing, text)) << '\n';
      listed = true;
    });
  if (listed) return;
  // User assembly keeps its lines apart.
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    const std::string piece = text.substr(start, end - start);
    if (options_.pure)
      Code() << kCodePrefix << PureText(piece) << '\n';
    else
      CodeLine(PureText(piece));
    start = end + 1;
  }
}

std::string OgCompilerListingFilter::OwnerName(const Owner& owner) const {
  // A label names the part only when no symbol does. Several symbols give one name with a line for
  // each.
  if (owner.symbols.empty()) return owner.label;
  std::string name;
  for (const auto& [offset, symbols] : owner.symbols)
    for (const PaSymbol* symbol : symbols) name += (name.empty() ? "" : "\n") + symbol->DisplayName();
  return name;
}

std::string OgCompilerListingFilter::SizesTable() const {
  std::vector<OgPartSizeRow> rows;
  uint64_t other = 0;
  for (const auto& [part, notListed] : listedParts_) {
    auto owner = owners_.find(part);
    // Read at the end of the listing and not at the part's header, where its contents are still to
    // come.
    const uint64_t size = part->Size();
    // Unlisted parts and parts without an owner are summed up instead of getting rows.
    if (notListed || owner == owners_.end() || (owner->second.symbols.empty() && !owner->second.hasLabel))
      other += size;
    else
      rows.push_back({OwnerName(owner->second), size});
  }
  return OgPartSizesTable(std::move(rows), other, settings_.ElfOutput());
}

std::string OgCompilerListingFilter::StackTable() const {
  std::vector<OgStackKind> stacks;
  // Frame kinds are numbered without gaps for this loop: the first null ends it. Static overlay
  // kinds get no column.
  for (uint32_t i = 0; const OgFrameKind* kind = functions_.FrameKind(i); ++i)
    if (!kind->IsStaticOverlay())
      stacks.push_back({kind->SegmentPart() ? kind->SegmentPart()->Name() : "", static_cast<uint32_t>(kind->Number())});
  // What a function needs of each stack: its largest locals and its arguments.
  auto usage = [&](const OgAsmLabelConcrete& label) {
    OgFrameSizes sizes;
    for (const OgStackKind& stack : stacks) {
      const OgFrameSizes& locals = functions_.LocMax(label);
      const OgFrameSizes& arguments = functions_.Args(label);
      const bool uses = (stack.number < locals.size() && locals[stack.number] != OgFunctionRecord::kNoSize) ||
                        (stack.number < arguments.size() && arguments[stack.number] != OgFunctionRecord::kNoSize);
      // Positions between stack numbers are filled with kNoSize: with stacks 0 and 2, entry 1
      // stays marked as unused rather than as size 0.
      if (sizes.size() <= stack.number) sizes.resize(stack.number + 1, OgFunctionRecord::kNoSize);
      // Locals of 8 and arguments of 4 give 12. If neither is present, the mark for an unused
      // stack remains.
      if (uses) sizes[stack.number] = OgFrameSize(locals, stack.number) + OgFrameSize(arguments, stack.number);
    }
    return sizes;
  };
  auto calleeName = [&](const OgAsmLabelConcrete& callee) {
    const PaSymbol* symbol = labels_.SymbolOf(callee);
    return symbol ? symbol->DisplayName() : callee.Name();
  };
  std::vector<OgStackUsageRow> rows;
  for (const auto& [symbol, label] : definedFunctions_) {
    // A function symbol may be declared without the module holding function data for its label;
    // such symbols get no row.
    if (!functions_.IsFunction(*label)) continue;
    OgStackUsageRow row{symbol->DisplayName(), usage(*label), {}};
    for (const OgModuleFunctions::CallEntry& entry : functions_.Calls(*label)) {
      const DiCall* callee = entry.call.callees;
      OgAsmLabelConcrete* target = nullptr;
      if (callee && callee->Kind() == DiCall::to_function && callee->TargetSymbol())
        target = labels_.FindLabel(*callee->TargetSymbol());
      else if (callee && callee->Kind() == DiCall::to_label)
        target = OgAsmLabelConcrete::FromCallLabel(callee->TargetLabel());
      // Through a call: the caller's locals there and what the callee needs (the arguments
      // it is passed when the module does not know it).
      const OgFrameSizes& deeper =
          target && functions_.IsFunction(*target) ? usage(*target) : entry.call.argumentFrames;
      OgFrameSizes atCall;
      for (const OgStackKind& stack : stacks) {
        if (atCall.size() <= stack.number) atCall.resize(stack.number + 1, OgFunctionRecord::kNoSize);
        // With 16 bytes of locals at the call and a callee that needs 12, the row shows 28. The
        // callee counts with its own locals and arguments, not with the calls it makes in turn.
        atCall[stack.number] = OgFrameSize(entry.call.localFrames, stack.number) + OgFrameSize(deeper, stack.number);
      }
      row.calls.push_back({target ? "  -> " + calleeName(*target) : "  -- Indirect call", atCall});
    }
    rows.push_back(std::move(row));
  }
  return OgStackUsageTable(stacks, std::move(rows));
}
