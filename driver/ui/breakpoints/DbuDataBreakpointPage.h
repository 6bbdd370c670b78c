// The page of a hardware-family data breakpoint: the code page's settings and the access
// that triggers it.
#pragma once

#include "driver/ui/breakpoints/DbuConditionalPage.h"

struct CRuntimeClass;

namespace Dbu {

class DataBreakpointPage final : public ConditionalPageOf<DataBreakpointDescr> {
public:
  static const CRuntimeClass kRuntimeClass;
  // Its template and controls, which the simulator family's page of the kind shares.
  static const Layout kLayout;
  static constexpr int kLocation = 11521;
  static constexpr int kSizeGroup = 11555;
  static constexpr int kSize = 11536;
  static constexpr int kAction = 11534;
  static constexpr int kReadWrite = 11531;
  static constexpr int kRead = 11526;
  static constexpr int kWrite = 11527;

  DataBreakpointPage();
  const AFX_MSGMAP* GetMessageMap() const override;

protected:
  void LoadOwn(bool fromSource) override;
  void ExchangeOwn(CDataExchange* exchange) override;
  void SaveOwn() override;

private:
  // The radio buttons in order: read/write, read, write.
  int accessChoice_ = 0;
};

}  // namespace Dbu
