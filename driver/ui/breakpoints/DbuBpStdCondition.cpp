// Deciding a hit with the standard condition, its saved form and its description.
#include "driver/ui/breakpoints/DbuBpStdCondition.h"

#include "driver/framework/KernelContext.h"
#include "driver/framework/MessageFormat.h"
#include "platform/orvikcore/IfPersistentStorage.h"

namespace {

constexpr int32_t kDbuConditionChanged = 1;

}  // namespace

bool DbuExpressionCompiles(const std::string& text) {
  if (text.empty())
    return true;
  KernelExpression scratch;
  return scratch.CompileInNewContext(text, true) == 0;
}

void DbuBpStdCondition::Impl::Notify(uint8_t code) {
  if (code != kDkEventCountsReset)
    return;
  skipsLeft = skipCount;
  previousValue.reset();
}

DbuBpStdCondition::DbuBpStdCondition() : impl_(std::make_unique<Impl>()) {}

int32_t DbuBpStdCondition::Evaluate() {
  Impl& state = *impl_;
  if (!state.expressionText.empty()) {
    KernelValue value = KernelValue::Create();
    if (state.expression.Evaluate(value, KernelContext::CreateBase(), true, false, false) != 0)
      return kFailed;
    bool qualifies = false;
    if (state.kind != kDbuConditionChanged) {
      qualifies = value.IsTrue();
    } else if (state.previousValue) {
      qualifies = value.Differs(*state.previousValue);
    } else {
      // The first look after a reset only learns the value.
      state.previousValue = std::make_unique<KernelValue>(state.valueSeed);
    }
    if (state.previousValue)
      state.previousValue->AssignFrom(value);
    if (!qualifies)
      return kGoOn;
  }
  if (state.skipsLeft == 0)
    return kStop;
  --state.skipsLeft;
  return kGoOn;
}

void DbuBpStdCondition::TakeExpression(const std::string& text) {
  impl_->expressionText = text;
  if (!text.empty())
    impl_->expression.CompileInNewContext(text, true);
}

void DbuBpStdCondition::Assign(const DbuBpStdConditionData& data) {
  impl_->skipCount = data.GetSkipCount();
  impl_->skipsLeft = data.GetSkipsLeft();
  TakeExpression(data.GetExpression());
  impl_->kind = data.GetKind();
  impl_->previousValue.reset();
}

void DbuBpStdCondition::Write(IfPerOStream& stream) const {
  stream << impl_->skipCount << impl_->expressionText << static_cast<uint32_t>(impl_->kind);
}

void DbuBpStdCondition::Read(IfPerIStream& stream) {
  uint32_t skipCount = 0;
  std::string text;
  uint32_t kind = 0;
  stream >> skipCount >> text >> kind;
  impl_->skipCount = impl_->skipsLeft = skipCount;
  TakeExpression(text);
  impl_->kind = kind != 0 ? kDbuConditionChanged : 0;
  impl_->previousValue.reset();
}

DbuBpStdConditionData::DbuBpStdConditionData(const DbuBpStdCondition& condition)
    : skipCount_(condition.State().skipCount),
      skipsLeft_(condition.State().skipsLeft),
      kind_(condition.State().kind),
      expressionText_(condition.State().expressionText) {}

bool DbuBpStdConditionData::Validate() const { return DbuExpressionCompiles(expressionText_); }

std::string DbuBpStdConditionData::Describe() const {
  std::string text;
  if (!expressionText_.empty())
    text = (MessageFormat(kind_ == kDbuConditionChanged ? 25606u : 25605u) % expressionText_).Str();
  if (skipCount_ != 0) {
    if (!text.empty())
      text += ", ";
    text += (MessageFormat(25607u) % skipCount_ % skipsLeft_).Str();
  }
  return text;
}
