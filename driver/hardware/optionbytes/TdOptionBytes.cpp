// The option bytes dialog: template 1000 with the list 1001, OK and Cancel.
#include "driver/hardware/optionbytes/TdOptionBytes.h"

#include "driver/framework/DbuResources.h"
#include "platform/orvikcore/IfHelpLauncher.h"
#include "platform/orvikcore/IfMessageBox.h"
#include "platform/win32/Win32Resources.h"

namespace TdOptionBytes {

namespace {

constexpr unsigned kOptionHeading = 5001;
constexpr unsigned kValueHeading = 5002;
constexpr unsigned kProtectionOnText = 5004;
constexpr unsigned kProtectionOffText = 5005;
constexpr DWORD kGridLinesAndFullRow = 0x21;
constexpr char kProtectionOption[] = "ROP";
constexpr char kOff[] = "OFF";

const Win32StringResource kOptionBytesStrings[] = {
    {5001, "Option"},
    {5002, "Value"},
    {5003, "Edit integer value"},
    {5004, "Read-out protection goes on: after the next reset the target's memory can no longer be read. Write the "
           "option bytes?"},
    {5005, "Read-out protection goes off: this erases the target's flash and EEPROM. Write the option bytes?"},
    {5006, "\"%1%\" is not taken: an integer option takes a number from 0 to 255, in decimal or with 0x."},
};
const platform::win32::StringTableRegistration optionBytesStrings(kOptionBytesStrings,
                                                                  static_cast<int>(std::size(kOptionBytesStrings)));

std::vector<std::string> ValuesOf(const Values& values, const std::string& name) {
  std::vector<std::string> found;
  for (auto [entry, last] = values.equal_range(name); entry != last; ++entry)
    found.push_back(entry->second);
  return found;
}

}  // namespace

Dialog::Dialog() : CDialog("1000") {}

void Dialog::SetPossibleValues(const std::vector<std::string>& lines) { AddOptionLines(lines, list_.PossibleValues()); }

void Dialog::SetCurrentValues(const std::vector<std::string>& lines) {
  AddOptionLines(lines, list_.CurrentValues());
  AddOptionLines(lines, shown_);
}

void Dialog::GetSettings(std::vector<std::string>& settings) const {
  for (const auto& [name, value] : list_.CurrentValues())
    settings.push_back(name + " " + value);
}

BOOL Dialog::OnInitDialog() {
  BindList(kList, list_);
  list_.InsertColumn(0, LoadResourceString(kOptionHeading), -1, LVCFMT_LEFT);
  list_.InsertColumn(1, LoadResourceString(kValueHeading), -1, LVCFMT_LEFT);
  list_.ShowValues();
  list_.SetExtendedStyle(kGridLinesAndFullRow);
  return CDialog::OnInitDialog();
}

// Protection on makes the memory unreadable from the next reset; taking it off erases the
// chip: neither goes out without a Yes.
void Dialog::OnOK() {
  const std::vector<std::string> now = ValuesOf(list_.CurrentValues(), kProtectionOption);
  if (now != ValuesOf(shown_, kProtectionOption)) {
    const bool off = !now.empty() && now.front() == kOff;
    const std::string question = LoadResourceString(off ? kProtectionOffText : kProtectionOnText);
    if (IfMessageBox(question.c_str(), "Option Bytes", MB_YESNO | MB_ICONWARNING, nullptr) != IDYES)
      return;
  }
  CDialog::OnOK();
}

bool Dialog::OnHelpInfo() {
  IfHelpLauncher::Instance().ContextHelpLookup("HelpTag_Dbg_Dlg_OptionBytes");
  return true;
}

}  // namespace TdOptionBytes
