// The simulator's trace provider: records, buffers and their fragments.
#include "driver/ui/trace/DbuSimpleTraceDataProvider.h"

#include "driver/framework/DbuResources.h"
#include "driver/ui/trace/DbuTraceExpressions.h"
#include "driver/ui/trace/DbuTraceSetup.h"

#include <algorithm>
#include <memory>

namespace {

constexpr unsigned kCyclesColumnText = 25748;
constexpr int32_t kSimpleColumnWidth = 80;

}  // namespace

SimFragBuffer::SimFragBuffer(SimAnonBuffer& buffer) : zone_(buffer.zone) {
  continuation = buffer.continuation;
  startCycles = buffer.startCycles;
  records_.swap(buffer.records);
  values_.swap(buffer.values);
  steps.reserve(records_.size());
  uint64_t previous = startCycles;
  for (const SimTraceRecord& record : records_) {
    // Each step keeps the cycles since the row before it: with startCycles 100 and records at 103
    // and 110, the steps get 3 and 7. The mask keeps a large delta out of the kNoLocation bits.
    steps.push_back({record.pc, static_cast<uint32_t>(record.cycles - previous) & ~DbuTraceStep::kNoLocation});
    previous = record.cycles;
  }
}

bool SimFragBuffer::GetRow(uint64_t row, DkLocation& location, std::vector<std::string>* cells,
                           bool* noLocation) const {
  const SimTraceRecord& record = records_.at(row);
  location = DkLocation(zone_, record.pc);
  if (noLocation)
    *noLocation = false;
  if (cells) {
    *cells = {std::to_string(firstRow + row), std::to_string(record.cycles)};
    if (row < values_.size())
      cells->insert(cells->end(), values_[row].begin(), values_[row].end());
  }
  return true;
}

DbuSimpleTraceDataProvider::DbuSimpleTraceDataProvider(int32_t zone, uint32_t bufferLimit)
    : DbuTraceDataProvider2(zone), zone_(zone), bufferLimit_(std::max<uint32_t>(bufferLimit, 1)) {
  // Its rows carry the trace expressions' values.
  SetTraceExpressionsSupported();
}

DbuSimpleTraceDataProvider::~DbuSimpleTraceDataProvider() { Stop(); }

bool DbuSimpleTraceDataProvider::SetEnabled(bool on) {
  enabled_ = on;
  return on;
}

int32_t DbuSimpleTraceDataProvider::GetColumns(std::vector<TraceColumn>& columns) const {
  columns.push_back({"#", kSimpleColumnWidth, false});
  columns.push_back({LoadResourceString(kCyclesColumnText), kSimpleColumnWidth, false});
  if (const auto expressions = PublishedTraceExpressions())
    for (const TraceExpression& expression : *expressions)
      columns.push_back({expression.text, kSimpleColumnWidth, true});
  return static_cast<int32_t>(columns.size());
}

void DbuSimpleTraceDataProvider::GetLayout(TraceLayout&, int32_t& textColumn, std::string&, int32_t&) const {
  textColumn = 2;
}

void DbuSimpleTraceDataProvider::AddRecord(uint32_t pc, uint64_t cycles) {
  if (!enabled_)
    return;
  if (suspended_) {
    Flush();
    // Flush sets handedOver_ when it hands records over, so the flag is cleared after it; the
    // first buffer after recording resumes then gets continuation 0.
    handedOver_ = false;
    return;
  }
  // Checked before the push, so a buffer holds at most bufferLimit_ records: with a limit of 3,
  // the fourth record first sends off three.
  if (pending_.size() >= bufferLimit_)
    Flush();
  pending_.push_back({cycles, pc});
  if (const auto expressions = PublishedTraceExpressions(); expressions && !expressions->empty()) {
    // Pads with empty lists for records taken while there were no expressions, so that values and
    // records share an index: if the fifth record is the first with expressions, four empty lists
    // go in and its own lands at index 4.
    pendingValues_.resize(pending_.size() - 1);
    pendingValues_.push_back(EvaluateTraceExpressions(*expressions));
  }
}

void DbuSimpleTraceDataProvider::Flush() {
  if (pending_.empty())
    return;
  auto* buffer = new SimAnonBuffer;
  buffer->records.swap(pending_);
  buffer->values.swap(pendingValues_);
  buffer->zone = zone_;
  buffer->continuation = handedOver_ ? 1 : 0;
  buffer->startCycles = lastCycles_;
  lastCycles_ = buffer->records.back().cycles;
  // The swap left pending_ without its storage; room is made for as many records as the last
  // buffer held, up to the limit.
  pending_.reserve(std::min<size_t>(bufferLimit_, buffer->records.size()));
  handedOver_ = true;
  Queue(buffer, kQueuedBuffersLimit, [this] { return hurry_.load(); });
}

void DbuSimpleTraceDataProvider::ResetRun() {
  handedOver_ = false;
  lastCycles_ = 0;
}

void DbuSimpleTraceDataProvider::Hurry() {
  // Set before the wake-up, so that the woken producer's giveUp already reads true.
  hurry_ = true;
  WakeProducers();
}

void DbuSimpleTraceDataProvider::EndRun() {
  Flush();
  // Cleared only after the flush, which may itself still have to go on without waiting.
  hurry_ = false;
}

void DbuSimpleTraceDataProvider::ProcessBuffer(DbuAnonymousTraceBuffer* buffer) {
  // Owns the buffer whatever its type: the fragment takes the records out, and the emptied buffer
  // goes when this returns.
  std::unique_ptr<DbuAnonymousTraceBuffer> owned(buffer);
  if (auto* records = dynamic_cast<SimAnonBuffer*>(buffer))
    FileFragment(new SimFragBuffer(*records));
}
