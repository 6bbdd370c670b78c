// The breakpoint pages' refusal box, size choice, and their ways to the location picker
// and the task dialog.
#include "driver/ui/breakpoints/DbuBreakpointPage.h"

#include "driver/framework/DkTasks.h"
#include "driver/framework/MessageFormat.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"
#include "driver/ui/breakpoints/DbuTaskSpecificDlg.h"
#include "driver/ui/breakpoints/DbuUlePicker.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/orvikcore/IfHelpLauncher.h"
#include "platform/win32/Win32MessageBox.h"

#include <string>
#include <vector>

namespace Dbu {

namespace {

constexpr unsigned kCannotSet = 25611;
constexpr unsigned kInvalidCaption = 25612;
constexpr unsigned kAutoCaption = 25613;

}  // namespace

void RefuseBreakpoint(CWnd& page, CDataExchange* exchange, BfUserBreakpointDescr& descriptor) {
  const std::string text = (MessageFormat(kCannotSet) % descriptor.GetText()).Str();
  MessageBeep(0xFFFFFFFF);
  MessageBoxA(page.m_hWnd, text.c_str(), MessageFormat(kInvalidCaption).Str().c_str(), MB_ICONINFORMATION);
  exchange->Fail();
}

DialogTemplate PageTemplate(const char* name, LONG width, LONG height, const char* label, int locationId,
                            std::vector<DialogTemplateControl> rest) {
  using platform::mfc::DialogUnits;
  DialogTemplate page{
      name,
      platform::mfc::DialogUnitsAcross(width),
      platform::mfc::DialogUnitsDown(height),
      {
          {-1, "Static", kShown, label, DialogUnits(7, 7, 50, 8)},
          {locationId, "Edit", kEdit, "", DialogUnits(7, 17, width - 70, 13)},
          {kPickLocation, "Button", kButton, "Edit&...", DialogUnits(width - 57, 16, 50, 14)},
      },
  };
  page.controls.insert(page.controls.end(), rest.begin(), rest.end());
  return page;
}

std::vector<DialogTemplateControl> SizeControls(int groupId, int sizeId) {
  using platform::mfc::DialogUnits;
  return {
      {groupId, "Button", kGroupBox, "Size", DialogUnits(7, 35, 286, 28)},
      {kAutoSize, "Button", kFirstRadio, "A&uto", DialogUnits(13, 46, 70, 10)},
      {kManualSize, "Button", kRadio, "&Manual", DialogUnits(90, 46, 50, 10)},
      {sizeId, "Edit", kEdit | WS_GROUP, "", DialogUnits(143, 45, 40, 13)},
  };
}

SizeChoice LoadSize(CWnd& page, BfUserBreakpointDescr& descriptor, uint32_t size) {
  SizeChoice choice;
  const DkUle ule = descriptor.GetUle();
  choice.automatic = ule.GetHandle() ? static_cast<UINT>(ule.GetSize()) : 0;
  choice.mode = size != 0 ? 1 : 0;
  choice.manual = size != 0 ? size : choice.automatic;
  if (choice.automatic != 0)
    if (CWnd* autoButton = page.GetDlgItem(kAutoSize))
      autoButton->SetWindowText((MessageFormat(kAutoCaption) % choice.automatic).Str());
  return choice;
}

void EnableSizeEdit(CWnd& page, int sizeId) {
  CWnd* manual = page.GetDlgItem(kManualSize);
  if (CWnd* size = page.GetDlgItem(sizeId); size && manual && (manual->GetStyle() & WS_VISIBLE))
    size->EnableWindow(IsChecked(page, kManualSize));
}

bool IsChecked(CWnd& page, int id) {
  CWnd* control = page.GetDlgItem(id);
  return control && control->SendMessage(BM_GETCHECK) == BST_CHECKED;
}

void HideUnoffered(CWnd& page, bool hasSize, int sizeGroupId, int sizeId) {
  auto hide = [&page](int id) {
    CWnd* control = page.GetDlgItem(id);
    if (!control)
      return;
    control->EnableWindow(FALSE);
    control->ModifyStyle(WS_VISIBLE, 0);
  };
  if (!hasSize)
    for (int id : {sizeGroupId, kAutoSize, kManualSize, sizeId})
      hide(id);
  std::vector<int32_t> tasks;
  if (DkGetTaskList(tasks) != 0 || tasks.empty())
    hide(kTask);
}

void PickPageLocation(CWnd& page, int locationId) {
  CWnd* edit = page.GetDlgItem(locationId);
  std::string location = edit->GetWindowText();
  if (PickLocation(location))
    edit->SetWindowText(location);
}

LRESULT LookUpPageHelp(const char* topic) {
  IfHelpLauncher::Instance().ContextHelpLookup(topic);
  return FALSE;
}

bool EditTask(bool& taskSpecific, int32_t& task) {
  CDbuTaskSpecificDlg dialog;
  dialog.Preset(taskSpecific, task);
  if (dialog.DoModal() != IDOK)
    return false;
  const bool specific = dialog.taskSpecific != 0;
  const bool changed = specific != taskSpecific || (taskSpecific && dialog.task != task);
  taskSpecific = specific;
  task = dialog.task;
  return changed;
}

bool EditTask(bool& taskSpecific, uint32_t& task) {
  auto signedTask = static_cast<int32_t>(task);
  const bool changed = EditTask(taskSpecific, signedTask);
  task = static_cast<uint32_t>(signedTask);
  return changed;
}

bool EditTask(ConditionalSettings& settings) { return EditTask(settings.taskSpecific, settings.task); }

}  // namespace Dbu
