// The breakpoint pages that edit the sheet's descriptor itself as the user changes it: the
// first location typed makes a descriptor, an emptied location gives it up.
#pragma once

#include "driver/ui/breakpoints/DbuDescriptors.h"
#include "driver/ui/breakpoints/DbuLocationPage.h"

#include <memory>
#include <vector>

namespace Dbu {

class InPlacePage : public LocationPage {
public:
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void DetachDescriptor() override { current_ = nullptr; }
  BfUserBreakpointDescr* GetDescriptor() override { return current_; }
  const AFX_MSGMAP* GetMessageMap() const override;

protected:
  InPlacePage(const char* templateName, int locationId);
  // The sheet's descriptor when it is of the page's kind, else null.
  virtual BfUserBreakpointDescr* OfKind(BfUserBreakpointDescr* descriptor) = 0;
  virtual std::unique_ptr<BfUserBreakpointDescr> NewDescriptor() = 0;
  // The control values from the current descriptor, or those of a new page without one.
  virtual void Load() = 0;
  // A descriptor just made from the first location typed takes the page's other settings.
  virtual void TakeSettings() {}
  // Exchanges the location; when saving with a descriptor, writes it in and answers true.
  bool ExchangeLocation(CDataExchange* exchange) { return ExchangeLocationInto(exchange, current_); }
  // Forgets the descriptor when it can be set or is untouched, else refuses it.
  void Accept(CDataExchange* exchange);
  // After the user changed the current descriptor: marked modified and the sheet told.
  void Changed();
  BfUserBreakpointDescr* current_ = nullptr;

private:
  void OnLocationChange(UINT id);

  // The descriptors the page made and handed to the sheet, which owns none.
  std::vector<std::unique_ptr<BfUserBreakpointDescr>> made_;
};

// The kind test and the new descriptor of one descriptor kind.
template <class Descr>
class InPlacePageOf : public InPlacePage {
protected:
  using InPlacePage::InPlacePage;
  BfUserBreakpointDescr* OfKind(BfUserBreakpointDescr* descriptor) override { return dynamic_cast<Descr*>(descriptor); }
  std::unique_ptr<BfUserBreakpointDescr> NewDescriptor() override { return std::make_unique<Descr>(); }
  Descr* Current() { return static_cast<Descr*>(current_); }
};

}  // namespace Dbu
