// Rows, code offsets and the hand-over of data blocks.
#include "compiler_core/output/cfi/ACfiDataBlock.h"

#include <algorithm>

namespace {

// The segment part in which a data block last recorded its first offset, run-wide.
bool anyOffsetRecorded = false;
// Has a meaning only while anyOffsetRecorded is true. The separate flag lets a block in part 0
// count as new at the start of a run.
std::int32_t lastSegmentPart = 0;

// Passes a block's rows on with each row number turned into its code offset; rows at one
// offset merge.
class OffsetTranslator final : public OgCallFrameInfoBuilder {
 public:
  // Needs at least one offset, since the first is read here. Emit runs only after an offset was
  // added.
  OffsetTranslator(OgCallFrameInfoBuilder& target, const std::vector<std::uint32_t>& offsets)
      : target_(target), offsets_(offsets), last_(offsets.front()) {}

  // Ignores the number passed in and counts the calls, as Rows() advances once for each row. With
  // offsets 16, 16, 20, 24 the first row passes on no advance, the second Advance(4) and the third
  // Advance(8), all relative to the block's start. The clamp to the last index keeps a surplus
  // call from reading past the end.
  void Advance(std::uint32_t) override {
    const std::uint32_t offset = offsets_[std::min(++next_, offsets_.size() - 1)];
    if (offset == last_) return;
    last_ = offset;
    target_.Advance(offset - offsets_.front());
  }
  void Valid() override { target_.Valid(); }
  void Invalid() override { target_.Invalid(); }
  void CfaOffset(OgCfiFrameRef f, OgCfiResourceRef r, std::int32_t o) override { target_.CfaOffset(f, r, o); }
  void Used(OgCfiFrameRef f) override { target_.Used(f); }
  void CfaExpression(OgCfiFrameRef f, const OgLocationExprRef& e) override { target_.CfaExpression(f, e); }
  void Notused(OgCfiFrameRef f) override { target_.Notused(f); }
  void Undefined(OgCfiResourceRef r) override { target_.Undefined(r); }
  void SameValue(OgCfiResourceRef r) override { target_.SameValue(r); }
  void SavedInFrame(OgCfiResourceRef r, OgCfiFrameRef f, std::int32_t o) override { target_.SavedInFrame(r, f, o); }
  void CopyOf(OgCfiResourceRef r, OgCfiResourceRef o) override { target_.CopyOf(r, o); }
  void Concat(OgCfiResourceRef r) override { target_.Concat(r); }
  void Assign(OgCfiResourceRef r, const OgLocationExprRef& e) override { target_.Assign(r, e); }
  void RememberState() override { target_.RememberState(); }
  void RestoreState() override { target_.RestoreState(); }

 private:
  OgCallFrameInfoBuilder& target_;
  const std::vector<std::uint32_t>& offsets_;
  std::size_t next_ = 0;
  std::uint32_t last_;
};

}  // namespace

// The rule state starts from the common block's rule map, so columns with an initial rule there
// need none here.
ACfiDataBlock::ACfiDataBlock(std::string name, ACfiCommonBlock& common, std::int32_t segmentPart, ACfiOutput& out)
    : ACfiBlock(std::move(name), common.NamesBlock().Names()),
      common_(common),
      segmentPart_(segmentPart),
      out_(out),
      ruleMaps_{common.RuleMap()} {}

ACfiDataBlock::~ACfiDataBlock() = default;

// Every call starts a new row, so call it once for each rule and use RecordedRows() just to read.
// The snapshot is taken before the caller marks its own rule: snapshots_[0] is the state before
// row 1, and snapshots_[n] the state after n rows.
OgCallFrameInfoData& ACfiDataBlock::Rows() {
  OgCallFrameInfoData& rows = ACfiBlock::Rows();
  rows.Advance(std::uint32_t(++rowCount_));
  snapshots_.push_back(ruleMaps_.back());
  return rows;
}

void ACfiDataBlock::SetFunction(const std::string& name) {
  function_ = name;
  functionSet_ = true;
}

// The remember instruction takes a row of its own. The copy pushed afterwards receives later
// marks, while the one beneath keeps the state to return to.
void ACfiDataBlock::RememberRuleState() {
  Rows().RememberState();
  ++depth_;
  ruleMaps_.push_back(ruleMaps_.back());
}

// Needs an earlier RememberRuleState, as the pop must leave at least one map. Rows() comes before
// the pop, so its snapshot still shows the inner state.
void ACfiDataBlock::RestoreRuleState() {
  Rows().RestoreState();
  --depth_;
  ruleMaps_.pop_back();
}

// Repeated calls add up their labels, which are looked up only when the block is emitted.
void ACfiDataBlock::SetConditional(const std::vector<std::string>& labels) {
  conditional_ = true;
  labels_.insert(labels_.end(), labels.begin(), labels.end());
}

// Without this, a first block in the same segment part as the last one of an earlier run would not
// reset the statement record.
void ACfiDataBlock::ResetRun() {
  anyOffsetRecorded = false;
  lastSegmentPart = 0;
}

void ACfiDataBlock::CodeOffsetReached(ACfiDataBlock* block, std::uint32_t offset, void* sink) {
  block->Reached(offset, sink);
}

void ACfiDataBlock::Reached(std::uint32_t offset, void* sink) {
  const std::uint32_t alignment = CodeAlignment();
  if (offset % alignment != 0) {
    out_.Error("Code offset used for CFI not code-aligned (data block " + Name() + ", code offset into it is " +
               std::to_string(offset) + ")");
    // The row still needs an entry, because offsets are matched to rows by position. With
    // alignment 4, an offset of 6 after 4 is recorded as 4 again.
    offset = offsets_.empty() ? 0 : offsets_.back();
  }
  if (firstOffset_) {
    firstOffset_ = false;
    // The statement record is reset when the run's first block starts and whenever a block starts
    // in another segment part than the one before it.
    if (!anyOffsetRecorded || lastSegmentPart != segmentPart_) {
      anyOffsetRecorded = true;
      lastSegmentPart = segmentPart_;
      out_.ResetStatementRecord();
    }
    // Only the sink given with the first offset is kept; all output of the block goes there.
    sink_ = sink;
  }
  // Rules are checked only when the offset moves on, since rows at one offset merge and their
  // states in between are never seen. With k offsets known, k - 1 rows are placed, and
  // snapshots_[k - 1] is the state after them.
  if (!offsets_.empty() && snapshots_.size() >= offsets_.size() && offset != offsets_.back() &&
      !snapshots_[offsets_.size() - 1].Check(out_, " (data block " + Name() + ", code offset into it is " +
                                                        std::to_string(offsets_.back()) + ")"))
    error_ = true;
  offsets_.push_back(offset);
  // There is one offset more than there are rows, the extra one being the block's start.
  if (closed_ && offsets_.size() == std::size_t(rowCount_) + 1) Emit();
}

// Reads the first frame, so the names must have one. Any rule other than an offset has no known
// size and leaves the argument untouched.
bool ACfiDataBlock::FrameSize(std::int32_t& size) const {
  const OgCfiCfaRule& rule = rules_->CfaRule(0);
  if (rule.kind != OgCfiCfaRule::kOffset) return false;
  size = rule.offset;
  return true;
}

void ACfiDataBlock::ReplayFrameSizes() {
  if (!cursor_) {
    cursor_ = RecordedRows().NewInstructionReader();
    rules_ = std::make_unique<OgCfiRowData>(RecordedRows().Names());
    // A frame size set by the common block must hold before the first row, so its initial
    // instructions run first.
    common_.Common()->RunInitialInstructions(*rules_);
  }
  if (RecordedRows().Names().FrameCount() == 0) return;
  // The reader, the rules and the position outlive the call, so each call goes on from where the
  // last one stopped.
  while (replayed_ <= std::uint32_t(rowCount_)) {
    const std::uint32_t next = cursor_->Next(*rules_);
    std::int32_t size = 0;
    if (FrameSize(size)) largestFrame_ = std::max(largestFrame_, size);
    if (next == OgCfiInstructionReader::kEnd) break;
    replayed_ = next;
  }
}

// Records the frame size as it stands at this row, so it must be called in step with the rules. An
// empty caller means the block's function, which must be set by then.
bool ACfiDataBlock::AddCall(const std::string& caller, const std::string& callee) {
  ReplayFrameSizes();
  std::int32_t size = 0;
  if (RecordedRows().Names().FrameCount() == 0 || !FrameSize(size)) return false;
  calls_.push_back({caller.empty() ? function_ : caller, callee, size});
  return true;
}

void ACfiDataBlock::AddNoCall(const std::string& name) {
  ReplayFrameSizes();
  noCalls_.push_back(name.empty() ? function_ : name);
}

void ACfiDataBlock::Emit() {
  if (error_) return;
  const OgCfiNamesRef names = common_.NamesBlock().Names();
  // With offsets from 16 to 48 the information covers 32 bytes, and 16 is handed over separately
  // as the start.
  OgCallFrameInfo information(common_.Common(), offsets_.back() - offsets_.front(), {nullptr, function_});
  OffsetTranslator translator(information, offsets_);
  RecordedRows().Replay(translator);
  const std::uint32_t first = offsets_.front();
  if (picker_) {
    out_.EmitPickerCfi(information, first, sink_, function_);
  } else if (conditional_) {
    std::vector<ACfiOutput::ConditionLabel> found;
    for (const std::string& label : labels_) {
      ACfiOutput::ConditionLabel entry{label, 0, -1};
      if (out_.LocalLabel(label, entry.offset, entry.segment))
        found.push_back(entry);
      else
        out_.ErrorString("Label " + label + " hasn't been defined locally");
    }
    out_.EmitConditionalCfi(information, first, sink_, function_, found);
  } else {
    out_.EmitFunctionCfi(information, first, sink_, function_);
  }
  // Takes in rows recorded after the last call, which may still raise largestFrame_.
  ReplayFrameSizes();
  if (calls_.empty() && noCalls_.empty()) return;
  const OgCfiFrameRef frame = names.FrameCount() ? names.Frame(0) : OgCfiFrameRef();
  std::int32_t largestCall = 0;
  for (const Call& call : calls_) {
    out_.EmitCall(sink_, call.caller, call.callee, frame, call.frameSize);
    largestCall = std::max(largestCall, call.frameSize);
  }
  // The no-call entries are needed only when no call already shows the largest frame. With calls
  // at 16 and 32 and a largest frame of 48 they are emitted with 48; with a largest frame of 32
  // they are left out.
  if (calls_.empty() || largestCall < largestFrame_)
    for (const std::string& name : noCalls_) out_.EmitNoCall(sink_, name, frame, largestFrame_);
}
