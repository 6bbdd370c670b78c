// The profiling settings: "Debug" / "DriverProfiling".
#include "driver/ui/profiling/DbuProfilingManagerImpl.h"

#include "driver/ui/profiling/DbuProfiling.h"
#include "platform/orvikcore/IfPersistentStorage.h"

namespace {

const char* const kProfilingSection = "DriverProfiling";

}  // namespace

void DbuProfilingManager::LoadProfilingSettings() {
  Impl& impl = *impl_;
  if (!impl.initialised || impl.settingsLoaded)
    return;
  impl.settingsLoaded = true;
  IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  if (!storage) {
    impl.source = impl.defaultSource;
    return;
  }
  int64_t value = 0;
  if (storage->ReadNumber(kProfilingSection, "Mode", value)) {
    const int32_t mode = value >= 1 && value <= 3 ? static_cast<int32_t>(value) : 0;
    impl.source = IsSourceSupported(mode) ? mode : impl.defaultSource;
  }
  IfPerIStream stream;
  if (storage->ReadStream(kProfilingSection, "Exclusions", stream)) {
    std::string names;
    stream >> names;
    impl.exclusions.clear();
    for (size_t start = 0; start < names.size();) {
      const size_t end = std::min(names.find(';', start), names.size());
      if (end > start)
        impl.exclusions.insert(names.substr(start, end - start));
      start = end + 1;
    }
  }
  if (storage->ReadNumber(kProfilingSection, "Enabled", value))
    SetProfilingEnabled(value != 0);
  if (storage->ReadNumber(kProfilingSection, "Graph", value))
    impl.graph = value != 0;
  if (storage->ReadNumber(kProfilingSection, "Symbiont", value)) {
    impl.symbiontEnabled = value != 0;
    if (impl.symbiont)
      impl.symbiont->Enable(impl.symbiontEnabled);
  }
}

void DbuProfilingManager::SaveProfilingSettings() {
  Impl& impl = *impl_;
  IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  if (!impl.settingsLoaded || !storage)
    return;
  std::string names;
  {
    std::lock_guard guard(ProfilingLock());
    std::vector<DbuProfiler*> live;
    CopyProfilerList(live);
    for (const DbuProfiler* profiler : live)
      if (profiler->excluded)
        names += (names.empty() ? "" : ";") + profiler->GetName();
  }
  storage->DeleteSection(kProfilingSection);
  storage->WriteNumber(kProfilingSection, "Enabled", impl.enabled ? 1 : 0);
  storage->WriteNumber(kProfilingSection, "Mode", impl.source);
  storage->WriteNumber(kProfilingSection, "Graph", impl.graph ? 1 : 0);
  const bool partnerOn = impl.symbiont ? impl.symbiont->IsEnabled() : impl.symbiontEnabled;
  storage->WriteNumber(kProfilingSection, "Symbiont", partnerOn ? 1 : 0);
  IfPerOStream stream;
  stream << names;
  storage->WriteStream(kProfilingSection, "Exclusions", stream);
}
