// Placing the hardware family's breakpoints in the target and deciding their hits.
#include "driver/ui/breakpoints/DbuBreakpoints.h"

#include "driver/framework/DkTasks.h"
#include "driver/framework/KernelContext.h"
#include "driver/framework/MessageFormat.h"
#include "driver/ui/breakpoints/BfUserBreakCategoryProvider.h"
#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"
#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "platform/win32/Win32Windows.h"

#include <algorithm>
#include <mutex>

namespace Dbu {

namespace {

constexpr int16_t kDbuTargetBusy = 10;

}  // namespace

int UserLowLevelBreakpoint::OnBreak(intptr_t) { return owner_ && owner_->OnHit() ? 2 : 0; }

bool UserLowLevelBreakpoint::Set(const DkLocation& location, uint32_t kind, uint32_t count, uintptr_t link) {
  BpRequest request;
  request.location = location;
  request.kind = kind;
  request.link = link;
  request.text = owner_->GetSummary();
  int16_t result = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(TargetLock());
    result = LowLevelBreakRegistry().AddLowLevelBreak(this, request, count, handle_);
  }
  if (result == 0)
    return true;
  handle_ = 0;
  KernelMessage(MessageFormat(result == kDbuTargetBusy ? 25627u : 25628u).Str());
  return false;
}

bool UserLowLevelBreakpoint::Clear() {
  int16_t result = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(TargetLock());
    result = LowLevelBreakRegistry().RemoveLowLevelBreak(handle_);
  }
  if (result == 0) {
    handle_ = 0;
    return true;
  }
  KernelMessage(MessageFormat(result == kDbuTargetBusy ? 25629u : 25630u).Str());
  return false;
}

void UserLowLevelBreakpoint::Describe(std::vector<std::string>& lines) const {
  std::lock_guard<std::recursive_mutex> lock(TargetLock());
  LowLevelBreakRegistry().DescribeRequestBreakpoints(handle_, lines);
}

std::string CommonBreakpoint::GetCategoryName() { return category_->GetName(); }

bool CommonBreakpoint::Rearm(bool enable) {
  if (!enable)
    return IsEnabled() ? SetEnabled(false) : true;
  if (IsEnabled() && !SetEnabled(false))
    return false;
  return SetEnabled(true);
}

bool CommonBreakpoint::IsTaskCurrent() { return !taskSpecific_ || DkGetCurrentTask() == task_; }

bool CommonBreakpoint::OnHit() {
  if (!IsTaskCurrent() || !CheckCondition())
    return false;
  RunAction();
  RecordDbuHitId(GetId());
  return true;
}

bool CommonBreakpoint::CheckCondition() {
  const int32_t result = condition_.Evaluate();
  if (result == DbuBpStdCondition::kGoOn)
    return false;
  if (result == DbuBpStdCondition::kFailed) {
    MessageBeep(MB_ICONEXCLAMATION);
    KernelPost(3, (MessageFormat(25615u) % GetSummary()).Str());
    return true;
  }
  KernelPost(1, (MessageFormat(25614u) % GetSummary()).Str());
  return true;
}

std::string CommonBreakpoint::GetText(bool) { return GetSummary(); }

CommonUleBreakpoint::~CommonUleBreakpoint() {
  for (UserLowLevelBreakpoint* registration : lowLevelBreaks_) {
    if (registration->Clear())
      delete registration;
    else
      registration->Orphan();
  }
}

bool CommonUleBreakpoint::SetEnabled(bool on) { return on ? Enable() : Disable(); }

bool CommonUleBreakpoint::Enable() {
  if (enabled_)
    return true;
  if (!IsSessionStarted()) {
    // Placed when the session starts.
    enabled_ = true;
    return true;
  }
  if (location_.ToExpressionUle().GetHandle() != 0) {
    KernelExpression expression;
    if (expression.CompileInNewContext(location_.ToString(), true) == 0) {
      KernelValue value = KernelValue::Create();
      if (expression.EvaluateInNewContext(value, false, true, true) != 0)
        return false;
    }
  }
  std::vector<DkLocation> pairs;
  location_.GetZoneAddresses(pairs, 0);
  const int32_t size = location_.GetSize();
  const uint32_t count = size > 0 ? static_cast<uint32_t>(size) : 1;
  for (const DkLocation& at : pairs)
    if (CreateLowLevelBreak(at, count))
      enabled_ = true;
  return enabled_;
}

bool CommonUleBreakpoint::Disable() {
  if (!enabled_)
    return true;
  while (!lowLevelBreaks_.empty()) {
    UserLowLevelBreakpoint* first = lowLevelBreaks_.front();
    if (!first->Clear())
      return false;
    lowLevelBreaks_.erase(lowLevelBreaks_.begin());
    delete first;
  }
  enabled_ = false;
  return true;
}

bool CommonUleBreakpoint::AddLowLevelBreak(const DkLocation& at, uint32_t kind, uint32_t count, uintptr_t link) {
  auto* registration = new UserLowLevelBreakpoint(this);
  if (!registration->Set(at, kind, count, link)) {
    delete registration;
    return false;
  }
  lowLevelBreaks_.push_back(registration);
  return true;
}

std::string CommonUleBreakpoint::GetText(bool details) {
  std::string text = GetSummary();
  if (!details)
    return text;
  for (const UserLowLevelBreakpoint* registration : lowLevelBreaks_) {
    std::vector<std::string> lines;
    registration->Describe(lines);
    for (const std::string& line : lines)
      text += "\n    " + line;
  }
  return text;
}

}  // namespace Dbu
