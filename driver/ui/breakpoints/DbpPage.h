// What the simulator family's pages share: their controls show the descriptor's values as
// soon as the sheet makes the page's window (the hardware family's pages load theirs from
// the working copy when they become active).
#pragma once

#include "driver/ui/breakpoints/DbuLocationPage.h"

namespace Dbp {

class BpPage : public Dbu::LocationEditPage {
public:
  BOOL OnInitDialog() override {
    CPropertyPage::OnInitDialog();
    LoadControls();
    return TRUE;
  }

protected:
  using LocationEditPage::LocationEditPage;
};

}  // namespace Dbp
