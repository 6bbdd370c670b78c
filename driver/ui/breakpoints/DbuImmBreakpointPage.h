// The page of a hardware-family immediate breakpoint: its location, action and access.
#pragma once

#include "driver/ui/breakpoints/DbuInPlacePage.h"

struct CRuntimeClass;

namespace Dbu {

class ImmBreakpointPage final : public InPlacePageOf<ImmBreakpointDescr> {
public:
  static const CRuntimeClass kRuntimeClass;
  // Its template and help topic, which the simulator family's page of the kind shares.
  static const char kTemplate[];
  static const char kHelpTopic[];
  static constexpr int kLocation = 11521;
  static constexpr int kAction = 11532;
  static constexpr int kRead = 11526;
  static constexpr int kWrite = 11527;

  ImmBreakpointPage();
  const AFX_MSGMAP* GetMessageMap() const override;

protected:
  void Load() override;
  void TakeSettings() override;
  void DoDataExchange(CDataExchange* exchange) override;

private:
  void OnAccess(UINT id);
  void OnActionChange(UINT id);
  LRESULT OnHelp();
  // The access of the checked button; read unless write is checked.
  int32_t CheckedAccess();

  std::string action_;
  // 0 read, 1 write.
  int accessChoice_ = 0;
};

}  // namespace Dbu
