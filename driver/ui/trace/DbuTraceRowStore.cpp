// The row store: filing and dropping fragments, building and rendering lines, and
// the lookups of the windows.
#include "driver/ui/trace/DbuTraceRowStore.h"

#include "driver/framework/DbuResources.h"
#include "driver/protocol/frontend/DfProgressBar.h"

#include <algorithm>

namespace {

constexpr unsigned kClearingTraceText = 25982;
constexpr unsigned kUnknownFunctionText = 25671;
// Capping the index at 99 keeps source codes in 0 to 99 and disassembly codes in 100 to 199, so
// neither range runs into the other or into the row codes 254 and 255.
constexpr uint8_t kLastNumberedLine = 99;

// Binary search over the running end numbers, which must not decrease from block to block. A block
// that adds nothing repeats its predecessor's end and is passed over: with ends 10, 10 and 25, n =
// 9 finds the first block and n = 10 the third.
template <class Blocks, class End>
auto FirstEndingPast(const Blocks& blocks, uint64_t n, End end) {
  return std::upper_bound(blocks.begin(), blocks.end(), n,
                          [&](uint64_t value, const auto& block) { return value < end(*block); });
}

}  // namespace

TraceRowStore::~TraceRowStore() = default;

// Takes effect on later rendering and loading; texts already in the cache keep the layout they
// were loaded with until Clear.
void TraceRowStore::SetLayout(int32_t columnCount, int32_t textColumn, const TraceLayout& layout) {
  providerColumnCount_ = columnCount;
  textColumn_ = textColumn;
  layout_ = layout;
}

void TraceRowStore::AddFragmentWithCalls(DbuTraceDataProviderFragment* fragment, const std::vector<CallEvent>& events) {
  File(fragment, &events);
}

void TraceRowStore::AddFragment(DbuTraceDataProviderFragment* fragment) { File(fragment, nullptr); }

// Block ends are absolute numbers that carry on from the newest block, so dropping old blocks
// renumbers nothing. The dropped totals kept by Trim convert between these and the numbers the
// windows use.
void TraceRowStore::File(DbuTraceDataProviderFragment* fragment, const std::vector<CallEvent>* events) {
  const Block* newest = blocks_.empty() ? nullptr : blocks_.back().get();
  auto block = std::make_unique<Block>();
  block->fragment.reset(fragment);
  const uint64_t rowsBefore = newest ? newest->rowsEnd : 0;
  block->rowsEnd = rowsBefore + fragment->GetRowCount();
  fragment->firstRow = rowsBefore;
  // Has to run before the list line end is worked out, which counts the codes it produces.
  BuildLines(*block);
  block->listLinesEnd = (newest ? newest->listLinesEnd : 0) + block->lineCodes.size();
  listLineCount_ += block->lineCodes.size();
  if (events) {
    for (const CallEvent& event : *events) {
      // Other event kinds yield no call line and have no influence on the depth range either.
      if (event.kind != CallEvent::Call && event.kind != CallEvent::InterruptEntry &&
          event.kind != CallEvent::Resumption)
        continue;
      block->callLines.push_back({event.rowIndex, event.depth});
      block->minDepth = std::min<int32_t>(block->minDepth, event.depth);
      block->maxDepth = std::max<int32_t>(block->maxDepth, event.depth);
    }
    block->callLinesEnd = (newest ? newest->callLinesEnd : 0) + block->callLines.size();
    callLineCount_ += block->callLines.size();
    block->filedWithCalls = true;
    // Counts blocks by their smallest depth, so the overall minimum is known without a scan. A
    // block whose events gave no call line is counted under INT32_MAX, which sorts last and so
    // cannot hide a real minimum.
    ++depthHistogram_[block->minDepth];
  } else {
    // A provider without calls has no call lines at all.
    callLineCount_ = 0;
  }
  rowsHeld_ += fragment->GetRowCount();
  blocks_.push_back(std::move(block));
  Trim();
  // Follows Trim, which may have dropped the block with the smallest depth. The base lifts the
  // smallest depth kept to indent 0: with a minimum of -2 the base is 2, and a call at depth 1 is
  // indented by 3.
  if (events)
    depthBase_ = depthHistogram_.empty() ? 0 : -depthHistogram_.begin()->first;
}

// The newest block always stays, however many rows it holds.
void TraceRowStore::Trim() {
  uint64_t rows = 0;
  uint64_t listLines = 0;
  uint64_t callLines = 0;
  size_t dropped = 0;
  // Whole blocks go, so the count may end well below the limit: with a limit of 100 and blocks of
  // 60, 50 and 30 rows, dropping the first leaves 80.
  while (rowsHeld_ > host_.GetRowLimit() && blocks_.size() - dropped > 1) {
    Block& oldest = *blocks_[dropped++];
    const uint64_t count = oldest.fragment->GetRowCount();
    rowsHeld_ -= count;
    rows += count;
    listLines += oldest.lineCodes.size();
    callLines += oldest.callLines.size();
    if (oldest.filedWithCalls) {
      // Undoes the count made at filing. An entry that reaches zero must be erased, because the
      // depth base is read from the first key whatever its count.
      const auto entry = depthHistogram_.find(oldest.minDepth);
      if (entry != depthHistogram_.end() && --entry->second == 0)
        depthHistogram_.erase(entry);
    }
  }
  // The loop only counts; one erase at the end moves the remaining pointers once.
  blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(dropped));
  droppedListLines_ += listLines;
  droppedCallLines_ += callLines;
  droppedRows_ += rows;
  listLineCount_ -= listLines;
  // Filing a fragment without calls sets the count to zero while older blocks may still hold call
  // lines, so the subtraction is capped to keep the unsigned count from wrapping.
  callLineCount_ -= std::min(callLines, callLineCount_);
  // Dropping an odd number of rows shifts the parity of all the remaining ones as counted from the
  // first row kept; GetListLine corrects for it with this flag.
  if (rows % 2 != 0)
    stripeParity_ = !stripeParity_;
}

// Turns each step into its line codes and, in parallel, the row index the line belongs to. In
// mixed mode a step with two source lines and three disassembly lines gives 0, 1, 100, 101, 254;
// otherwise 100, 101, 254.
void TraceRowStore::BuildLines(Block& block) {
  block.lineCodes.clear();
  block.lineRow.clear();
  const auto& steps = block.fragment->steps;
  // A step yields at least one line, so this is the lower bound.
  block.lineCodes.reserve(steps.size());
  block.lineRow.reserve(steps.size());
  for (size_t k = 0; k < steps.size(); ++k) {
    const int32_t row = static_cast<int32_t>(k);
    if (!steps[k].HasLocation()) {
      block.lineCodes.push_back(kNoLocationLine);
      block.lineRow.push_back(row);
      continue;
    }
    const SourceLines& lines = Lines(steps[k].address);
    if (mixedMode_)
      for (size_t i = 0; i < lines.sourceLines.size(); ++i) {
        block.lineCodes.push_back(static_cast<uint8_t>(std::min<size_t>(i, kLastNumberedLine)));
        block.lineRow.push_back(row);
      }
    for (size_t i = 0; i < lines.disassemblyLines.size(); ++i) {
      block.lineCodes.push_back(static_cast<uint8_t>(kFirstDisassemblyLine + std::min<size_t>(i, kLastNumberedLine)));
      block.lineRow.push_back(row);
    }
    // Relies on Lines never returning an empty disassembly. Without that, this would overwrite a
    // source line's code or call back() on an empty vector.
    block.lineCodes.back() = kRowLine;
  }
}

const SourceLines& TraceRowStore::Lines(uint32_t address) {
  if (cursor_ && cursorAddress_ == address)
    return *cursor_;
  auto found = sourceLineCache_.find(address);
  if (found == sourceLineCache_.end()) {
    // The entry is made first and filled in place, so the host is asked once per address until
    // Clear.
    found = sourceLineCache_.emplace(address, SourceLines{}).first;
    host_.LoadCodeText(DkLocation(zone_, address), layout_, found->second);
    // The row's own line takes the place of the last disassembly line.
    if (found->second.disassemblyLines.empty())
      found->second.disassemblyLines.emplace_back();
  }
  cursorAddress_ = address;
  // An unordered_map keeps its elements in place when it grows, so the pointer holds until Clear
  // empties the cache and resets it.
  cursor_ = &found->second;
  return *cursor_;
}

void TraceRowStore::Clear() {
  DfProgressBar bar(LoadResourceString(kClearingTraceText), "", 0, static_cast<int64_t>(blocks_.size()), 1, 0, false,
                    false);
  int64_t done = 0;
  for (auto& block : blocks_) {
    block.reset();
    bar.UpdateAndCheck(++done, "");
  }
  blocks_.clear();
  listLineCount_ = callLineCount_ = rowsHeld_ = 0;
  droppedListLines_ = droppedCallLines_ = droppedRows_ = 0;
  depthHistogram_.clear();
  // Belongs to the dropped row count and must return to its start together with it.
  stripeParity_ = false;
  // With no line left to render from them, the texts go too: a download since may
  // have put other code at their addresses.
  sourceLineCache_.clear();
  cursorAddress_.reset();
  cursor_ = nullptr;
}

// The line codes depend on the mode, so the kept blocks are rebuilt from their steps. List line
// numbering restarts at the first block kept, hence the zero dropped count at the end; row and
// call line numbers stay as they are.
void TraceRowStore::SetMixedMode(bool on) {
  if (on == mixedMode_)
    return;
  mixedMode_ = on;
  listLineCount_ = 0;
  for (auto& block : blocks_) {
    BuildLines(*block);
    listLineCount_ += block->lineCodes.size();
    block->listLinesEnd = listLineCount_;
  }
  droppedListLines_ = 0;
}

TraceRowStore::Block* TraceRowStore::BlockOfListLine(uint64_t n) const {
  const auto found = FirstEndingPast(blocks_, n, [](const Block& b) { return b.listLinesEnd; });
  return found == blocks_.end() ? nullptr : found->get();
}

TraceRowStore::Block* TraceRowStore::BlockOfCallLine(uint64_t n) const {
  const auto found = FirstEndingPast(blocks_, n, [](const Block& b) { return b.callLinesEnd; });
  return found == blocks_.end() ? nullptr : found->get();
}

TraceRowStore::Block* TraceRowStore::BlockOfRow(uint64_t n) const {
  const auto found = FirstEndingPast(blocks_, n, [](const Block& b) { return b.rowsEnd; });
  return found == blocks_.end() ? nullptr : found->get();
}

// The column is clamped to the cells present: a negative one puts the text in front, and column 5
// with three cells appends it.
void TraceRowStore::InsertText(std::vector<std::string>& cells, std::string text) const {
  const size_t at = std::min(cells.size(), static_cast<size_t>(std::max(textColumn_, 0)));
  cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(at), std::move(text));
}

std::string TraceRowStore::LastDisassemblyLine(const DkLocation& location) {
  return Lines(static_cast<uint32_t>(location.GetAddress())).disassemblyLines.back();
}

// Numbers rows absolutely and sets the stripe from that; GetListLine then converts both to the
// rows kept.
void TraceRowStore::RenderListLine(const Block& block, size_t line, std::vector<std::string>& cells,
                                   TraceLineInfo& info) {
  const DbuTraceDataProviderFragment& fragment = *block.fragment;
  const int32_t rowIndex = block.lineRow[line];
  const uint8_t code = block.lineCodes[line];
  const uint32_t address = fragment.steps[static_cast<size_t>(rowIndex)].address;
  info.isSourceLine = false;
  info.isRowLine = false;
  info.hasLocation = true;
  // False just for the lines of a fragment's first row when the fragment does not continue the one
  // before, which marks a gap in the trace.
  info.contiguous = !(rowIndex == 0 && fragment.continuation == 0);
  info.row = static_cast<int64_t>(block.FirstRow() + static_cast<uint64_t>(rowIndex));
  info.location = DkLocation(zone_, address);
  std::string text;
  if (code < kFirstDisassemblyLine) {
    text = Lines(address).sourceLines[code];
    // Blank cells for the provider's columns keep the text in the same column as on the row's own
    // line.
    cells.assign(static_cast<size_t>(providerColumnCount_), "");
    info.isSourceLine = true;
  } else if (code < kRowLine) {
    text = Lines(address).disassemblyLines[code - kFirstDisassemblyLine];
    cells.assign(static_cast<size_t>(providerColumnCount_), "");
  } else {
    cells.clear();
    bool noLocation = true;
    DkLocation location = info.location;
    fragment.GetRow(static_cast<uint64_t>(rowIndex), location, &cells, &noLocation);
    info.hasLocation = !noLocation;
    info.isRowLine = true;
    // A kNoLocationLine row keeps its cells but gets an empty text.
    if (code == kRowLine)
      text = LastDisassemblyLine(location);
  }
  InsertText(cells, std::move(text));
  info.stripe = info.row % 2 == 0;
}

void TraceRowStore::GetListLine(uint64_t line, std::vector<std::string>& cells, TraceLineInfo& info) {
  const uint64_t absolute = droppedListLines_ + line;
  const Block* block = BlockOfListLine(absolute);
  if (!block)
    return;
  RenderListLine(*block, static_cast<size_t>(absolute - block->FirstListLine()), cells, info);
  // The result is that rows at odd numbers, counted from the first row kept, are striped, so the
  // first row kept never is.
  info.stripe = info.stripe ? stripeParity_ : !stripeParity_;
  info.line = static_cast<int64_t>(line);
  info.row -= static_cast<int64_t>(droppedRows_);
}

void TraceRowStore::RenderCallLine(const Block& block, size_t call, std::vector<std::string>& cells,
                                   TraceLineInfo& info) {
  const DbuTraceDataProviderFragment& fragment = *block.fragment;
  const CallLine& callLine = block.callLines[call];
  info.isSourceLine = false;
  info.isRowLine = true;
  info.hasLocation = false;
  info.contiguous = !(call == 0 && fragment.continuation == 0);
  info.row = static_cast<int64_t>(fragment.firstRow + static_cast<uint64_t>(callLine.rowIndex));
  cells.clear();
  bool noLocation = true;
  DkLocation location;
  fragment.GetRow(static_cast<uint64_t>(callLine.rowIndex), location, &cells, &noLocation);
  std::string text;
  if (!noLocation) {
    info.hasLocation = true;
    info.location = location;
    // Clamped at zero, since the indent also serves as a string length below.
    const int32_t indent = std::max(depthBase_ + callLine.depth, 0);
    const std::optional<std::string> label = host_.CallLabel(location, indent, layout_);
    text = label ? *label : std::string(static_cast<size_t>(indent), ' ') + LoadResourceString(kUnknownFunctionText);
  }
  InsertText(cells, std::move(text));
}

void TraceRowStore::GetCallLine(uint64_t line, std::vector<std::string>& cells, TraceLineInfo& info) {
  const uint64_t absolute = droppedCallLines_ + line;
  const Block* block = BlockOfCallLine(absolute);
  if (!block)
    return;
  RenderCallLine(*block, static_cast<size_t>(absolute - block->FirstCallLine()), cells, info);
  // Taken from the absolute number, so a call line keeps its stripe when older ones are dropped,
  // unlike a list line.
  info.stripe = absolute % 2 != 0;
  info.line = static_cast<int64_t>(line);
  info.row -= static_cast<int64_t>(droppedRows_);
}

void TraceRowStore::GetRowInfo(uint64_t row, std::vector<std::string>& cells, TraceLineInfo& info) {
  const uint64_t absolute = droppedRows_ + row;
  // Keeps the iterator, because the search for a call may have to walk back from this block.
  const auto found = FirstEndingPast(blocks_, absolute, [](const Block& b) { return b.rowsEnd; });
  if (found == blocks_.end())
    return;
  const Block& block = **found;
  const int32_t index = static_cast<int32_t>(absolute - block.FirstRow());
  // The row's own line is the last of its lines.
  const auto ownLine = std::upper_bound(block.lineRow.begin(), block.lineRow.end(), index) - 1;
  int64_t call = -1;
  // Runs backwards to find the last call at or before the row within this block.
  for (size_t c = block.callLines.size(); c-- > 0;)
    if (block.callLines[c].rowIndex <= index) {
      call = static_cast<int64_t>(c);
      break;
    }
  const DbuTraceDataProviderFragment& fragment = *block.fragment;
  info.isSourceLine = false;
  info.isRowLine = true;
  info.hasLocation = false;
  info.stripe = false;
  info.contiguous = !(index == 0 && fragment.continuation == 0);
  cells.clear();
  bool noLocation = true;
  DkLocation location;
  fragment.GetRow(static_cast<uint64_t>(index), location, &cells, &noLocation);
  std::string text;
  if (!noLocation) {
    info.hasLocation = true;
    info.location = location;
    text = LastDisassemblyLine(location);
  }
  InsertText(cells, std::move(text));
  info.line = static_cast<int64_t>(block.FirstListLine() + static_cast<uint64_t>(ownLine - block.lineRow.begin()) -
                                   droppedListLines_);
  info.row = -1;
  if (call >= 0) {
    info.row = static_cast<int64_t>(block.FirstCallLine() + static_cast<uint64_t>(call) - droppedCallLines_);
    return;
  }
  for (auto earlier = found; earlier != blocks_.begin();) {
    --earlier;
    if (!(*earlier)->callLines.empty()) {
      info.row = static_cast<int64_t>((*earlier)->callLinesEnd - 1 - droppedCallLines_);
      return;
    }
  }
}

// Searches from the newest block back for the first step that ends at or after the given cycle.
// With a start of 1000 and steps of 4, 3 and 5 cycles, cycle 1006 falls in the second step, which
// ends at 1007. On failure the outputs are untouched.
bool TraceRowStore::FindRowAtCycle(uint64_t cycles, uint64_t& row, DkLocation* location) const {
  for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) {
    const DbuTraceDataProviderFragment& fragment = *(*it)->fragment;
    if (fragment.startCycles >= cycles) {
      // The cycle lies at or before the start of a stretch that continues nothing, so no older
      // block is tried.
      if (fragment.continuation == 0)
        return false;
      continue;
    }
    uint64_t at = fragment.startCycles;
    for (size_t i = 0; i < fragment.steps.size(); ++i) {
      at += fragment.steps[i].Cycles();
      // When a location is wanted, steps without one are passed over, and the row found may end
      // later than the one that spans the cycle.
      if (at < cycles || (location && !fragment.steps[i].HasLocation()))
        continue;
      if (location)
        *location = DkLocation(zone_, fragment.steps[i].address);
      row = fragment.firstRow + i - droppedRows_;
      return true;
    }
    return false;
  }
  return false;
}

int64_t TraceRowStore::FindListLine(uint64_t row, bool forward) const {
  const uint64_t absolute = droppedRows_ + row;
  auto found = FirstEndingPast(blocks_, absolute, [](const Block& b) { return b.rowsEnd; });
  if (found == blocks_.end())
    return -1;
  if (forward) {
    for (auto next = found + 1; next != blocks_.end(); ++next)
      if ((*next)->fragment->continuation == 0)
        return static_cast<int64_t>((*next)->FirstListLine() - droppedListLines_);
    return -1;
  }
  // From inside a block its own start counts as the previous one; from its first row the search
  // begins one block earlier, so repeated calls move on instead of staying put.
  auto from = absolute != (*found)->FirstRow() ? found + 1 : found;
  while (from != blocks_.begin()) {
    --from;
    if ((*from)->fragment->continuation == 0)
      return static_cast<int64_t>((*from)->FirstListLine() - droppedListLines_);
  }
  return -1;
}

// Appends to the vector and returns its whole size, entries already there included. The store
// still owns the fragments, so the pointers last only until Trim or Clear drops them.
int32_t TraceRowStore::GetFragments(std::vector<DbuTraceDataProviderFragment*>& fragments) const {
  for (const auto& block : blocks_)
    fragments.push_back(block->fragment.get());
  return static_cast<int32_t>(fragments.size());
}

std::vector<uint8_t> TraceRowStore::LineCodes() const {
  std::vector<uint8_t> codes;
  for (const auto& block : blocks_)
    codes.insert(codes.end(), block->lineCodes.begin(), block->lineCodes.end());
  return codes;
}
