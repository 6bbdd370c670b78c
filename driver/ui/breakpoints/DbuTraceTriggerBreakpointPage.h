// The pages of the hardware family's trace start and stop breakpoints: a location only.
#pragma once

#include "driver/ui/breakpoints/DbuInPlacePage.h"

// Declares two pages that differ only in their template and in the descriptor they make. Their
// shared base leaves NewDescriptor open and so cannot be created by itself.
struct CRuntimeClass;

namespace Dbu {

class TraceTriggerBreakpointPage : public InPlacePage {
public:
  // The id is the same in both templates, so the base can use it for either page.
  static constexpr int kLocation = 11633;

  const AFX_MSGMAP* GetMessageMap() const override;

protected:
  explicit TraceTriggerBreakpointPage(const char* templateName);
  BfUserBreakpointDescr* OfKind(BfUserBreakpointDescr* descriptor) override;
  // Apart from the location these pages hold no values, so there is nothing to fill from a
  // descriptor.
  void Load() override {}
  void DoDataExchange(CDataExchange* exchange) override;

private:
  LRESULT OnHelp();
};

class TraceStartBreakpointPage final : public TraceTriggerBreakpointPage {
public:
  static const CRuntimeClass kRuntimeClass;
  TraceStartBreakpointPage();

protected:
  std::unique_ptr<BfUserBreakpointDescr> NewDescriptor() override;
};

class TraceStopBreakpointPage final : public TraceTriggerBreakpointPage {
public:
  static const CRuntimeClass kRuntimeClass;
  TraceStopBreakpointPage();

protected:
  std::unique_ptr<BfUserBreakpointDescr> NewDescriptor() override;
};

}  // namespace Dbu
