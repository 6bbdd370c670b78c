// The trace rows as the trace windows show them: per row, in mixed mode, the
// source lines of the statement that starts at its address, then the
// disassembly lines of the address with the row's own line last; and one call
// line per function entry, interrupt entry and return into a caller, indented by
// call depth. Only the newest rows are kept: whole fragments go from the oldest
// end while the rows exceed the limit, and numbers count from the first row and
// line kept. Lines are rendered on demand; a list line costs a byte and a row
// index. No lock of its own: its owner guards every call.
#pragma once

#include "driver/framework/DkLocation.h"
#include "driver/ui/trace/DbuTraceFragment.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// What one rendered line stands for.
struct TraceLineInfo {
  int64_t line = 0;
  // The row counted from the first row kept; for GetRowInfo the call line of the
  // nearest call at or before the row, -1 when none is kept.
  int64_t row = 0;
  DkLocation location;
  bool isSourceLine = false;
  bool isRowLine = false;
  bool hasLocation = false;
  bool stripe = false;
  bool contiguous = true;
};

// The texts of one code address: the statement starting there (empty when none
// does) and the disassembly, never empty.
struct SourceLines {
  std::vector<std::string> sourceLines;
  std::vector<std::string> disassemblyLines;
};

// The display options the store hands on to the disassembler; a non-zero first
// word also starts call labels with the location's text.
struct TraceLayout {
  uint16_t first = 1;
  uint16_t second = 0;
  uint8_t flag = 1;
  uint16_t lines = 0;
};

// What the store asks of its provider.
class TraceStoreHost {
public:
  virtual uint64_t GetRowLimit() const = 0;
  // Fills the disassembly with the location's text when there is no better.
  virtual void LoadCodeText(const DkLocation& location, const TraceLayout& layout, SourceLines& lines) = 0;
  // The label of a call line at `location` indented by `indent`, none when the
  // function is unknown.
  virtual std::optional<std::string> CallLabel(const DkLocation& location, int32_t indent,
                                               const TraceLayout& layout) = 0;

protected:
  ~TraceStoreHost() = default;
};

class TraceRowStore {
public:
  TraceRowStore(TraceStoreHost& host, int32_t zone) : host_(host), zone_(zone) {}
  ~TraceRowStore();
  TraceRowStore(const TraceRowStore&) = delete;
  TraceRowStore& operator=(const TraceRowStore&) = delete;

  void SetLayout(int32_t columnCount, int32_t textColumn, const TraceLayout& layout);
  // The store owns the fragment from here.
  void AddFragmentWithCalls(DbuTraceDataProviderFragment* fragment, const std::vector<CallEvent>& events);
  void AddFragment(DbuTraceDataProviderFragment* fragment);
  void Clear();
  void SetMixedMode(bool on);
  bool IsMixedMode() const { return mixedMode_; }

  uint64_t GetListLineCount() const { return listLineCount_; }
  uint64_t GetCallLineCount() const { return callLineCount_; }
  uint64_t GetRowCount() const { return rowsHeld_; }
  uint64_t DroppedRows() const { return droppedRows_; }
  uint64_t DroppedListLines() const { return droppedListLines_; }
  uint64_t DroppedCallLines() const { return droppedCallLines_; }

  // Lines and rows past the counts leave the outputs alone.
  void GetListLine(uint64_t line, std::vector<std::string>& cells, TraceLineInfo& info);
  void GetCallLine(uint64_t line, std::vector<std::string>& cells, TraceLineInfo& info);
  void GetRowInfo(uint64_t row, std::vector<std::string>& cells, TraceLineInfo& info);
  bool FindRowAtCycle(uint64_t cycles, uint64_t& row, DkLocation* location) const;
  // The first list line of the next (or previous) stretch after a gap; -1 when none.
  int64_t FindListLine(uint64_t row, bool forward) const;
  int32_t GetFragments(std::vector<DbuTraceDataProviderFragment*>& fragments) const;

  // The line codes of the kept list lines, oldest first (for checks of the lines'
  // make-up without rendering them).
  std::vector<uint8_t> LineCodes() const;

  static constexpr uint8_t kRowLine = 254;
  static constexpr uint8_t kNoLocationLine = 255;
  static constexpr uint8_t kFirstDisassemblyLine = 100;

private:
  struct CallLine {
    int32_t rowIndex;
    int32_t depth;
  };
  struct Block {
    std::unique_ptr<DbuTraceDataProviderFragment> fragment;
    uint64_t listLinesEnd = 0;
    uint64_t callLinesEnd = 0;
    uint64_t rowsEnd = 0;
    std::vector<uint8_t> lineCodes;
    std::vector<int32_t> lineRow;
    std::vector<CallLine> callLines;
    int32_t minDepth = INT32_MAX;
    int32_t maxDepth = INT32_MIN;
    bool filedWithCalls = false;

    uint64_t FirstRow() const { return rowsEnd - fragment->GetRowCount(); }
    uint64_t FirstListLine() const { return listLinesEnd - lineCodes.size(); }
    uint64_t FirstCallLine() const { return callLinesEnd - callLines.size(); }
  };

  void File(DbuTraceDataProviderFragment* fragment, const std::vector<CallEvent>* events);
  void BuildLines(Block& block);
  void Trim();
  const SourceLines& Lines(uint32_t address);
  // The block holding absolute list line, call line or row `n`; null when none.
  Block* BlockOfListLine(uint64_t n) const;
  Block* BlockOfCallLine(uint64_t n) const;
  Block* BlockOfRow(uint64_t n) const;
  void RenderListLine(const Block& block, size_t line, std::vector<std::string>& cells, TraceLineInfo& info);
  void RenderCallLine(const Block& block, size_t call, std::vector<std::string>& cells, TraceLineInfo& info);
  void InsertText(std::vector<std::string>& cells, std::string text) const;
  std::string LastDisassemblyLine(const DkLocation& location);

  TraceStoreHost& host_;
  std::vector<std::unique_ptr<Block>> blocks_;
  uint64_t droppedListLines_ = 0;
  uint64_t droppedCallLines_ = 0;
  uint64_t droppedRows_ = 0;
  uint64_t listLineCount_ = 0;
  uint64_t callLineCount_ = 0;
  uint64_t rowsHeld_ = 0;
  int32_t depthBase_ = 0;
  int32_t providerColumnCount_ = 0;
  int32_t textColumn_ = 0;
  TraceLayout layout_;
  bool mixedMode_ = true;
  bool stripeParity_ = false;
  std::map<int32_t, int32_t> depthHistogram_;
  int32_t zone_;
  std::unordered_map<uint32_t, SourceLines> sourceLineCache_;
  // The entry asked last: consecutive rows at one address skip the hash lookup.
  std::optional<uint32_t> cursorAddress_;
  const SourceLines* cursor_ = nullptr;
};
