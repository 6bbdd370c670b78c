// Running the action of a hardware-family breakpoint, its saved form and its description.
#include "driver/ui/breakpoints/DbuBpAction.h"

#include "driver/framework/KernelContext.h"
#include "driver/framework/MessageFormat.h"
#include "driver/ui/breakpoints/DbuBpStdCondition.h"
#include "platform/orvikcore/IfPersistentStorage.h"

bool DbuBpAction::Run() const {
  if (text_.empty())
    return true;
  KernelValue discarded = KernelValue::Create();
  return expression_.Evaluate(discarded, KernelContext::CreateBase(), true, false, false) == 0;
}

void DbuBpAction::TakeText(const std::string& text) {
  text_ = text;
  if (!text.empty())
    expression_.CompileInNewContext(text, true);
}

void DbuBpAction::Assign(const DbuBpActionData& data) { TakeText(data.GetExpression()); }

void DbuBpAction::Write(IfPerOStream& stream) const { stream << text_; }

void DbuBpAction::Read(IfPerIStream& stream) {
  std::string text;
  stream >> text;
  TakeText(text);
}

bool DbuBpActionData::Validate() const { return DbuExpressionCompiles(text_); }

std::string DbuBpActionData::Describe() const {
  if (text_.empty())
    return MessageFormat(25604u).Str();
  return (MessageFormat(25603u) % text_).Str();
}
