// The cycle timeline's view.
#include "driver/ui/timeline/window/DbuTimelineGraphWindow.h"

#include "driver/ui/timeline/axis/TimeAxisStandard.h"

namespace {

// The axis opens at 100 us a tick, or 10k cycles when it counts cycles.
constexpr int32_t kStartLevel = 12;

CWnd* MakeView() { return new DbuTimelineGraphWindow(); }

}  // namespace

const CRuntimeClass DbuTimelineGraphWindow::kRuntimeClass{"DbuTimelineGraphWindow", &MakeView};

DbuTimelineGraphWindow::DbuTimelineGraphWindow() : DbuGraphWindow(false) {
  SetTimeAxis(new TimeAxisStandard(this, kStartLevel));
}

// The window goes while the view is whole: its last messages reach this class.
DbuTimelineGraphWindow::~DbuTimelineGraphWindow() { DestroyWindow(); }

void DbuTimelineGraphWindow::OnInitialUpdate() {
  CView::OnInitialUpdate();
  OnFontChanged();
  InitView();
}
