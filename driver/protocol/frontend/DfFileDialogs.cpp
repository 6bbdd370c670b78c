// File dialogs in both front ends.
#include "driver/protocol/frontend/DfFileDialogs.h"

#include "driver/protocol/frontend/DfEclipseFrontend.h"
#include "platform/orvikcore/IfFileDialog.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/Win32Types.h"

namespace {

bool RunIdeDialog(IfFileDialog& dialog, const std::string& title, GePath* result) {
  dialog.SetTitle(title);
  if (dialog.DoModal() != IDOK) return false;
  if (result) *result = GePath(dialog.GetPathName());
  return true;
}

// The path the front end chose, handed on only when it chose one.
bool TakeChosen(bool chosen, const std::wstring& path, GePath* result) {
  if (chosen && result) *result = GePath(path);
  return chosen;
}

}  // namespace

bool ShowFileOpenDialog(const std::string& title, DfFileDialog::OpenOperation operation, DfFileDialog::Flags flags,
                        const GePath& initial, const std::string& filter, GePath* result) {
  if (IfUsingModeIsOW()) {
    IfFileDialog dialog(true, "", initial.Narrow(), OFN_FILEMUSTEXIST, filter);
    return RunIdeDialog(dialog, title, result);
  }
  if (!IfUsingModeIsEclipse()) return false;
  return FrontendFileOpenDialog(title, operation, flags, initial, filter, result);
}

bool ShowFileSaveDialog(const std::string& title, const GePath& file, const std::string& defaultExtension,
                        const GePath& directory, const std::string& filter, GePath* result) {
  if (IfUsingModeIsOW()) {
    GePath proposed = directory.Join(file.LastComponent());
    IfFileDialog dialog(false, defaultExtension, proposed.Narrow(),
                        OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN, filter);
    return RunIdeDialog(dialog, title, result);
  }
  if (!IfUsingModeIsEclipse()) return false;
  return FrontendFileSaveDialog(title, file, defaultExtension, directory, filter, result);
}

bool FrontendFileOpenDialog(const std::string& title, DfFileDialog::OpenOperation operation, DfFileDialog::Flags flags,
                            const GePath& initial, const std::string& filter, GePath* result) {
  DfEclipseFrontend* frontend = EclipseFrontend();
  std::wstring chosen;
  return frontend &&
         TakeChosen(frontend->FileOpenDialog(title, operation, flags, initial.Wide(), filter, &chosen), chosen, result);
}

bool FrontendFileSaveDialog(const std::string& title, const GePath& file, const std::string& defaultExtension,
                            const GePath& directory, const std::string& filter, GePath* result) {
  DfEclipseFrontend* frontend = EclipseFrontend();
  std::wstring chosen;
  return frontend && TakeChosen(frontend->FileSaveDialog(title, file.Wide(), defaultExtension, directory.Wide(), filter,
                                                         &chosen),
                                chosen, result);
}
