// The stand-ins' loud ends: reaching a switched-off feature's work, or the data log, is a
// wiring fault.
#include "driver/sim/core/TdInterimAccessFeatures.h"

#include <stdexcept>

namespace {

[[noreturn]] void Missing(const char* what) {
  throw std::logic_error(std::string("simulator core: ") + what + " is not built yet");
}

}  // namespace

int16_t TdDisabledMemoryMap::CheckRead(TdState&, const TdLocation&, uint32_t) {
  Missing("the memory map's access check");
}

int16_t TdDisabledMemoryMap::CheckWrite(TdState&, const TdLocation&, uint32_t) {
  Missing("the memory map's access check");
}

void TdDisabledDataCoverage::MarkRead(const TdLocation&, uint32_t) { Missing("data coverage"); }

void TdDisabledDataCoverage::MarkWrite(const TdLocation&, uint32_t) { Missing("data coverage"); }

void TdMissingDataLog::AddRecord(const TdDataLogRecord&) { Missing("the data log keeper"); }

int TdMissingDataLog::AddSlot(const TdDataLogRequest&) { Missing("the data log keeper"); }

bool TdMissingDataLog::RemoveSlot(int) { Missing("the data log keeper"); }
