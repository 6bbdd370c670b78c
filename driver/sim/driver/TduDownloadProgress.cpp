// The download progress bar over the front end's progress bar.
#include "driver/sim/driver/TduDownloadProgress.h"

#include "driver/framework/DbuResources.h"
#include "driver/protocol/frontend/DfProgressBar.h"

#include <memory>

namespace {

struct Progress {
  std::unique_ptr<DfProgressBar> bar;
  int64_t percent = 0;
};

Progress& Current() {
  static Progress progress;
  return progress;
}

void Show(int64_t percent) {
  Progress& progress = Current();
  progress.percent = percent;
  progress.bar->Set(percent, false);
}

}  // namespace

void ProgressOpen(const std::string& title, unsigned messageId) {
  // A second open replaces the bar; the front end closes the one it replaced.
  Current().bar = std::make_unique<DfProgressBar>(title, LoadResourceString(messageId), 0, 100, 0, 1, false, false);
  Current().percent = 0;
}

void ProgressSet(int64_t done, int64_t total) {
  if (!Current().bar)
    return;
  // An application too small to estimate still downloads; its bar stays at 0 until the end.
  Show(total == 0 ? 0 : done * 100 / total);
}

void ProgressClose() {
  if (!Current().bar)
    return;
  Show(100);
  Current().bar.reset();
}

bool ProgressShown() { return Current().bar != nullptr; }
int64_t ProgressPercent() { return Current().percent; }
