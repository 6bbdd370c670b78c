// The memory map's settings in the "MemoryMap" section of the debugger's storage: the
// switches as numbers and each manual range as a stream of nine words.
#include "driver/sim/driver/TduMemoryMap.h"

#include "platform/orvikcore/IfPersistentStorage.h"

namespace {

const char kMemoryMapSection[] = "MemoryMap";

}  // namespace

bool TduMemoryMapSim::SaveSettings(IfPersistentStorage* storage) const {
  if (!storage)
    return false;
  storage->DeleteSection(kMemoryMapSection);
  storage->WriteNumber(kMemoryMapSection, "Enabled", useManualRanges_);
  storage->WriteNumber(kMemoryMapSection, "Base", autoSource_);
  storage->WriteNumber(kMemoryMapSection, "UseAuto", useAutoRanges_);
  storage->WriteNumber(kMemoryMapSection, "TypeViolation", checkTypeViolation_);
  storage->WriteNumber(kMemoryMapSection, "UnspecRange", checkUnspecified_);
  storage->WriteNumber(kMemoryMapSection, "ActionState", action_);
  if (manualRanges_.empty())
    return false;
  for (size_t i = 0; i < manualRanges_.size(); ++i) {
    const TduMemoryRange& r = manualRanges_[i];
    IfPerOStream stream;
    // Addresses keep their low 32 bits only.
    stream << r.zone << static_cast<uint32_t>(r.start) << static_cast<uint32_t>(r.end) << r.accessType
           << r.sequentialReadCost << r.sequentialWriteCost << r.nonSequentialReadCost << r.nonSequentialWriteCost
           << r.busWidth;
    storage->WriteStream(kMemoryMapSection, "Map" + std::to_string(i), stream);
  }
  storage->WriteNumber(kMemoryMapSection, "Count", static_cast<int64_t>(manualRanges_.size()));
  return true;
}

bool TduMemoryMapSim::LoadSettings(IfPersistentStorage* storage) {
  if (!storage)
    return false;
  int64_t value = 0;
  auto flag = [&](const char* key, uint8_t& field) {
    if (storage->ReadNumber(kMemoryMapSection, key, value))
      field = value != 0;
  };
  auto number = [&](const char* key, uint32_t& field) {
    if (storage->ReadNumber(kMemoryMapSection, key, value))
      field = static_cast<uint32_t>(value);
  };
  flag("Enabled", useManualRanges_);
  number("Base", autoSource_);
  flag("UseAuto", useAutoRanges_);
  flag("TypeViolation", checkTypeViolation_);
  flag("UnspecRange", checkUnspecified_);
  number("ActionState", action_);
  int64_t count = 0;
  if (!storage->ReadNumber(kMemoryMapSection, "Count", count))
    return false;
  for (int64_t i = 0; i < count; ++i) {
    IfPerIStream stream;
    if (!storage->ReadStream(kMemoryMapSection, "Map" + std::to_string(i), stream))
      break;
    TduMemoryRange r;
    uint32_t start = 0, end = 0;
    stream >> r.zone >> start >> end >> r.accessType >> r.sequentialReadCost >> r.sequentialWriteCost >>
        r.nonSequentialReadCost >> r.nonSequentialWriteCost >> r.busWidth;
    r.start = start;
    r.end = end;
    manualRanges_.push_back(r);
  }
  return true;
}
