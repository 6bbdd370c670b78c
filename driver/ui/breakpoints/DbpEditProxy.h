// The page source of the breakpoint edit dialog: it keeps the settings the breakpoint
// had before the edit, applies the edited ones to the live breakpoint (taking it out of
// the target and placing it again) and gives the old ones back on cancel. A placement
// that fails asks the user whether to accept it or go on editing.
#pragma once

#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/DbpPageRegistry.h"

#include <string>

namespace Dbp {

// Proxies live on the stack of one edit.
class PageProxyBase {
public:
  virtual CPropertyPage* CreatePage() = 0;
  // True when the edit is accepted and the dialog may close.
  virtual bool Apply() = 0;
  // The user cancelled.
  virtual void Revert() = 0;

protected:
  ~PageProxyBase() = default;
};

// The failed-edit questions: true when the user accepts the outcome (OK), false to go on
// editing (Cancel).
bool AcceptKeptSettings();
bool AcceptDisabledBreakpoint();
// Always false: the descriptor does not hold.
bool RefuseInvalidContent();
// The modal edit dialog over the page source; true when its OK was accepted.
bool ShowEditDialog(PageProxyBase& source, const std::string& title, const std::string& icon);

template <typename D, typename B>
class BpProxy final : public PageProxyBase {
public:
  BpProxy(D& working, B& breakpoint, Descriptor2PageBase* pageFactory)
      : working_(&working), saved_(working), breakpoint_(&breakpoint), wasEnabled_(breakpoint.IsEnabled()),
        pageFactory_(pageFactory) {}
  // The sheet, and the page it owned, went before the proxy.
  ~BpProxy() {
    if (pageFactory_)
      pageFactory_->ForgetPage();
  }
  BpProxy(const BpProxy&) = delete;
  BpProxy& operator=(const BpProxy&) = delete;

  // The dialog owns the page.
  CPropertyPage* CreatePage() override { return pageFactory_ ? pageFactory_->CreatePage(working_) : nullptr; }

  bool Apply() override {
    if (pageFactory_)
      pageFactory_->StorePage(working_);
    if (!working_->Validate())
      return RefuseInvalidContent();
    if (!Placed()) {
      breakpoint_->SetDescriptor(*working_);
      return true;
    }
    // A placed breakpoint that cannot be taken out keeps its old settings.
    if (!breakpoint_->SetEnabled(false))
      return AcceptKeptSettings();
    breakpoint_->SetDescriptor(*working_);
    return breakpoint_->SetEnabled(true) || AcceptDisabledBreakpoint();
  }

  // After a failed placement and "continue editing", Cancel places the old settings again.
  void Revert() override {
    if (Placed())
      return;
    breakpoint_->SetDescriptor(saved_);
    if (wasEnabled_ && !breakpoint_->IsEnabled())
      breakpoint_->SetEnabled(true);
  }

private:
  bool Placed() { return breakpoint_->IsActive() && breakpoint_->IsEnabled(); }

  D* working_;
  D saved_;
  B* breakpoint_;
  bool wasEnabled_;
  Descriptor2PageBase* pageFactory_;
};

// The categories' edit: the dialog on a working copy of the breakpoint's descriptor.
template <typename D, typename B>
bool RunEditDialog(D& working, B& breakpoint, const std::string& descriptorKind) {
  BpProxy<D, B> proxy(working, breakpoint, FindPageFactory(descriptorKind));
  DkUserBreakCategoryProvider* category = breakpoint.GetCategory();
  return ShowEditDialog(proxy, category->GetDisplayName(), category->GetIconName());
}

}  // namespace Dbp
