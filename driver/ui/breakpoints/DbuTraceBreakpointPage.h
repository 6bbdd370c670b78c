// The page of a hardware-family log breakpoint: its location, size, condition and the
// message it logs, each change made in the sheet's descriptor at once.
#pragma once

#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "driver/ui/breakpoints/DbuInPlacePage.h"

#include <string>

struct CRuntimeClass;

namespace Dbu {

class TraceBreakpointPage final : public InPlacePageOf<TraceBreakpointDescr> {
public:
  static const CRuntimeClass kRuntimeClass;
  // Its template and help topic, which the simulator family's page of the kind shares.
  static const char kTemplate[];
  static const char kHelpTopic[];
  static constexpr int kLocation = 11520;
  static constexpr int kSizeGroup = 11559;
  static constexpr int kAutoSize = Dbu::kAutoSize;
  static constexpr int kManualSize = Dbu::kManualSize;
  static constexpr int kSize = 11557;
  static constexpr int kCondition = 11528;
  static constexpr int kConditionTrue = 11552;
  static constexpr int kConditionChanged = 11553;
  static constexpr int kTask = Dbu::kTask;
  static constexpr int kMessage = 11615;
  static constexpr int kMessageStyle = 11616;

  TraceBreakpointPage();
  BOOL OnInitDialog() override;
  const AFX_MSGMAP* GetMessageMap() const override;

protected:
  void Load() override;
  void TakeSettings() override;
  void DoDataExchange(CDataExchange* exchange) override;

private:
  void OnSizeChange(UINT id);
  void OnSizeMode(UINT id);
  void OnCondition(UINT id);
  void OnMessage(UINT id);
  void OnTask(UINT id);
  LRESULT OnHelp();
  // The page's size, condition and message written into the current descriptor.
  void WriteSettings();

  SizeChoice size_;
  std::string condition_;
  int conditionKind_ = 0;
  std::string message_;
  int messageStyle_ = 0;
};

}  // namespace Dbu
