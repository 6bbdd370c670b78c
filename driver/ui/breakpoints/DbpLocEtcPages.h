// The simulator family's pages of a breakpoint at a location that may carry a size: with
// its condition, skip count, action and task restriction (code), and the access that
// triggers it (data), which show the hardware family's pages of those kinds; and the data
// log page, the location and the access alone.
#pragma once

#include "driver/ui/breakpoints/DbpDescriptors.h"
#include "driver/ui/breakpoints/DbuConditionalPage.h"
#include "driver/ui/breakpoints/DbpPage.h"
#include "platform/mfc/CView.h"

#include <cstdint>
#include <string>

namespace Dbp {

// A page whose location may carry a size: the location goes through the location
// expression both ways, so an automatic size is never written into the text.
class BpSizedLocationPage : public BpPage {
public:
  BOOL OnInitDialog() override;
  const AFX_MSGMAP* GetMessageMap() const override;

protected:
  BpSizedLocationPage(const char* templateName, int locationId, int sizeGroupId, int sizeId);
  void LoadLocation(const std::string& text, bool hasSize);
  // The location with the size chosen, or the text as typed when it does not parse.
  std::string StoredLocation() const;
  void ExchangeSize(CDataExchange* exchange);
  // The size edit is enabled in manual mode only.
  void EnableSize();

private:
  void OnSizeMode(UINT id);
  void OnLocationLeft(UINT id);
  // The size edit shows the location's own size when the text parses.
  void ShowAutoSize(const std::string& text);

  const int sizeGroupId_;
  const int sizeId_;
  // 0 automatic, 1 manual.
  int sizeMode_ = 0;
  UINT size_ = 1;
  bool hasSize_ = false;
};

class BpLocEtcPage : public BpSizedLocationPage {
public:
  static const CRuntimeClass kRuntimeClass;

  BpLocEtcPage();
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
  void OnTask(UINT id);
  LRESULT OnHelp();

  const Dbu::ConditionalPage::Layout& layout_;
  std::string condition_;
  // 0 the condition is true, 1 its value changed.
  int conditionKind_ = 0;
  UINT skipCount_ = 0;
  std::string action_;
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

class BpDataLogPage final : public BpSizedLocationPage {
public:
  static const CRuntimeClass kRuntimeClass;
  static constexpr int kLocation = 11670;
  static constexpr int kSizeGroup = 11671;
  static constexpr int kSize = 11672;

  BpDataLogPage();
  const AFX_MSGMAP* GetMessageMap() const override;
  void LoadFromDescriptor(DataLogDescriptor& descriptor);
  bool StoreToDescriptor(DataLogDescriptor& descriptor);

protected:
  void DoDataExchange(CDataExchange* exchange) override;

private:
  LRESULT OnHelp();

  // 0 read or write, 1 read, 2 write: the radio buttons in their order.
  int access_ = 0;
};

}  // namespace Dbp
