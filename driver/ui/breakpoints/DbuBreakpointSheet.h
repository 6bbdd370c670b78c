// What the breakpoint edit sheets of both families share: OK and Cancel alone, where Apply
// and Help would be, the help topic, and opening where the last such sheet of the process
// closed.
#pragma once

#include "platform/mfc/CPropertySheet.h"

namespace Dbu {

// The captions "Edit Breakpoint" and "New Breakpoint".
constexpr unsigned kEditBreakpointTitle = 25634;
constexpr unsigned kNewBreakpointTitle = 25635;

class BreakpointSheet : public CPropertySheet {
public:
  BOOL OnInitDialog() override;
  const AFX_MSGMAP* GetMessageMap() const override;

protected:
  BreakpointSheet(unsigned captionResource, CWnd* parent);

private:
  LRESULT OnCommandHelp();
  void OnDestroyMessage();
  void MoveButtonOnto(int moved, int replaced);
};

}  // namespace Dbu
