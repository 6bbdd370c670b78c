// "Edit Interrupt": one interrupt's definition (a device interrupt and its parameters) and its
// timing (first activation, repeat interval, hold, probability, variance). In new mode it
// starts at the first device interrupt; in edit mode at the interrupt's own values. OK checks
// the definition with the interrupt factory and stays open on a refusal.
#pragma once

#include "driver/sim/core/TduInterrupt.h"
#include "driver/sim/driver/TduInterruptEntry.h"
#include "platform/mfc/CDialog.h"

#include <string>

class TduInterruptApi;

class TduIrqSettingsDialog : public CDialog {
public:
  enum Control {
    kName = 50186,
    kDescription = 50187,
    kFirstActivation = 50188,
    kRepeatInterval = 50189,
    kVariance = 50192,
    kInfiniteHold = 50195,
    kTimedHold = 50196,
    kHoldTime = 50194,
    kProbability = 50190,
    kOk = 50197,
    kCancel = 50198,
  };

  // New mode.
  explicit TduIrqSettingsDialog(TduInterruptApi& handler);
  // Edit mode, from the interrupt's timing, name and parameters.
  TduIrqSettingsDialog(TduInterruptApi& handler, const TduInterruptTiming& timing, std::string name,
                       std::string parameters);

  const TduInterruptTiming& Timing() const { return timing_; }
  const std::string& Name() const { return name_; }
  const std::string& Parameters() const { return parameters_; }
  bool DescriptionReadOnly() const { return descriptionReadOnly_; }

protected:
  BOOL OnInitDialog() override;
  bool OnCommand(int id) override;
  bool OnHelpInfo() override;
  void OnOK() override;

private:
  // The description of the device interrupt the combo box names.
  void ShowParametersOf(const std::string& name);
  // Reads an edit as a number up to `highest`; false, with the range message, otherwise.
  bool ReadNumber(int control, uint64_t highest, uint64_t& value);

  TduInterruptApi& handler_;
  TduInterruptList definitions_;
  bool editMode_;
  TduInterruptTiming timing_;
  std::string name_;
  std::string parameters_;
  bool descriptionReadOnly_ = false;
};
