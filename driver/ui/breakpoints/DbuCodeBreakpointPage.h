// The page of a hardware-family code breakpoint: its location, size, action, condition and
// skip count. It edits a copy of the sheet's descriptor and commits it when it is left; a
// page emptied of location, action and condition gives an existing breakpoint up.
#pragma once

#include "driver/ui/breakpoints/BfDialogServer.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"
#include "platform/mfc/CPropertySheet.h"

#include <memory>
#include <string>

struct CRuntimeClass;

namespace Dbu {

class CodeBreakpointPage final : public CPropertyPage, public BfDialogClient {
public:
  static const CRuntimeClass kRuntimeClass;
  // The page's controls.
  enum Control : int {
    kLocation = 11520,
    kPickLocation = 11522,
    kSizeGroup = 11559,
    kAutoSize = 11590,
    kManualSize = 11591,
    kSize = 11557,
    kAction = 11554,
    kCondition = 11528,
    kConditionTrue = 11552,
    kConditionChanged = 11553,
    kSkipCount = 11529,
    kTask = 11530,
  };

  CodeBreakpointPage();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void DetachDescriptor() override { copy_.reset(); }
  BfUserBreakpointDescr* GetDescriptor() override { return copy_.get(); }
  const AFX_MSGMAP* GetMessageMap() const override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;

private:
  void OnChange(UINT id);
  void OnSizeMode(UINT id);
  void OnPickLocation(UINT id);
  void OnTask(UINT id);
  LRESULT OnHelp();
  void EnableSizeEdit();
  bool IsEmpty() const { return location_.empty() && action_.empty() && condition_.empty(); }

  // Set by the user's changes only, not by the page loading its controls.
  bool changed_ = false;
  bool loading_ = false;
  UINT autoSize_ = 0;
  std::unique_ptr<CodeBreakpointDescr> copy_;
  // The sheet's descriptor; null for a new breakpoint.
  CodeBreakpointDescr* source_ = nullptr;
  // A new breakpoint's descriptor handed to the sheet, kept while the sheet may apply it.
  std::unique_ptr<CodeBreakpointDescr> handedOver_;

  std::string location_;
  int sizeMode_ = 0;
  UINT manualSize_ = 0;
  std::string action_;
  std::string condition_;
  int conditionKind_ = 0;
  UINT skipCount_ = 0;
};

}  // namespace Dbu
