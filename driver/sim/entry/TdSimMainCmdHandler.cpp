// The simulator's main menu part and the library's GUI part around it.
#include "driver/sim/entry/TdSimMainCmdHandler.h"

#include "driver/framework/DbuResources.h"
#include "driver/ui/loadtime/DbuBreakpointWindows.h"
#include "driver/ui/profiling/DbuProfilingWindow.h"
#include "platform/win32/Win32Menu.h"

namespace {

// Builds the "Simulator" menu from a table and ties its life to one handler object. StartGuiModule
// creates the handler, whose constructor builds the menu and shows it at once, and then registers
// the breakpoint and profiling windows. ShutDownGuiModule destroys the handler and its menu part
// with it.
struct MenuItem {
  UINT command;  // 0 for a separator
  const char* text;
};

// Rows appear in the menu in this order. The ampersand marks the access key, so "F&unction Trace"
// answers to U.
const MenuItem kSimulatorMenu[] = {
    {54561, "Int&errupt Setup..."},
    {54560, "&Forced Interrupt"},
    {54559, "I&nterrupt Status"},
    {37437, "Interrupt &Log"},
    {37438, "Interrupt Log &Summary"},
    {37435, "&Data Log"},
    {37436, "Data Log Sum&mary"},
    {0, nullptr},
    {54562, "&Memory Access Setup..."},
    {0, nullptr},
    {37407, "&Trace"},
    {37416, "F&unction Trace"},
    {0, nullptr},
    {37440, "Function &Profiler"},
    {0, nullptr},
    {37444, "T&imeline"},
    {0, nullptr},
    {37451, "&Breakpoint Usage"},
};

// Menu resource 4001: one popup, "&Simulator".
HMENU BuildSimulatorMenu() {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  for (const MenuItem& item : kSimulatorMenu) {
    if (item.command == 0)
      AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuA(popup, MF_STRING, item.command, item.text);
  }
  // Once appended, the popup belongs to the bar and is destroyed along with it.
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<uintptr_t>(popup), "&Simulator");
  return bar;
}

std::unique_ptr<TdSimMainCmdHandler>& Handler() {
  static std::unique_ptr<TdSimMainCmdHandler> handler;
  return handler;
}

}  // namespace

TdSimMainCmdHandler::TdSimMainCmdHandler() : menuPart_(std::make_unique<IfMenuPart>("IP_MAIN", BuildSimulatorMenu())) {
  menuPart_->Show();
}

TdSimMainCmdHandler::~TdSimMainCmdHandler() = default;

void TdSimMainCmdHandler::Notify(uint8_t code) {
  // Nothing clears the flag again; it stays set until the handler is destroyed.
  if (code == kDkEventSessionStarted)
    loaded_ = true;
}

HINSTANCE TdSimMainCmdHandler::ResourceInstance() const { return GetResourceInstance(); }

int StartGuiModule() {
  Handler() = std::make_unique<TdSimMainCmdHandler>();
  RegisterBreakpointWindows();
  RegisterProfilingWindow();
  return 1;
}

int ShutDownGuiModule() {
  Handler().reset();
  return 1;
}
