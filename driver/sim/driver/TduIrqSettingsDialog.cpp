// The interrupt editor's exchange of values and its checks.
#include "driver/sim/driver/TduIrqSettingsDialog.h"

#include "driver/framework/DbuReports.h"
#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/driver/DbuMemoryRangeSettingsDlg.h"
#include "driver/sim/driver/TduInterruptApi.h"
#include "platform/orvikcore/IfHelpLauncher.h"

#include <cstdio>

namespace {

constexpr uint64_t kHighestCycles = 4294967295;
constexpr uint64_t kHighestPercent = 100;

}  // namespace

TduIrqSettingsDialog::TduIrqSettingsDialog(TduInterruptApi& handler)
    : CDialog("IDD_IRQ_SETTINGS"), handler_(handler), editMode_(false) {
  handler_.GetInterruptTypes(definitions_);
}

TduIrqSettingsDialog::TduIrqSettingsDialog(TduInterruptApi& handler, const TduInterruptTiming& timing,
                                           std::string name, std::string parameters)
    : CDialog("IDD_IRQ_SETTINGS"),
      handler_(handler),
      editMode_(true),
      timing_(timing),
      name_(std::move(name)),
      parameters_(std::move(parameters)) {
  handler_.GetInterruptTypes(definitions_);
  // The dialog edits 32-bit cycle counts.
  timing_.firstActivation &= kHighestCycles;
  timing_.repeatInterval &= kHighestCycles;
  timing_.holdTime &= kHighestCycles;
}

BOOL TduIrqSettingsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  descriptionReadOnly_ = !handler_.CanEditDescription();
  if (!editMode_ && definitions_.Count() > 0) {
    name_ = definitions_.GetName(0);
    parameters_ = InterruptParameters(definitions_.GetText(0));
  }
  SetDlgItemText(kName, name_);
  SetDlgItemText(kDescription, parameters_);
  SetDlgItemText(kFirstActivation, std::to_string(timing_.firstActivation));
  SetDlgItemText(kRepeatInterval, std::to_string(timing_.repeatInterval));
  SetDlgItemText(kHoldTime, std::to_string(timing_.holdTime));
  SetDlgItemText(kProbability, std::to_string(timing_.probability));
  SetDlgItemText(kVariance, std::to_string(timing_.variance));
  const bool timed = editMode_ && !timing_.infiniteHold;
  CheckRadioButton(kInfiniteHold, kTimedHold, timed ? kTimedHold : kInfiniteHold);
  EnableControl(kHoldTime, timed);
  EnableControl(kDescription, !descriptionReadOnly_);
  return TRUE;
}

void TduIrqSettingsDialog::ShowParametersOf(const std::string& name) {
  for (size_t i = 0; i < definitions_.Count(); ++i)
    if (definitions_.GetName(i) == name) {
      SetDlgItemText(kDescription, InterruptParameters(definitions_.GetText(i)));
      return;
    }
}

bool TduIrqSettingsDialog::OnHelpInfo() {
  IfHelpLauncher::Instance().ContextHelpLookup("HelpTag_Tdu_IrqSettings");
  return true;
}

bool TduIrqSettingsDialog::OnCommand(int id) {
  switch (id) {
    case kInfiniteHold:
    case kTimedHold:
      CheckRadioButton(kInfiniteHold, kTimedHold, id);
      EnableControl(kHoldTime, id == kTimedHold);
      return true;
    case kName:
      // The user chose another device interrupt in the combo box.
      ShowParametersOf(GetDlgItemText(kName));
      return true;
    case kOk:
      OnOK();
      return true;
    case kCancel:
      OnCancel();
      return true;
  }
  return false;
}

bool TduIrqSettingsDialog::ReadNumber(int control, uint64_t highest, uint64_t& value) {
  const std::string text = GetDlgItemText(control);
  unsigned long long read = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), " %llu %c", &read, &rest) != 1 || text.find('-') != std::string::npos ||
      read > highest) {
    ShowExclamationMessage("Enter an integer between 0 and " + std::to_string(highest) + ".");
    GotoDlgCtrl(control);
    return false;
  }
  value = read;
  return true;
}

void TduIrqSettingsDialog::OnOK() {
  uint64_t first = 0, repeat = 0, hold = 0, probability = 0, variance = 0;
  if (!ReadNumber(kFirstActivation, kHighestCycles, first) || !ReadNumber(kRepeatInterval, kHighestCycles, repeat) ||
      !ReadNumber(kVariance, kHighestPercent, variance) || !ReadNumber(kHoldTime, kHighestCycles, hold) ||
      !ReadNumber(kProbability, kHighestPercent, probability))
    return;
  const std::string name = GetDlgItemText(kName);
  const std::string parameters = GetDlgItemText(kDescription);
  const std::string error = handler_.GetFactory()->CheckDefinition(name + " " + parameters);
  if (!error.empty()) {
    ReportWarning(error);
    return;
  }
  name_ = name;
  parameters_ = parameters;
  timing_.infiniteHold = GetCheckedRadioButton(kInfiniteHold, kTimedHold) != kTimedHold;
  timing_.firstActivation = first;
  timing_.repeatInterval = repeat;
  timing_.holdTime = hold;
  timing_.probability = static_cast<uint32_t>(probability);
  timing_.variance = static_cast<uint32_t>(variance);
  EndDialog(IDOK);
}
