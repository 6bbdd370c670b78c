// The page of a hardware-family simple code breakpoint: its location only; the size of an
// existing breakpoint goes back unchanged.
#pragma once

#include "driver/ui/breakpoints/DbuWorkingCopyPage.h"

struct CRuntimeClass;

namespace Dbu {

class SimpleCodeBreakpointPage final : public PageOf<SimpleCodeBreakpointDescr, WorkingCopyPage> {
public:
  static const CRuntimeClass kRuntimeClass;
  static constexpr int kLocation = 11632;

  SimpleCodeBreakpointPage();

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void Load(bool) override {}
};

}  // namespace Dbu
