// A simulator-family breakpoint placed at a location expression: placing it resolves the
// expression into zone/address pairs and registers one request per pair with the request
// registry; a failure takes out what was placed. The kind fills in each request.
#pragma once

#include "driver/framework/DkUle.h"
#include "driver/framework/KernelContext.h"
#include "driver/ui/breakpoints/BpRequest.h"
#include "driver/ui/breakpoints/DbpBreakTarget.h"
#include "driver/ui/breakpoints/DbpBreakpointBase.h"
#include "driver/ui/breakpoints/DbpBreakpointTexts.h"
#include "driver/ui/breakpoints/DbpRequestRegistry.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Dbp {

template <typename D>
class UleBreakpoint : public virtual BreakpointBase<D>, public virtual DkUleUserBreakpointBase {
public:
  // The registry never keeps a request of a breakpoint that is gone.
  ~UleBreakpoint() override { UninstallAll(); }

  // The kind's part of a request: its kind, and where it needs them the mask and count.
  virtual void FillRequest(const DkLocation& at, BpRequest& request, uint32_t& count) = 0;

  virtual bool InstallAt(const DkLocation& at, uint32_t count) {
    auto request = std::make_unique<BpRequest>();
    request->text = this->GetText(false);
    request->location = at;
    request->count = count;
    FillRequest(at, *request, request->count);
    if (request->count == 0)
      request->count = 1;
    request->handler = this;
    DbpRequestRegistry& registry = RequestRegistry();
    std::lock_guard<std::recursive_mutex> lock(TargetLock());
    if (!registry.GetTarget() || registry.GetTarget()->DriverResolveLocation(*request) != 0 ||
        !registry.RegisterRequest(*request))
      return false;
    requests_.push_back(std::move(request));
    return true;
  }

  // False when the registry keeps a request; the rest then stay placed.
  virtual bool UninstallAll() {
    std::lock_guard<std::recursive_mutex> lock(TargetLock());
    while (!requests_.empty()) {
      if (!RequestRegistry().UnregisterRequest(*requests_.front()))
        return false;
      requests_.erase(requests_.begin());
    }
    return true;
  }

  virtual void DescribeDetails(std::string& text) {
    std::vector<std::string> lines;
    ListRequests(lines);
    for (const std::string& line : lines)
      text += "\n    " + line;
  }

  virtual void ListRequests(std::vector<std::string>& lines) {
    std::lock_guard<std::recursive_mutex> lock(TargetLock());
    for (const auto& request : requests_)
      RequestRegistry().DescribeRequestBreakpoints(*request, lines);
  }

  bool Install() override {
    std::vector<DkLocation> pairs;
    ule_.GetZoneAddresses(pairs, 0);
    if (pairs.empty())
      return false;
    const int32_t size = ule_.GetSize();
    const uint32_t count = size > 0 ? static_cast<uint32_t>(size) : 1;
    for (const DkLocation& at : pairs) {
      if (!InstallAt(at, count)) {
        UninstallAll();
        return false;
      }
    }
    return true;
  }
  bool Uninstall() override { return UninstallAll(); }

  DkUleUserBreakpointBase* GetUleFace() override { return this; }
  int32_t Attach(DkUserBreakCategoryProvider& category) override { return DkUleUserBreakpointBase::Attach(category); }
  void GetUle(DkUle& out) override { out = ule_; }
  bool SetUle(const DkUle& ule) override {
    ule_ = ule;
    uleText_ = ule_.ToStringAlt();
    return true;
  }
  // The expression parsed in a new base context replaces the old one; the text is kept
  // only when the kernel made an expression of it.
  bool SetLocationText(const std::string& text) {
    ule_ = ParseUle(text, false, KernelContext::CreateBase(), 0);
    if (ule_.GetHandle() == 0)
      return false;
    uleText_ = text;
    return true;
  }
  const std::string& GetLocationText() const { return uleText_; }

  std::string GetText(bool details) override {
    std::string text = CategoryDisplayName(*this) + " @";
    AppendLocation(text, ule_);
    if (details)
      DescribeDetails(text);
    return text;
  }

  size_t PlacedRequestCount() const { return requests_.size(); }

protected:
  DkUle ule_;
  std::string uleText_;
  // In placement order.
  std::vector<std::unique_ptr<BpRequest>> requests_;
};

}  // namespace Dbp
