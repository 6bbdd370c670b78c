// The stand-in's screen: its monitors and the system metrics drawn from them.
#include "platform/win32/Win32Windows.h"

#include <algorithm>
#include <mutex>

namespace {

// Works out the system metrics from a list of monitor rectangles, the first being the primary.
// SetMonitors replaces the list and GetSystemMetrics reads it under the same mutex, so one call
// sees one consistent layout. The wheel's line count is a separate value, read through
// SystemParametersInfo.
constexpr int kScrollArrow = 17;
constexpr RECT kPrimary = {0, 0, 1920, 1080};

std::mutex& ScreenLock() {
  static std::mutex lock;
  return lock;
}

std::vector<RECT>& Monitors() {
  static auto* monitors = new std::vector<RECT>{kPrimary};
  return *monitors;
}

// The caller holds the lock. A second monitor {-1280, 0, 0, 1024} beside the default one gives
// {-1280, 0, 1920, 1080}, so the virtual screen is 3200 wide and starts at -1280.
RECT VirtualScreen() {
  RECT all = Monitors().front();
  for (const RECT& monitor : Monitors()) {
    all.left = std::min(all.left, monitor.left);
    all.top = std::min(all.top, monitor.top);
    all.right = std::max(all.right, monitor.right);
    all.bottom = std::max(all.bottom, monitor.bottom);
  }
  return all;
}

}  // namespace

int GetSystemMetrics(int index) {
  std::lock_guard<std::mutex> guard(ScreenLock());
  const RECT primary = Monitors().front();
  const RECT all = VirtualScreen();
  switch (index) {
    case SM_CXVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVSCROLL: return kScrollArrow;
    case SM_CXSCREEN: return primary.right - primary.left;
    case SM_CYSCREEN: return primary.bottom - primary.top;
    case SM_XVIRTUALSCREEN: return all.left;
    case SM_YVIRTUALSCREEN: return all.top;
    case SM_CXVIRTUALSCREEN: return all.right - all.left;
    case SM_CYVIRTUALSCREEN: return all.bottom - all.top;
    case SM_CMONITORS: return static_cast<int>(Monitors().size());
    default: return 0;
  }
}

namespace platform::win32 {

void SetMonitors(const std::vector<RECT>& monitors) {
  std::lock_guard<std::mutex> guard(ScreenLock());
  // The list must never be empty, because the metrics read its front element unchecked.
  Monitors() = monitors.empty() ? std::vector<RECT>{kPrimary} : monitors;
}

}  // namespace platform::win32

namespace {
UINT wheelLines = 3;
}  // namespace

namespace platform::win32 {
void SetWheelScrollLines(UINT lines) { wheelLines = lines; }
}  // namespace platform::win32

BOOL SystemParametersInfo(UINT action, UINT, void* value, UINT) {
  // Any other action, or a null value, returns FALSE with nothing written.
  if (action != SPI_GETWHEELSCROLLLINES || !value)
    return FALSE;
  *static_cast<UINT*>(value) = wheelLines;
  return TRUE;
}
