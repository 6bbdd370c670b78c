// The pages of the hardware family's code and data breakpoints share their location, size,
// action, condition and skip count. A page edits a copy of the sheet's descriptor and
// commits it when it is left; a page emptied of location, action and condition gives an
// existing breakpoint up.
#pragma once

#include "driver/ui/breakpoints/BfDialogServer.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"
#include "platform/mfc/CPropertySheet.h"

#include <memory>
#include <string>
#include <vector>

struct DialogTemplate;
struct DialogTemplateControl;

namespace Dbu {

class ConditionalPage : public CPropertyPage, public BfDialogClient {
public:
  // The controls of the same id on every such page.
  static constexpr int kPickLocation = 11522;
  static constexpr int kAutoSize = 11590;
  static constexpr int kManualSize = 11591;
  static constexpr int kCondition = 11528;
  static constexpr int kConditionTrue = 11552;
  static constexpr int kConditionChanged = 11553;
  static constexpr int kSkipCount = 11529;
  static constexpr int kTask = 11530;
  // What differs between the kinds' pages.
  struct Layout {
    const char* templateName;
    int location;
    int sizeGroup;
    int size;
    int action;
    const char* helpKey;
    bool (*hasSize)();
  };

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void DetachDescriptor() override { copy_.reset(); }
  BfUserBreakpointDescr* GetDescriptor() override { return copy_.get(); }
  const AFX_MSGMAP* GetMessageMap() const override;

  // The template of the layout's controls and then the kind's own.
  static DialogTemplate MakeTemplate(const Layout& layout, std::vector<DialogTemplateControl> own);

protected:
  explicit ConditionalPage(const Layout& layout);
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChange(UINT id);

  // A copy of the sheet's descriptor when it is of the page's kind, else null.
  virtual std::unique_ptr<BfUserBreakpointDescr> CopyOf(BfUserBreakpointDescr* descriptor) = 0;
  virtual std::unique_ptr<BfUserBreakpointDescr> NewDescriptor() = 0;
  // All fields of the copy into the sheet's descriptor, which is of the page's kind.
  virtual void Commit(BfUserBreakpointDescr& source, const BfUserBreakpointDescr& copy) = 0;
  // The kind's own settings: loaded after the shared ones (from the source, or the new
  // breakpoint's start), exchanged after them, and written into the copy.
  virtual void LoadOwn(bool fromSource) { (void)fromSource; }
  virtual void ExchangeOwn(CDataExchange* exchange) { (void)exchange; }
  virtual void SaveOwn() {}

  std::unique_ptr<BfUserBreakpointDescr> copy_;

private:
  void OnSizeMode(UINT id);
  void OnPickLocation(UINT id);
  void OnTask(UINT id);
  LRESULT OnHelp();
  void EnableSizeEdit();
  bool IsEmpty() const { return location_.empty() && action_.empty() && condition_.empty(); }

  const Layout& layout_;
  // Set by the user's changes only, not by the page loading its controls.
  bool changed_ = false;
  bool loading_ = false;
  UINT autoSize_ = 0;
  ConditionalSettings* settings_ = nullptr;
  // The sheet's descriptor; null for a new breakpoint.
  BfUserBreakpointDescr* source_ = nullptr;
  // A new breakpoint's descriptor handed to the sheet, kept while the sheet may apply it.
  std::unique_ptr<BfUserBreakpointDescr> handedOver_;

  std::string location_;
  int sizeMode_ = 0;
  UINT manualSize_ = 0;
  std::string action_;
  std::string condition_;
  int conditionKind_ = 0;
  UINT skipCount_ = 0;
};

// The copy operations of one descriptor kind.
template <class Descr>
class ConditionalPageOf : public ConditionalPage {
protected:
  using ConditionalPage::ConditionalPage;
  std::unique_ptr<BfUserBreakpointDescr> CopyOf(BfUserBreakpointDescr* descriptor) override {
    auto* source = dynamic_cast<Descr*>(descriptor);
    return source ? std::make_unique<Descr>(*source) : nullptr;
  }
  std::unique_ptr<BfUserBreakpointDescr> NewDescriptor() override { return std::make_unique<Descr>(); }
  void Commit(BfUserBreakpointDescr& source, const BfUserBreakpointDescr& copy) override {
    static_cast<Descr&>(source) = static_cast<const Descr&>(copy);
  }
  Descr& Copy() { return static_cast<Descr&>(*copy_); }
};

}  // namespace Dbu
