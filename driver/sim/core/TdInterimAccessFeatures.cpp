// The stand-ins' loud ends: reaching a switched-off feature's work, or the data log, is a
// wiring fault.
#include "driver/sim/core/TdInterimAccessFeatures.h"

#include <stdexcept>

namespace {

[[noreturn]] void Stop(const char* what, const char* state) {
  throw std::logic_error(std::string("simulator core: ") + what + state);
}

// The core asks a switched-off feature whether it is on before it hands it any work.
[[noreturn]] void SwitchedOff(const char* what) { Stop(what, " is switched off"); }

[[noreturn]] void Missing(const char* what) { Stop(what, " is not built yet"); }

}  // namespace

int16_t TdDisabledMemoryMap::CheckRead(TdState&, const TdLocation&, uint32_t) {
  SwitchedOff("the memory map's access check");
}

int16_t TdDisabledMemoryMap::CheckWrite(TdState&, const TdLocation&, uint32_t) {
  SwitchedOff("the memory map's access check");
}

void TdDisabledDataCoverage::MarkRead(const TdLocation&, uint32_t) { SwitchedOff("data coverage"); }

void TdDisabledDataCoverage::MarkWrite(const TdLocation&, uint32_t) { SwitchedOff("data coverage"); }

void TdMissingDataLog::AddRecord(const TdDataLogRecord&) { Missing("the data log keeper"); }

int TdMissingDataLog::AddSlot(const TdDataLogRequest&) { Missing("the data log keeper"); }

bool TdMissingDataLog::RemoveSlot(int) { Missing("the data log keeper"); }
