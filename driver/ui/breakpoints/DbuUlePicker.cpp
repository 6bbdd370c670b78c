// The location picker and the page buttons' way to it.
#include "driver/ui/breakpoints/DbuUlePicker.h"

#include "driver/framework/DkLocation.h"
#include "driver/framework/DkUle.h"
#include "driver/framework/KernelValue.h"
#include "driver/framework/MessageFormat.h"
#include "driver/framework/util/GeStrings.h"
#include "platform/orvikcore/IfFileDialog.h"
#include "platform/orvikcore/IfHelpLauncher.h"
#include "platform/win32/Win32MessageBox.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <vector>

namespace {

// Lets the user give a location as an expression, as an address in a zone or as a row and column
// of a source file, and turns it into one text. OnInitDialog works out which form the initial text
// has and fills the matching fields. OnOK reads all fields into the members and calls the Build
// method of the checked kind, which works on those members. It either sets `result_` and lets the
// dialog close, or refuses with a message and leaves it open.
constexpr unsigned kInvalidExpression = 25621;
constexpr unsigned kInvalidAddress = 25622;
constexpr unsigned kNoFile = 25623;
constexpr unsigned kRowAndColumn = 25624;
constexpr unsigned kSelectFile = 25625;
constexpr unsigned kSourceFilter = 25626;

struct KindControls {
  int button;
  std::vector<int> controls;
};
// A row's index is the kind number that `kind_`, ShowKind and OnCommand use, so the order 0
// expression, 1 absolute, 2 source must stay.
const KindControls kKinds[] = {
    {DbuUlePicker::kExpressionKind, {DbuUlePicker::kExpressionLabel, DbuUlePicker::kExpression}},
    {DbuUlePicker::kAbsoluteKind,
     {DbuUlePicker::kAddressLabel, DbuUlePicker::kAddress, DbuUlePicker::kZoneLabel, DbuUlePicker::kZone}},
    {DbuUlePicker::kSourceKind,
     {DbuUlePicker::kFileLabel, DbuUlePicker::kFile, DbuUlePicker::kBrowse, DbuUlePicker::kRowLabel,
      DbuUlePicker::kRow, DbuUlePicker::kColumnLabel, DbuUlePicker::kColumn}},
};

// A C number ("0x" hexadecimal, a leading 0 octal, else decimal) that fits 32 bits; the
// whole text must be the number.
bool ReadAddress(const std::string& text, uint32_t& value) {
  // "0x1F" is read from its third character in base 16 as 31, and "017" from its second in base 8
  // as 15. A lone "0" stays decimal; "0x" without digits is taken as octal and fails at the x.
  int base = 10;
  size_t start = 0;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    start = 2;
  } else if (text.size() > 1 && text[0] == '0') {
    base = 8;
    start = 1;
  }
  const char* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(text.data() + start, end, value, base);
  // Reaching the end rules out trailing text such as "12z", and the error code rules out
  // 0x100000000, which needs more than 32 bits.
  return !text.empty() && error == std::errc() && next == end;
}

}  // namespace

DbuUlePicker::DbuUlePicker(std::string initialText) : CDialog("5120"), initialText_(std::move(initialText)) {}

BOOL DbuUlePicker::OnInitDialog() {
  std::vector<int> zones;
  GetZoneIds(zones);
  // The zones go in before the initial text is examined, because an absolute location selects its
  // zone from this list.
  for (int id : zones)
    if (DkZone zone(id); zone.IsVisible())
      AddComboItem(kZone, zone.GetName(), id);
  const DkUle ule = MakeUle(initialText_, false, 1);
  const bool valid = ule.GetHandle() != 0;
  // A text that makes no location opens the dialog on the source kind, with the fields at their
  // starting values.
  kind_ = !valid ? 2 : ule.GetKind() == DkUle::kExpression ? 0 : ule.GetKind() == DkUle::kAbsolute ? 1 : 2;
  CheckRadioButton(kExpressionKind, kSourceKind, kKinds[kind_].button);
  ShowKind(kind_);
  if (valid) {
    // An expression keeps the text just as it was passed in; the other two forms are taken apart
    // into their fields.
    if (ule.ToExpressionUle().GetHandle() != 0) {
      expressionText_ = initialText_;
    } else if (DkAbsoluteUle absolute = ule.ToAbsoluteUle(); absolute.GetHandle() != 0) {
      const DkLocation location = absolute.GetLocation();
      // The mask limits the address to 32 bits, the most ReadAddress accepts back. "0x", eight
      // digits and the terminator take 11 of the 16 characters.
      char text[16];
      std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(location.GetAddress() & 0xFFFFFFFFu));
      addressText_ = text;
      SetComboSelection(kZone, FindComboPrefix(kZone, location.GetZone().GetName()));
    } else if (DkSourceUle source = ule.ToSourceUle(); source.GetHandle() != 0) {
      const SourcePosition position = source.GetSourcePosition();
      fileName_ = position.GetFileName();
      row_ = position.GetLine();
      column_ = position.GetColumn();
    }
  }
  // Reached with no selection when the text was not absolute or its zone is not in the list; the
  // first zone then stands in.
  if (GetComboSelection(kZone) == CB_ERR)
    SetComboSelection(kZone, 0);
  SetDlgItemText(kRow, std::to_string(row_));
  SetDlgItemText(kColumn, std::to_string(column_));
  SetDlgItemText(kFile, fileName_);
  SetDlgItemText(kExpression, expressionText_);
  SetDlgItemText(kAddress, addressText_);
  return TRUE;
}

void DbuUlePicker::ShowKind(int kind) {
  // Hiding a kind's controls does not clear them, so switching back shows what was typed.
  for (int k = 0; k < 3; ++k)
    for (int control : kKinds[k].controls)
      ShowControl(control, k == kind);
}

bool DbuUlePicker::OnCommand(int id) {
  for (int k = 0; k < 3; ++k)
    if (kKinds[k].button == id) {
      CheckRadioButton(kExpressionKind, kSourceKind, id);
      ShowKind(k);
      return true;
    }
  if (id != kBrowse)
    return false;
  // The file dialog starts from what is in the edit now, and a cancel leaves that edit as it is.
  fileName_ = GetDlgItemText(kFile);
  IfFileDialog dialog(true, "", fileName_, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, MessageFormat(kSourceFilter).Str());
  dialog.SetTitle(MessageFormat(kSelectFile).Str());
  if (dialog.DoModal() == IDOK) {
    fileName_ = dialog.GetPathName();
    SetDlgItemText(kFile, fileName_);
  }
  return true;
}

bool DbuUlePicker::OnHelpInfo() {
  IfHelpLauncher::Instance().ContextHelpLookup("DBU_DLG_ULE");
  return true;
}

void DbuUlePicker::OnOK() {
  // The numbers are exchanged whichever kind is chosen, as the other fields are.
  if (!GetDlgItemUnsigned(kRow, row_) || !GetDlgItemUnsigned(kColumn, column_))
    return;
  fileName_ = GetDlgItemText(kFile);
  expressionText_ = GetDlgItemText(kExpression);
  addressText_ = GetDlgItemText(kAddress);
  const int checked = GetCheckedRadioButton(kExpressionKind, kSourceKind);
  kind_ = checked == kExpressionKind ? 0 : checked == kAbsoluteKind ? 1 : 2;
  const bool built = kind_ == 0 ? BuildExpression() : kind_ == 1 ? BuildAbsolute() : BuildSource();
  if (built)
    EndDialog(IDOK);
}

bool DbuUlePicker::BuildExpression() {
  GeTrim(expressionText_);
  KernelExpression expression;
  // The empty text is refused before compiling. The compiled expression serves only as a test and
  // is dropped on return; the result is the trimmed text.
  if (expressionText_.empty() || expression.CompileInNewContext(expressionText_, true) != 0) {
    Refuse(kInvalidExpression, kExpression);
    return false;
  }
  result_ = expressionText_;
  return true;
}

bool DbuUlePicker::BuildAbsolute() {
  int zone = 0;
  const bool found = FindZoneByName(GetComboItemText(kZone, GetComboSelection(kZone)), zone);
  GeTrim(addressText_);
  uint32_t address = 0;
  const bool read = ReadAddress(addressText_, address);
  const DkLocation location(zone, address);
  // An unknown zone, an unreadable address and a location the kernel rejects all get the same
  // message. The location is asked last, as it means something only when both parts were found.
  if (!found || !read || !location.IsValid()) {
    Refuse(kInvalidAddress, kAddress);
    return false;
  }
  result_ = DkAbsoluteUle(location, 0).ToString();
  return true;
}

bool DbuUlePicker::BuildSource() {
  std::error_code error;
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // missing.
  if (!std::filesystem::exists(fileName_, error)) {
    Refuse(kNoFile, kFile);
    return false;
  }
  // A source position counts rows and columns from 1 in a signed 32-bit number.
  constexpr UINT kHighest = std::numeric_limits<int32_t>::max();
  if (row_ == 0 || row_ > kHighest || column_ == 0 || column_ > kHighest) {
    // The row is named first: row 0 with column 0 leads to the row edit, row 5 with column 0 to
    // the column edit.
    Refuse(kRowAndColumn, row_ == 0 || row_ > kHighest ? kRow : kColumn);
    return false;
  }
  result_ = DkSourceUle(SourcePosition(fileName_, row_, column_)).ToString();
  return true;
}

void DbuUlePicker::Refuse(unsigned message, int control) {
  // The box is modal, so the focus moves to the refused control only after the user has closed it.
  MessageBoxA(nullptr, MessageFormat(message).Str().c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
  GotoDlgCtrl(control);
}

bool PickLocation(std::string& location) {
  // The picker works on its own copy of the text, so after a cancel the caller's string is
  // unchanged.
  DbuUlePicker picker(location);
  if (picker.DoModal() != IDOK)
    return false;
  location = picker.Result();
  return true;
}
