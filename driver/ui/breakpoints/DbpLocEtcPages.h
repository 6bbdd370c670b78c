// The simulator family's pages of a breakpoint at a location that may carry a size, with
// its condition, skip count, action and task restriction (code), and the access that
// triggers it (data). They show the hardware family's pages of those kinds.
#pragma once

#include "driver/ui/breakpoints/DbpDescriptors.h"
#include "driver/ui/breakpoints/DbuConditionalPage.h"
#include "driver/ui/breakpoints/DbuLocationPage.h"
#include "platform/mfc/CView.h"

#include <cstdint>
#include <string>

namespace Dbp {

class BpLocEtcPage : public Dbu::LocationEditPage {
public:
  static const CRuntimeClass kRuntimeClass;

  BpLocEtcPage();
  BOOL OnInitDialog() override;
  const AFX_MSGMAP* GetMessageMap() const override;

  void LoadFromDescriptor(LocEtcDescriptor& descriptor);
  // Always true: the content is the page source's to judge.
  bool StoreToDescriptor(LocEtcDescriptor& descriptor);

protected:
  explicit BpLocEtcPage(const Dbu::ConditionalPage::Layout& layout);
  void DoDataExchange(CDataExchange* exchange) override;
  // The data page's access, exchanged before everything but the location control.
  virtual void ExchangeAccess(CDataExchange* exchange) { (void)exchange; }

private:
  void OnSizeMode(UINT id);
  void OnLocationLeft(UINT id);
  void OnTask(UINT id);
  LRESULT OnHelp();
  // The size edit shows the location's own size when the text parses.
  void ShowAutoSize(const std::string& text);

  const Dbu::ConditionalPage::Layout& layout_;
  // 0 automatic, 1 manual.
  int sizeMode_ = 0;
  UINT size_ = 1;
  std::string condition_;
  // 0 the condition is true, 1 its value changed.
  int conditionKind_ = 0;
  UINT skipCount_ = 0;
  std::string action_;
  bool hasSize_ = false;
  bool taskSpecific_ = false;
  uint32_t task_ = 0;
};

class BpDataLocEtcPage final : public BpLocEtcPage {
public:
  static const CRuntimeClass kRuntimeClass;

  BpDataLocEtcPage();
  void LoadFromDescriptor(DataLocEtcDescriptor& descriptor);
  bool StoreToDescriptor(DataLocEtcDescriptor& descriptor);

protected:
  void ExchangeAccess(CDataExchange* exchange) override;

private:
  // 0 read or write, 1 read, 2 write: the radio buttons in their order.
  int access_ = 0;
};

}  // namespace Dbp
