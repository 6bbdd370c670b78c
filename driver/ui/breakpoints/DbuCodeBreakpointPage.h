// The page of a hardware-family code breakpoint.
#pragma once

#include "driver/ui/breakpoints/DbuConditionalPage.h"

struct CRuntimeClass;

namespace Dbu {

class CodeBreakpointPage final : public ConditionalPageOf<CodeBreakpointDescr> {
public:
  static const CRuntimeClass kRuntimeClass;
  // Its template and controls, which the simulator family's page of the kind shares.
  static const Layout kLayout;
  static constexpr int kLocation = 11520;
  static constexpr int kSizeGroup = 11559;
  static constexpr int kSize = 11557;
  static constexpr int kAction = 11554;

  CodeBreakpointPage();
};

}  // namespace Dbu
