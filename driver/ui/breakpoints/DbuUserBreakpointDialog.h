// The modal sheet in which one breakpoint of the simulator family is edited: the one page
// its page source makes, OK that applies the page through the source and Cancel that has
// the source give the old settings back.
#pragma once

#include "driver/ui/breakpoints/DbuBreakpointSheet.h"

#include <memory>
#include <string>

namespace Dbp {
class PageProxyBase;
}

class DbuUserBreakpointDialog final : public Dbu::BreakpointSheet {
public:
  // The page's tab shows the title and the icon resource.
  DbuUserBreakpointDialog(Dbp::PageProxyBase& source, const std::string& title, const std::string& icon,
                          CWnd* parent);
  ~DbuUserBreakpointDialog() override;

  // Read after the modal loop: OK was pressed and the source accepted the edit.
  bool Accepted() const { return accepted_; }
  const AFX_MSGMAP* GetMessageMap() const override;

private:
  void OnOk(UINT id);
  void OnCancelButton(UINT id);

  // Null when the source made none: OK then only asks the source.
  std::unique_ptr<CPropertyPage> page_;
  Dbp::PageProxyBase* source_;
  bool accepted_ = false;
};
