// The model's entries, its change watch and the changes it makes through descriptors.
#include "driver/hardware/bpwindow/DbuBpAbstractView.h"

#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/BfUserBreakCategoryProvider.h"
#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"

#include <algorithm>
#include <chrono>

namespace {

int64_t WallSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Every breakpoint of the family in the kernel's order with its category and descriptor.
// A breakpoint its category makes no descriptor for is left out.
template <typename Visit>
void ForEachDescribed(Visit visit) {
  for (DkUserBreakCategoryProvider* listed : ListBreakCategories()) {
    auto* category = dynamic_cast<BfUserBreakCategoryProvider*>(listed);
    if (!category)
      continue;
    for (DkUserBreakpointBase* breakpoint : ListCategoryBreakpoints(category))
      if (std::unique_ptr<BfUserBreakpointDescr> descriptor = category->CreateDescriptor(breakpoint))
        visit(breakpoint, category, std::move(descriptor));
  }
}


}  // namespace

DbuBpAbstractView::DbuBpAbstractView(Clock clock)
    : IfIdleChore(false), clock_(clock ? std::move(clock) : Clock(WallSeconds)), lastCheck_(clock_()) {}

DbuBpAbstractView::~DbuBpAbstractView() = default;

void DbuBpAbstractView::Listen(Handler* handler) { GeSubjectEvent<DbuBpAbstractViewEvent>::Listen(this, handler); }

void DbuBpAbstractView::Unlisten(Handler* handler) { GeSubjectEvent<DbuBpAbstractViewEvent>::Unlisten(this, handler); }

void DbuBpAbstractView::NotifyHandlers() { GeSubjectEvent<DbuBpAbstractViewEvent>::Notify(this, {}); }

void DbuBpAbstractView::Rebuild() {
  entries_.clear();
  texts_.clear();
  std::vector<int32_t> ids;
  CopyDbuHitIds(ids);
  ForEachDescribed([&](DkUserBreakpointBase* breakpoint, BfUserBreakCategoryProvider* category,
                       std::unique_ptr<BfUserBreakpointDescr> descriptor) {
    const bool current = std::find(ids.begin(), ids.end(), breakpoint->GetId()) != ids.end();
    texts_.push_back(descriptor->GetText());
    entries_.push_back({std::move(descriptor), category, current});
  });
  // The marks just drawn are what the watch compares against next.
  currentIds_ = std::move(ids);
}

// The stand-in IDE has no source editor, so there are no breakpoint markers whose moved
// lines would first have to be taken into the locations.
void DbuBpAbstractView::CheckForChanges() {
  std::vector<std::string> texts;
  ForEachDescribed([&](DkUserBreakpointBase*, BfUserBreakCategoryProvider*,
                       std::unique_ptr<BfUserBreakpointDescr> descriptor) { texts.push_back(descriptor->GetText()); });
  if (texts.size() != texts_.size())
    return;
  if (texts != texts_) {
    NotifyHandlers();
    return;
  }
  std::vector<int32_t> ids;
  CopyDbuHitIds(ids);
  if (ids == currentIds_)
    return;
  currentIds_ = std::move(ids);
  NotifyHandlers();
}

void DbuBpAbstractView::SetEnabled(const std::vector<std::size_t>& indices, bool enabled) {
  bool changed = false;
  for (std::size_t index : indices) {
    BfUserBreakpointDescr& descriptor = *entries_.at(index).descriptor;
    if (descriptor.IsEnabled() == enabled)
      continue;
    descriptor.SetEnabled(enabled);
    descriptor.modified = true;
    descriptor.Apply();
    changed = true;
  }
  if (changed)
    KernelOption9();
}

void DbuBpAbstractView::SetAllEnabled(bool enabled) {
  std::vector<std::size_t> all(entries_.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    all[i] = i;
  SetEnabled(all, enabled);
}

void DbuBpAbstractView::Delete(const std::vector<std::size_t>& indices) {
  for (std::size_t index : indices) {
    BfUserBreakpointDescr& descriptor = *entries_.at(index).descriptor;
    descriptor.RequestDelete();
    descriptor.Apply();
  }
  KernelOption9();
}

void DbuBpAbstractView::OnKernelEvent(uint8_t code) {
  if (code == kDkEventBreakpointsChanged)
    NotifyHandlers();
}

bool DbuBpAbstractView::OnIdleChore() {
  const int64_t now = clock_();
  if (now >= lastCheck_ + 1) {
    lastCheck_ = now;
    CheckForChanges();
  }
  return false;
}
