// The profiling window made known to the IDE, and the progress its tool strip shows.
#include "driver/framework/DbuResources.h"
#include "driver/protocol/frontend/DbgListWindows.h"
#include "driver/ui/profiling/DbuPcSampling.h"
#include "driver/ui/profiling/DbuProfilingMfcWindow.h"
#include "driver/ui/profiling/DbuProfilingWindow.h"
#include "driver/ui/trace/DbuTraceDataProvider.h"
#include "driver/ui/trace/DbuTraceSetup.h"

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

// The IDE's window: the view with its tool strip, in the main frame.
class DbuProfilingViewFactory final : public IfListWindowFactory2 {
public:
  explicit DbuProfilingViewFactory(IfListModelFactory* models)
      : IfListWindowFactory2(models, {}),
        models_(models),
        command_(kProfilingWindowName, kWindowCommand, "", GetResourceInstance(), kPreferredPosition) {}
  IfListWindow2* MakeWindow() const override {
    auto view = std::make_unique<DbuProfilingMfcWindow>(models_->GetWindowName(), models_->CreateModel(),
                                                        models_->GetDisplayName());
    if (!view->CreateView(AfxGetMainWnd(), {0, 0, 0, 0}))
      return nullptr;
    view->OnInitialUpdate();
    return view.release();
  }

private:
  IfListModelFactory* models_;
  IfListWinFactorySpec command_;
};

// Made once and kept to the library's end.
std::optional<DbuProfilingFactory>& Factory() {
  static std::optional<DbuProfilingFactory> factory;
  return factory;
}

std::unique_ptr<DbuProfilingViewFactory>& ViewFactory() {
  static std::unique_ptr<DbuProfilingViewFactory> factory;
  return factory;
}

int32_t Clamped(uint64_t value) {
  return static_cast<int32_t>(std::min<uint64_t>(value, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void RegisterProfilingWindow() {
  if (Factory())
    return;
  Factory().emplace();
  if (IfUsingModeIsOW())
    ViewFactory() = std::make_unique<DbuProfilingViewFactory>(&*Factory());
  else
    RegisterListWindow(&*Factory(), nullptr);
}

void GetProfilingProgress(int32_t& done, int32_t& total) {
  done = 0;
  total = 0;
  DbuProfilingManager* manager = DbuProfilingManager::IfExists();
  if (!manager)
    return;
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
    case 3:
      GetSamplingProgress(done, total);
      break;
    default:
      break;
  }
}
