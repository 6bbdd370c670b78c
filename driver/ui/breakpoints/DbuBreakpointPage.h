// What the hardware family's breakpoint pages share whichever way they edit: the refusal of
// a breakpoint that cannot be set, the size choice, the controls a page cannot offer, and
// the location picker and task dialog behind their buttons.
#pragma once

#include "platform/mfc/DialogTemplate.h"
#include "platform/win32/Win32Windows.h"

#include <cstdint>
#include <vector>

class BfUserBreakpointDescr;
class CDataExchange;
class CWnd;

namespace Dbu {

struct ConditionalSettings;

constexpr int kPickLocation = 11522;
constexpr int kAutoSize = 11590;
constexpr int kManualSize = 11591;
constexpr int kTask = 11530;

// The styles of the pages' controls.
constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kEdit = kShown | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kButton = kShown | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kFirstRadio = kShown | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = kShown | BS_AUTORADIOBUTTON;
constexpr DWORD kGroupBox = kShown | 0x7 | WS_GROUP;
constexpr DWORD kCheckBox = kShown | BS_AUTOCHECKBOX | WS_TABSTOP;

// A page's template of `width` x `height` dialog units: its location row (the label, the
// edit and "Edit&...") across the top, then the page's other controls.
DialogTemplate PageTemplate(const char* name, LONG width, LONG height, const char* label, int locationId,
                            std::vector<DialogTemplateControl> rest);
// The "Size" group below the location row: the automatic and manual modes and the size edit.
std::vector<DialogTemplateControl> SizeControls(int groupId, int sizeId);

// A page's size controls' values.
struct SizeChoice {
  // 0 automatic, 1 manual.
  int mode = 0;
  UINT manual = 1;
  // The location's own size; 0 when unknown.
  UINT automatic = 0;
};

// The choice of a breakpoint whose explicit size is `size` (0 for automatic), with the
// automatic size on the page's "A&uto" button when it is known.
SizeChoice LoadSize(CWnd& page, BfUserBreakpointDescr& descriptor, uint32_t size);
// The size edit is enabled in manual mode only, when the page shows the size controls.
void EnableSizeEdit(CWnd& page, int sizeId);

// The page's check box or radio button is checked.
bool IsChecked(CWnd& page, int id);

// Disables and hides what the page cannot offer: the size group (`sizeGroupId`, the two
// modes, `sizeId`) without `hasSize`, "&Task..." when the kernel has no tasks.
void HideUnoffered(CWnd& page, bool hasSize, int sizeGroupId, int sizeId);

// Says why the page's breakpoint cannot be set and fails the exchange, keeping the page.
[[noreturn]] void RefuseBreakpoint(CWnd& page, CDataExchange* exchange, BfUserBreakpointDescr& descriptor);

// Runs the location picker on the location edit's text; a picked location replaces it, and
// the edit's change handler takes it as typed.
void PickPageLocation(CWnd& page, int locationId);
// Looks the page's help topic up; false, the simulator family's pages' answer.
LRESULT LookUpPageHelp(const char* topic);
// Runs the task dialog on a task restriction; true when OK changed it.
bool EditTask(bool& taskSpecific, int32_t& task);
// The same for a page that keeps its task unsigned.
bool EditTask(bool& taskSpecific, uint32_t& task);
bool EditTask(ConditionalSettings& settings);

}  // namespace Dbu
