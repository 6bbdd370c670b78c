// The breakpoint pages that edit a copy of the sheet's descriptor and commit it when they
// are left: a page found empty gives an existing breakpoint up, and one that cannot be set
// is refused and stays.
#pragma once

#include "driver/ui/breakpoints/DbuDescriptors.h"
#include "driver/ui/breakpoints/DbuLocationPage.h"

#include <memory>

namespace Dbu {

class WorkingCopyPage : public LocationPage {
public:
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void DetachDescriptor() override { copy_.reset(); }
  BfUserBreakpointDescr* GetDescriptor() override { return copy_.get(); }
  const AFX_MSGMAP* GetMessageMap() const override;

protected:
  WorkingCopyPage(const char* templateName, int locationId);
  void OnChange(UINT id);
  // Exchanges the location; when saving the user's changes, writes it into the copy and
  // answers true.
  bool ExchangeLocation(CDataExchange* exchange) {
    return ExchangeLocationInto(exchange, changed_ ? copy_.get() : nullptr);
  }
  // Refuses the copy, keeping the page, unless it can be set.
  void Check(CDataExchange* exchange);

  // A copy of the sheet's descriptor when it is of the page's kind, else null.
  virtual std::unique_ptr<BfUserBreakpointDescr> CopyOf(BfUserBreakpointDescr* descriptor) = 0;
  virtual std::unique_ptr<BfUserBreakpointDescr> NewDescriptor() = 0;
  // All fields of the copy into the sheet's descriptor, which is of the page's kind.
  virtual void Commit(BfUserBreakpointDescr& source, const BfUserBreakpointDescr& copy) = 0;
  // The controls' values from the copy, of the source or new.
  virtual void Load(bool fromSource) = 0;
  virtual bool IsEmpty() const { return location_.empty(); }

  std::unique_ptr<BfUserBreakpointDescr> copy_;

private:
  // Set by the user's changes only, not by the page loading its controls.
  bool changed_ = false;
  // The sheet's descriptor; null for a new breakpoint.
  BfUserBreakpointDescr* source_ = nullptr;
  // A new breakpoint's descriptor handed to the sheet, kept while the sheet may apply it.
  std::unique_ptr<BfUserBreakpointDescr> handedOver_;
};

// The copy operations of one descriptor kind on a page of that kind.
template <class Descr, class Base>
class PageOf : public Base {
protected:
  using Base::Base;
  std::unique_ptr<BfUserBreakpointDescr> CopyOf(BfUserBreakpointDescr* descriptor) override {
    auto* source = dynamic_cast<Descr*>(descriptor);
    return source ? std::make_unique<Descr>(*source) : nullptr;
  }
  std::unique_ptr<BfUserBreakpointDescr> NewDescriptor() override { return std::make_unique<Descr>(); }
  void Commit(BfUserBreakpointDescr& source, const BfUserBreakpointDescr& copy) override {
    static_cast<Descr&>(source) = static_cast<const Descr&>(copy);
  }
  Descr& Copy() { return static_cast<Descr&>(*this->copy_); }
};

}  // namespace Dbu
