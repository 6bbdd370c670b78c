// The profiling window made known to the IDE, and the progress its tool strip shows.
#include "driver/framework/DbuResources.h"
#include "driver/protocol/frontend/DbgListWindows.h"
#include "driver/ui/profiling/DbuPcSampling.h"
#include "driver/ui/profiling/DbuProfilingMfcWindow.h"
#include "driver/ui/profiling/DbuProfilingWindow.h"
#include "driver/ui/trace/DbuTraceDataProvider.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "driver/ui/trace/DbuViewFactory.h"

#include "platform/orvikcore/IfRunMode.h"

#include <limits>
#include <memory>
#include <optional>

namespace {

constexpr unsigned kTitle = 25784;
constexpr unsigned kWindowCommand = 37440;
constexpr int kPreferredPosition = 3;

class DbuProfilingFactory final : public IfListModelFactory {
public:
  std::string GetWindowName() override { return kProfilingWindowName; }
  std::wstring GetDisplayName() override { return LoadResourceStringW(kTitle); }
  IfListModel2* CreateModel() override {
    return new IfUniversalTreeWrapper<DbuProfilingWindowProvider>(new DbuProfilingWindowProvider);
  }
};

// Made once and kept to the library's end.
std::optional<DbuProfilingFactory>& Factory() {
  static std::optional<DbuProfilingFactory> factory;
  return factory;
}

// The IDE's window: the view with its tool strip.
std::unique_ptr<DbuViewFactory<DbuProfilingMfcWindow>>& ViewFactory() {
  static std::unique_ptr<DbuViewFactory<DbuProfilingMfcWindow>> factory;
  return factory;
}

int32_t Clamped(uint64_t value) {
  return static_cast<int32_t>(std::min<uint64_t>(value, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void RegisterProfilingWindow() {
  if (Factory()) return;
  Factory().emplace();
  if (IfUsingModeIsOW())
    ViewFactory() =
        std::make_unique<DbuViewFactory<DbuProfilingMfcWindow>>(&*Factory(), kWindowCommand, kPreferredPosition);
  else
    RegisterListWindow(&*Factory(), nullptr);
}

void GetProfilingProgress(int32_t& done, int32_t& total) {
  done = 0;
  total = 0;
  DbuProfilingManager* manager = DbuProfilingManager::IfExists();
  if (!manager) return;
  switch (manager->GetSource()) {
    case 1:
    case 2:
      if (const DbuTraceDataProvider2* trace = GetMainTraceProvider()) {
        uint64_t rowsDone = 0;
        uint64_t rows = 0;
        trace->GetProgress(rowsDone, rows);
        done = Clamped(rowsDone);
        total = Clamped(rows);
      }
      break;
    case 3: GetSamplingProgress(done, total); break;
    default: break;
  }
}
