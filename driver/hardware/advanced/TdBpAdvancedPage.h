// The breakpoint sheet's page of an advanced breakpoint: the break condition from a list,
// the access it watches where it watches one, and the two values, labelled by condition.
#pragma once

#include "driver/ui/breakpoints/BfDialogServer.h"
#include "platform/mfc/CListView.h"
#include "platform/mfc/CPropertySheet.h"

#include <cstdint>
#include <memory>
#include <string>

struct CRuntimeClass;

namespace TdAdvancedBreakpoint {
class Descriptor;
}

class TdBpAdvancedPage final : public CPropertyPage, public BfDialogClient {
public:
  static const CRuntimeClass kRuntimeClass;
  static constexpr int kType = 1023;
  static constexpr int kTypeLabel = 1024;
  static constexpr int kAccessLabel = 1025;
  static constexpr int kAccess = 1026;
  static constexpr int kFirst = 1027;
  static constexpr int kSecond = 1028;
  static constexpr int kFirstLabel = 1029;
  static constexpr int kSecondLabel = 1030;
  static constexpr const char* kHelpTopic = "HelpTag_Dbg_Dlg_AdvancedBreak";

  TdBpAdvancedPage();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void DoDataExchange(CDataExchange* exchange) override;
  const AFX_MSGMAP* GetMessageMap() const override;

  void DetachDescriptor() override { descriptor_ = nullptr; }
  BfUserBreakpointDescr* GetDescriptor() override;

private:
  void OnTypeChange(UINT id);
  void OnChange(UINT id);
  LRESULT OnHelp();
  void SetLabels();
  [[noreturn]] void Refuse(CDataExchange* exchange);

  CComboBox types_;
  CComboBox accesses_;
  std::string first_;
  std::string second_;
  int type_ = 0;
  int access_ = 0;
  bool loading_ = false;
  TdAdvancedBreakpoint::Descriptor* descriptor_ = nullptr;
  // A new breakpoint's descriptor handed to the sheet, kept while the sheet may apply it.
  std::unique_ptr<TdAdvancedBreakpoint::Descriptor> made_;
};
