// The viewing-range dialog: its fields from the request, the checks of a custom range and
// the radio groups.
#include "driver/ui/timeline/stripes/DbuLogLimitDlg.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/DbuResources.h"
#include "platform/orvikcore/IfHelpLauncher.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr unsigned kCurrentlyText = 25868;
constexpr unsigned kLowNotBelowHighText = 25853;

// The C runtime's base-0 reading: "0x" hexadecimal, a leading 0 octal, else decimal, as far
// as the text is a number. False for a number that does not fit 64 bits: it is not wrapped.
bool ReadNumber(const std::string& text, int64_t& value) {
  errno = 0;
  value = std::strtoll(text.c_str(), nullptr, 0);
  return errno != ERANGE;
}

}  // namespace

DbuLogLimitDlg::DbuLogLimitDlg(const ViewingRangeRequest& request)
    : CDialog("IDD_DBU_LOG_LIMITS"),
      limitMode(request.limitMode),
      scale(request.noLogScale ? 0 : request.scale),
      caption(request.caption),
      hexadecimal(request.hexadecimal),
      noLogScale(request.noLogScale),
      observedHigh(request.observedHigh),
      observedLow(request.observedLow),
      factoryHigh(request.factoryHigh),
      factoryLow(request.factoryLow),
      customHigh(request.customHigh),
      customLow(request.customLow),
      savedLimitMode_(limitMode),
      savedScale_(scale),
      savedCustomHigh_(customHigh),
      savedCustomLow_(customLow) {
  highText = NumberText(customHigh);
  lowText = NumberText(customLow);
  SetTemplateSize(234, 156);
}

std::string DbuLogLimitDlg::NumberText(int64_t value) const {
  if (!hexadecimal)
    return std::to_string(value);
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char text[24];
  std::snprintf(text, sizeof text, "%s0x%" PRIX64, value < 0 ? "-" : "", magnitude);
  return text;
}

bool DbuLogLimitDlg::Exchange(bool fromControls) {
  if (fromControls) {
    const int checked = GetCheckedRadioButton(kAuto, kCustom);
    limitMode = checked ? checked - kAuto : -1;
    highText = GetDlgItemText(kHighEdit);
    lowText = GetDlgItemText(kLowEdit);
  } else {
    CheckRadioButton(kAuto, kCustom, kAuto + limitMode);
    SetDlgItemText(kHighEdit, highText);
    SetDlgItemText(kLowEdit, lowText);
  }
  int64_t high = 0;
  int64_t low = 0;
  const bool highFits = ReadNumber(highText, high);
  const bool fit = ReadNumber(lowText, low) && highFits;
  if (limitMode == 2) {
    if (!fit || low >= high) {
      ReportResourceWarning(kLowNotBelowHighText);
      return false;
    }
    customLow = low;
    customHigh = high;
  }
  if (fromControls)
    scale = IsDlgButtonChecked(kLogarithmic) ? 1 : IsDlgButtonChecked(kLinear) ? 0 : -1;
  else
    CheckRadioButton(kLinear, kLogarithmic, scale == 1 ? kLogarithmic : kLinear);
  return true;
}

void DbuLogLimitDlg::EnableCustomEdits() {
  EnableControl(kHighEdit, limitMode == 2);
  EnableControl(kLowEdit, limitMode == 2);
}

BOOL DbuLogLimitDlg::OnInitDialog() {
  Exchange(false);
  for (int button : {kAuto, kFactory, kCustom})
    EnableControl(button, true);
  EnableCustomEdits();
  SetDlgItemText(kRangeGroup, caption);
  SetDlgItemText(kObservedText, observedLow == observedHigh
                                    ? std::string()
                                    : "(" + LoadResourceString(kCurrentlyText) + " " + NumberText(observedLow) +
                                          "  -  " + NumberText(observedHigh) + ")");
  SetDlgItemText(kFactoryText, "(" + NumberText(factoryLow) + "  -  " + NumberText(factoryHigh) + ")");
  EnableControl(kLinear, true);
  EnableControl(kLogarithmic, !noLogScale);
  return FALSE;
}

bool DbuLogLimitDlg::OnCommand(int id) {
  // The buttons are automatic: a click on one clears the others of its group.
  if (id == kAuto || id == kFactory || id == kCustom) {
    CheckRadioButton(kAuto, kCustom, id);
    if (Exchange(true))
      EnableCustomEdits();
    return true;
  }
  if (id == kLinear || id == kLogarithmic) {
    CheckRadioButton(kLinear, kLogarithmic, id);
    Exchange(true);
    return true;
  }
  return false;
}

void DbuLogLimitDlg::OnOK() {
  if (Exchange(true))
    EndDialog(IDOK);
}

void DbuLogLimitDlg::OnCancel() {
  limitMode = savedLimitMode_;
  scale = savedScale_;
  customHigh = savedCustomHigh_;
  customLow = savedCustomLow_;
  EndDialog(IDCANCEL);
}

bool DbuLogLimitDlg::OnHelpInfo() {
  IfHelpLauncher::Instance().ContextHelpLookup("PXW_DBU_DLG_VIEWING_RANGE");
  return true;
}
