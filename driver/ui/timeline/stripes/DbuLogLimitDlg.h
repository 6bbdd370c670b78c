// "Viewing Range": the value range a stripe's row shows (the values seen so far, the entry's
// factory range or a custom one) and its scale. The stripe fills a request, runs the dialog
// and reads the choices back; Cancel gives the request's values back.
#pragma once

#include "platform/mfc/CDialog.h"

#include <cstdint>
#include <string>

struct ViewingRangeRequest {
  bool hexadecimal = false;
  bool noLogScale = false;
  // 0 linear, 1 logarithmic.
  int32_t scale = 0;
  // 0 Auto, 1 Factory, 2 Custom.
  int32_t limitMode = 0;
  int64_t observedLow = 0;
  int64_t observedHigh = 0;
  int64_t factoryLow = 0;
  int64_t factoryHigh = 0;
  int64_t customLow = 0;
  int64_t customHigh = 0;
  std::string caption;
};

class DbuLogLimitDlg : public CDialog {
public:
  enum Control : int {
    kHighEdit = 11643,
    kLowEdit = 11644,
    kAuto = 11647,
    kFactory = 11648,
    kCustom = 11649,
    kObservedText = 11650,
    kFactoryText = 11651,
    kRangeGroup = 11652,
    kLinear = 11655,
    kLogarithmic = 11657,
  };

  explicit DbuLogLimitDlg(const ViewingRangeRequest& request);

  std::string highText;
  std::string lowText;
  int32_t limitMode;
  int32_t scale;
  std::string caption;
  bool hexadecimal;
  bool noLogScale;
  int64_t observedHigh;
  int64_t observedLow;
  int64_t factoryHigh;
  int64_t factoryLow;
  int64_t customHigh;
  int64_t customLow;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  bool OnCommand(int id) override;
  bool OnHelpInfo() override;

private:
  // Moves the choices between the members and the controls; false when a custom range
  // is refused (the user has been told).
  bool Exchange(bool fromControls);
  std::string NumberText(int64_t value) const;
  void EnableCustomEdits();

  int32_t savedLimitMode_;
  int32_t savedScale_;
  int64_t savedCustomHigh_;
  int64_t savedCustomLow_;
};
