// The interrupt handler's surroundings: the device description's interrupt definitions, the
// defined interrupts kept in the "Interrupts" section of the debugger's "Debug" storage, and
// the switch and the names of the interrupt log's feed.
#include "driver/sim/driver/TduInterruptHandler.h"

#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/driver/TduDriverServices.h"
#include "platform/orvikcore/IfPersistentStorage.h"

namespace {

const char kStorage[] = "Debug";
const char kSection[] = "Interrupts";

// Leading blanks go; every run of blanks between words becomes exactly two.
std::string NormaliseBlanks(const std::string& text) {
  std::string out;
  bool inRun = false;
  for (char c : text) {
    if (c == ' ') {
      inRun = true;
      continue;
    }
    if (inRun && !out.empty())
      out += "  ";
    inRun = false;
    out += c;
  }
  if (inRun && !out.empty())
    out += "  ";
  return out;
}

// Every run of line ends becomes one.
std::string OneLineEndPerRun(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool lineEnd = c == '\n' || c == '\r';
    if (lineEnd && !out.empty() && out.back() == '\n')
      continue;
    out += lineEnd ? '\n' : c;
  }
  return out;
}

uint32_t High(uint64_t value) { return static_cast<uint32_t>(value >> 32); }
uint32_t Low(uint64_t value) { return static_cast<uint32_t>(value); }
uint64_t Join(uint32_t high, uint32_t low) { return uint64_t(high) << 32 | low; }

}  // namespace

void TduInterruptHandler::SetSettingsPersistence(bool on) { settingsPersistence_ = on; }

void TduInterruptHandler::ReadDefinitions() {
  uint32_t errors = 0;
  std::string text;
  for (uint32_t n = 0; driver_->GetInterruptDefinition(n, text); ++n) {
    const std::string normalised = NormaliseBlanks(text);
    const std::string error = factory_->CheckDefinition(normalised);
    if (!error.empty()) {
      ++errors;
      driver_->PostMessageText(OneLineEndPerRun(error));
    } else {
      definitions_.Add(TduInterruptType(normalised));
    }
    definitionsLoaded_ = true;
  }
  if (errors > 0)
    driver_->ReportWarning("Finished loading interrupt definitions. There were " + std::to_string(errors) +
                           " error(s), see the log window.");
}

int TduInterruptHandler::GetInterruptTypes(TduInterruptList& list) {
  if (!definitionsLoaded_ && driver_ && factory_)
    ReadDefinitions();
  for (size_t i = 0; i < definitions_.Count(); ++i)
    list.Add(TduInterruptType(definitions_.GetText(i)));
  return 0;
}

void TduInterruptHandler::GetAllInterrupts(std::vector<IdText>& list) {
  TduInterruptList definitions;
  GetInterruptTypes(definitions);
  if (feeder_)
    feeder_->NameDefinitions(definitions, list);
}

void TduInterruptHandler::SendInterruptLogs(bool on) {
  if (feeder_)
    feeder_->SetEnabled(on);
}

bool TduInterruptHandler::SaveSettings() {
  IfPersistentStorage* storage = settingsPersistence_ ? IfPersistentStorage::Open(kStorage) : nullptr;
  if (!storage)
    return false;
  storage->DeleteSection(kSection);
  storage->WriteNumber(kSection, "Enabled", enabled_ ? 1 : 0);
  if (defined_.empty())
    return false;
  for (size_t n = 0; n < defined_.size(); ++n) {
    const TduInterruptEntry& entry = defined_[n];
    const TduInterruptTiming& t = entry.timing;
    IfPerOStream stream;
    stream << High(t.firstActivation) << Low(t.firstActivation) << High(t.repeatInterval) << Low(t.repeatInterval)
           << t.infiniteHold << High(t.holdTime) << Low(t.holdTime) << t.probability << t.variance << t.enabled
           << (entry.source ? entry.source->GetDefinition() : std::string());
    storage->WriteStream(kSection, "Irq" + std::to_string(n), stream);
  }
  storage->WriteNumber(kSection, "Count", static_cast<int64_t>(defined_.size()));
  return true;
}

bool TduInterruptHandler::LoadSettings() {
  IfPersistentStorage* storage = settingsPersistence_ ? IfPersistentStorage::Open(kStorage) : nullptr;
  if (!storage)
    return false;
  int64_t value = 0;
  if (storage->ReadNumber(kSection, "Enabled", value))
    enabled_ = value != 0;
  int64_t count = 0;
  if (!storage->ReadNumber(kSection, "Count", count))
    return false;
  for (int64_t n = 0; n < count; ++n) {
    IfPerIStream stream;
    // Records are stored from 0 on without gaps: past the first missing one there are no
    // more, whatever a damaged "Count" claims (a huge one would keep the load looping).
    if (!storage->ReadStream(kSection, "Irq" + std::to_string(n), stream))
      break;
    TduInterruptTiming t;
    uint32_t firstHigh = 0, firstLow = 0, repeatHigh = 0, repeatLow = 0, holdHigh = 0, holdLow = 0;
    std::string definition;
    stream >> firstHigh >> firstLow >> repeatHigh >> repeatLow >> t.infiniteHold >> holdHigh >> holdLow >>
        t.probability >> t.variance >> t.enabled >> definition;
    // A record cut short holds no interrupt that could be trusted.
    if (stream.Failed())
      continue;
    t.firstActivation = Join(firstHigh, firstLow);
    t.repeatInterval = Join(repeatHigh, repeatLow);
    t.holdTime = Join(holdHigh, holdLow);
    const std::string error = factory_->CheckDefinition(definition);
    if (!error.empty()) {
      driver_->ReportWarning(error + "\n\nThe interrupt can not be added to the system.");
      continue;
    }
    AddInterrupt(factory_->Create(definition), t, false);
  }
  return true;
}
