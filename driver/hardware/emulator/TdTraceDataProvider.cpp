/*
 * Turns the text lines fetched from the emulator into rows and timed steps for the trace windows.
 * FetchNewRecords reads the lines behind the remembered position and queues them; ProcessBuffer
 * later parses them into a fragment and files it. ResetPosition clears the fetch position at once
 * but sends a marker through the same queue, so the time base restarts only after the buffers
 * queued earlier. positionLock_ guards the fetch position, while previousTime_ is used in
 * ProcessBuffer alone and goes without it.
 */
#include "driver/hardware/emulator/TdTraceDataProvider.h"

#include "driver/hardware/emulator/TdEmulatorDriver.h"
#include "isa/Stm8InstructionSet.h"
#include "platform/orvikcore/IfPersistentStorage.h"

namespace {

const char kTraceStorage[] = "Debug";

// Flag k's settings key; the emulator knows it as display-mode name k + 1.
const char* const kDisplayModeKeys[TdTraceDataProvider::kDisplayModes] = {
    "Trace Instruction",      "Trace Interrupt Handler", "Trace Data Read",       "Trace Data Write",
    "Trace Stack Read",       "Trace Stack Write",       "Trace Dma Read",        "Trace Dma Write",
    "Trace Time Count Event", "Trace Memory Access Stall", "Trace External Input", "Trace BEM Event",
    "Trace Discarded",        "Trace Interrupted",       "Trace Non Event",
};

const TraceColumn kTraceColumns[] = {
    {"Record", 75, false},  {"Instr event", 150, false}, {"PC", 75, false},         {"R addr", 75, false},
    {"R value", 75, false}, {"R event", 100, false},     {"W addr", 75, false},     {"W value", 75, false},
    {"W event", 100, false}, {"Time", 100, false},       {"Irq", 75, true},         {"Time event", 75, true},
    {"Trace event", 75, true}, {"Trigger", 75, false},   {"AI", 75, false},         {"BEM events", 75, true},
};

// Calls and returns by the instruction the opcode encodes: the rows are classified on the
// provider's worker, which must not call into the kernel beside the host's thread. An opcode
// no instruction encodes (the vector table's INT) has no class.
bool ClassifyTracedOpcode(uint8_t b0, uint8_t b1, int32_t& kind) {
  for (const Stm8Instruction& row : Stm8Instructions()) {
    if (!Stm8Encodes(row, b0, b1))
      continue;
    // Kind 0 is a call, 1 a return and 2 any other instruction; the first row that encodes the
    // bytes decides.
    switch (row.mnemonic) {
    case Stm8Mnemonic::CALL:
    case Stm8Mnemonic::CALLF:
    case Stm8Mnemonic::CALLR: kind = 0; break;
    case Stm8Mnemonic::IRET:
    case Stm8Mnemonic::RET:
    case Stm8Mnemonic::RETF: kind = 1; break;
    default: kind = 2; break;
    }
    return true;
  }
  return false;
}

}  // namespace

bool TdTraceDataProviderFragment::GetRow(uint64_t row, DkLocation& location, std::vector<std::string>* cells,
                                         bool* noLocation) const {
  if (row >= elements.size())
    return false;
  const TdTraceElement& element = *elements[row];
  if (noLocation)
    *noLocation = !element.IsInstruction();
  // For a row that is no instruction, location keeps whatever the caller had in it, so noLocation
  // has to be checked first.
  if (element.IsInstruction())
    location = DkLocation(MakeZoneFromKind(1, static_cast<uint64_t>(element.GetPc())),
                          static_cast<uint64_t>(element.GetPc()));
  if (cells)
    element.FillCells(*cells);
  return true;
}

TdTraceDataProvider::TdTraceDataProvider(TdDriver& driver) : DbuTraceDataProvider2(0), driver_(driver) {
  // Every mode starts on, and LoadSettings changes just those with a stored value.
  for (std::atomic<bool>& flag : displayModes_)
    flag = true;
}

TdTraceDataProvider::~TdTraceDataProvider() { Stop(); }

bool TdTraceDataProvider::IsAvailable() const { return driver_.IsTraceAvailable(); }

// Asks the driver each time, so switching a channel on makes the trace read as disabled although
// enabled_ stays set.
bool TdTraceDataProvider::IsEnabled() const { return enabled_ && driver_.IsTraceAvailable(); }

// Returns the resulting state, which is false when the trace was asked for but isn't available.
bool TdTraceDataProvider::SetEnabled(bool on) {
  enabled_ = on && driver_.IsTraceAvailable();
  return IsEnabled();
}

int32_t TdTraceDataProvider::GetColumns(std::vector<TraceColumn>& columns) const {
  columns.insert(columns.end(), std::begin(kTraceColumns), std::end(kTraceColumns));
  // Counts the whole list, including columns the caller had in it before.
  return static_cast<int32_t>(columns.size());
}

void TdTraceDataProvider::SendDisplayModes() {
  if (!IsEnabled())
    return;
  for (int k = 0; k < kDisplayModes; ++k)
    driver_.SetTraceDisplayMode(static_cast<uint32_t>(k + 1), displayModes_[k]);
}

void TdTraceDataProvider::StartRecording() {
  if (IsEnabled())
    driver_.EnableTrace(true);
}

void TdTraceDataProvider::StopRecording() {
  if (IsEnabled())
    driver_.EnableTrace(false);
}

void TdTraceDataProvider::FetchNewRecords() {
  if (!IsEnabled())
    return;
  auto buffer = std::make_unique<TdAnonymousTraceBuffer>();
  bool continues = true;
  {
    // Held for the whole fetch, so a reset can't clear the position halfway and then be
    // overwritten by the fetch's results.
    std::lock_guard<std::mutex> hold(positionLock_);
    driver_.FetchTraceLines(buffer->lines, lastRecord_, lastTime_, continues);
  }
  if (buffer->lines.empty())
    return;
  buffer->continues = continues ? 1 : 0;
  // Ownership leaves with the release; ProcessBuffer takes it up again.
  Queue(buffer.release(), SIZE_MAX, [] { return false; });
}

void TdTraceDataProvider::ResetPosition() {
  {
    std::lock_guard<std::mutex> hold(positionLock_);
    lastRecord_ = 0;
    lastTime_ = 0;
  }
  Queue(new ResetMarker, SIZE_MAX, [] { return false; });
}

void TdTraceDataProvider::ProcessBuffer(DbuAnonymousTraceBuffer* buffer) {
  // Takes ownership first, so every return below frees the buffer.
  std::unique_ptr<DbuAnonymousTraceBuffer> owned(buffer);
  if (dynamic_cast<ResetMarker*>(buffer)) {
    previousTime_ = 0;
    return;
  }
  auto* lines = dynamic_cast<TdAnonymousTraceBuffer*>(buffer);
  if (!lines)
    return;
  auto fragment = std::make_unique<TdTraceDataProviderFragment>();
  fragment->continuation = lines->continues;
  fragment->startCycles = previousTime_;
  fragment->elements.reserve(lines->lines.size());
  fragment->steps.reserve(lines->lines.size());
  for (const std::string& line : lines->lines) {
    auto element = std::make_shared<TdTraceElement>(line);
    // The time since the row before, which may lie in an earlier fragment: times 1000 and 1250
    // give 250. After a reset the first row's delta is counted from 0.
    const uint32_t delta = static_cast<uint32_t>(element->GetTime() - previousTime_);
    previousTime_ = element->GetTime();
    // Each line adds one step and one element, keeping the two lists parallel. A row without an
    // address gets 0 plus the kNoLocation flag, which sets it apart from an instruction at address
    // 0.
    if (element->IsInstruction())
      fragment->steps.push_back({static_cast<uint32_t>(element->GetPc()), delta});
    else
      fragment->steps.push_back({0, delta | DbuTraceStep::kNoLocation});
    fragment->elements.push_back(std::move(element));
  }
  FileFragment(fragment.release());
}

int16_t TdTraceDataProvider::GetRowFlowKind(int32_t, const DkLocation& location, int32_t& kind, bool&) {
  // The opcode is at most a prefix and a byte.
  uint8_t bytes[2] = {};
  if (driver_.ReadTargetMemory({0, 0, location.GetAddress()}, sizeof bytes, bytes) != 0)
    return -1;
  return ClassifyTracedOpcode(bytes[0], bytes[1], kind) ? 0 : -1;
}

// A row enters an interrupt where it fetches from the vector table: an instruction there
// without a class. The program's own code may sit in the table's range too.
bool TdTraceDataProvider::IsInterruptEntry(const DkLocation& location) {
  if (!driver_.IsVectorTableLocation(location.GetAddress()))
    return false;
  int32_t kind = 0;
  bool cacheable = true;
  // A nonzero answer means either that no instruction encodes the bytes or that they could not be
  // read; both count as an entry here.
  return GetRowFlowKind(0, location, kind, cacheable) != 0;
}

void TdTraceDataProvider::LoadSettings() {
  const IfPersistentStorage* storage = IfPersistentStorage::Open(kTraceStorage);
  if (!storage)
    return;
  for (int k = 0; k < kDisplayModes; ++k) {
    int64_t value = 0;
    // A key that isn't stored leaves its mode at the constructor's default, and any nonzero number
    // counts as on.
    if (storage->ReadNumber(kSettingsGroup, kDisplayModeKeys[k], value))
      displayModes_[k] = value != 0;
  }
}

void TdTraceDataProvider::SaveSettings() const {
  IfPersistentStorage* storage = IfPersistentStorage::Open(kTraceStorage);
  if (!storage)
    return;
  for (int k = 0; k < kDisplayModes; ++k)
    storage->WriteNumber(kSettingsGroup, kDisplayModeKeys[k], displayModes_[k] ? 1 : 0);
}
