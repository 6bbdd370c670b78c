// The range editor's exchange and its checks.
#include "driver/sim/driver/DbuMemoryRangeSettingsDlg.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/DkLocation.h"
#include "platform/orvikcore/IfHelpLauncher.h"
#include "platform/win32/Win32MessageBox.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>

namespace {

// The largest 32-bit address, held in 64 bits so that a larger number typed by the user can still
// be compared with it.
constexpr uint64_t kHighestAddress = 0xFFFFFFFF;
// Also the upper limit named in ReadCost's message; change both together.
constexpr uint32_t kHighestCost = 2147483647;

std::string RangeHex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%" PRIX64, value);
  return text;
}

// Used for a number beyond 32 bits and for a range that leaves its zone. The text with two full
// 64-bit values takes 75 characters including the terminating zero, so it fits.
std::string OutsideZoneText(uint64_t first, uint64_t last) {
  char text[96];
  std::snprintf(text, sizeof text, "Address is outside zone boundaries (0x%" PRIX64 "-0x%" PRIX64 ")", first, last);
  return text;
}

// Both ends belong to the range: for 0x100-0x1FF, 0x1FF is inside and 0x200 is not.
bool Inside(const TduMemoryRange& range, uint64_t address) { return range.start <= address && address <= range.end; }

}  // namespace

void ShowExclamationMessage(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), GetMessageCaption().c_str(), MB_OK | MB_ICONEXCLAMATION);
}

DbuMemoryRangeSettingsDlg::DbuMemoryRangeSettingsDlg(int variant, const TduMemoryRange& range,
                                                     std::string templateName, std::vector<std::string> zoneNames)
    : CDialog(std::move(templateName)), variant_(variant), range_(range), zoneNames_(std::move(zoneNames)) {}

BOOL DbuMemoryRangeSettingsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(kZone, range_.zoneName);
  SetDlgItemText(kStart, RangeHex(range_.start));
  SetDlgItemText(kEnd, RangeHex(range_.end));
  // The access type is the button's distance from kReadWrite, and SaveValues subtracts the same
  // way. The limit of 2 keeps an unknown type from addressing a control outside the group.
  CheckRadioButton(kReadWrite, kWriteOnly, kReadWrite + static_cast<int>(std::min<uint32_t>(range_.accessType, 2)));
  if (variant_ == 1) {
    SetDlgItemText(kReadCost, std::to_string(range_.sequentialReadCost));
    SetDlgItemText(kWriteCost, std::to_string(range_.sequentialWriteCost));
  }
  if (variant_ == 2) {
    const int bus[] = {kBus8, kBus16, kBus32};
    for (int button : bus) CheckDlgButton(button, 0);
    // A width code of 3 or more leaves all three buttons unchecked and must not be used as an
    // index.
    if (range_.busWidth < 3) CheckDlgButton(bus[range_.busWidth], 1);
    SetDlgItemText(kSequentialRead, std::to_string(range_.sequentialReadCost));
    SetDlgItemText(kSequentialWrite, std::to_string(range_.sequentialWriteCost));
    SetDlgItemText(kNonSequentialRead, std::to_string(range_.nonSequentialReadCost));
    SetDlgItemText(kNonSequentialWrite, std::to_string(range_.nonSequentialWriteCost));
  }
  return TRUE;
}

// Text that is no hexadecimal number fails quietly; a number beyond 32 bits is told.
bool DbuMemoryRangeSettingsDlg::ReadAddress(int control, uint64_t& value) {
  std::string text = GetDlgItemText(control);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  unsigned long long read = 0;
  if (std::sscanf(text.c_str(), "%llx", &read) != 1) {
    GotoDlgCtrl(control);
    return false;
  }
  if (read > kHighestAddress) {
    ShowExclamationMessage(OutsideZoneText(0, kHighestAddress));
    GotoDlgCtrl(control);
    return false;
  }
  value = read;
  return true;
}

// Accepts one whole number and nothing after it but blanks. The %c catches any further character:
// "12 " converts one item and passes, while "12x" or "1.5" converts two and is refused, as is an
// empty field. `value` is written only on success.
bool DbuMemoryRangeSettingsDlg::ReadCost(int control, uint32_t& value) {
  const std::string text = GetDlgItemText(control);
  long long read = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), " %lld %c", &read, &rest) != 1 || read < 1 || read > kHighestCost) {
    ShowExclamationMessage("Enter an integer between 1 and 2147483647.");
    GotoDlgCtrl(control);
    return false;
  }
  value = static_cast<uint32_t>(read);
  return true;
}

// Collects all fields in a copy and stores it in range_ only when every one could be read, so a
// failed attempt changes nothing. Reading stops at the first bad field, which gets the focus, so
// the user sees one message at a time.
bool DbuMemoryRangeSettingsDlg::SaveValues() {
  TduMemoryRange edited = range_;
  edited.zoneName = GetDlgItemText(kZone);
  if (!ReadAddress(kStart, edited.start) || !ReadAddress(kEnd, edited.end))
    return false;
  const int access = GetCheckedRadioButton(kReadWrite, kWriteOnly);
  // No checked button gives 0, which counts as read and write.
  edited.accessType = access ? static_cast<uint32_t>(access - kReadWrite) : TduReadWrite;
  if (variant_ == 1 &&
      (!ReadCost(kReadCost, edited.sequentialReadCost) || !ReadCost(kWriteCost, edited.sequentialWriteCost)))
    return false;
  if (variant_ == 2) {
    // The reverse of the table in OnInitDialog; 3 means that no width is checked.
    const int bus = IsDlgButtonChecked(kBus8) ? 0 : IsDlgButtonChecked(kBus16) ? 1 : IsDlgButtonChecked(kBus32) ? 2 : 3;
    edited.busWidth = static_cast<uint32_t>(bus);
    if (!ReadCost(kSequentialRead, edited.sequentialReadCost) ||
        !ReadCost(kSequentialWrite, edited.sequentialWriteCost) ||
        !ReadCost(kNonSequentialRead, edited.nonSequentialReadCost) ||
        !ReadCost(kNonSequentialWrite, edited.nonSequentialWriteCost))
      return false;
  }
  // Equal ends are allowed and make a range of one address.
  if (edited.end < edited.start) {
    ShowExclamationMessage("Invalid address range!");
    GotoDlgCtrl(kStart);
    return false;
  }
  range_ = edited;
  return true;
}

// Only the ends are tested against other ranges: a range that encloses another passes here
// and is refused when the memory map applies the ranges.
std::string DbuMemoryRangeSettingsDlg::Validate() const {
  // Zones are compared by name, because the zone number does not follow an edited name. Next to
  // 0x100-0x1FF in the same zone, a range from 0x1FF is refused and one from 0x200 passes; in
  // another zone both pass.
  for (const TduMemoryRange& other : otherRanges)
    if (other.zoneName == range_.zoneName && (Inside(other, range_.start) || Inside(other, range_.end)))
      return "Start address and/or end address overlaps another range!";
  int zone = 0;
  if (!FindZoneByName(range_.zoneName, zone))
    return "Not a valid zone!";
  // The limits are the zone's own and can be narrower than the 32 bits that ReadAddress allows.
  const DkZone bounds(zone);
  if (range_.start < bounds.GetMinAddress() || range_.end > bounds.GetMaxAddress())
    return OutsideZoneText(bounds.GetMinAddress(), bounds.GetMaxAddress());
  // An empty text means the range is accepted; OnOK shows any other text as the reason for
  // refusal.
  return {};
}

// The access type and bus width buttons are radio groups: one click checks one of them.
bool DbuMemoryRangeSettingsDlg::OnHelpInfo() {
  IfHelpLauncher::Instance().ContextHelpLookup("HelpTag_Dbu_EditMemoryAcces");
  return true;
}

bool DbuMemoryRangeSettingsDlg::OnCommand(int id) {
  if (id >= kReadWrite && id <= kWriteOnly) {
    CheckRadioButton(kReadWrite, kWriteOnly, id);
    return true;
  }
  if (id == kBus8 || id == kBus16 || id == kBus32) {
    // Each button is set by its own id, so the three ids need not follow one another as those of
    // the access type must.
    for (int button : {kBus8, kBus16, kBus32})
      CheckDlgButton(button, button == id ? 1 : 0);
    return true;
  }
  return false;
}

// SaveValues must come first, because Validate tests range_ and not the fields. After a refusal
// the dialog stays open with the typed text, and the next OK reads the fields again.
void DbuMemoryRangeSettingsDlg::OnOK() {
  if (!SaveValues())
    return;
  const std::string refusal = Validate();
  if (!refusal.empty()) {
    ShowExclamationMessage(refusal);
    return;
  }
  EndDialog(IDOK);
}
