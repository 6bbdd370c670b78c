// The log kind's lines.
#include "driver/ui/breakpoints/DbpLogBreakpoint.h"

#include "driver/framework/KernelContext.h"
#include "driver/framework/KernelValue.h"
#include "driver/framework/MessageFormat.h"

namespace Dbp {

void LogBreakpoint::SetDescriptor(const LogDescriptor& descriptor) {
  SetLocationText(descriptor.location);
  // The log kind carries no skip count, so the condition gets 0 here, and GetDescriptor drops the
  // count it reads back.
  Condition().SetCondition(descriptor.condition, descriptor.conditionTrue, 0);
  SetTask(descriptor.task, descriptor.taskSpecific);
  message_ = descriptor.message;
  macroStyle_ = descriptor.macroStyle;
}

void LogBreakpoint::GetDescriptor(LogDescriptor& descriptor) {
  descriptor.location = GetLocationText();
  uint32_t skips = 0;
  descriptor.conditionTrue = Condition().GetCondition(descriptor.condition, skips);
  descriptor.taskSpecific = GetTask(descriptor.task);
  descriptor.message = message_;
  descriptor.macroStyle = macroStyle_;
}

// The message as it stands, or the value of the message macro over it; a message that does
// not compile or evaluate logs the kernel's reason.
std::string LogBreakpoint::LineText() const {
  std::string line = message_;
  if (!macroStyle_ || message_.empty())
    return line;
  KernelExpression expression;
  const KernelContext context = KernelContext::Create();
  // The same string serves as input and as error output: a non-zero result here or from Evaluate
  // returns whatever reason was put into it.
  if (expression.Compile("__smessage " + message_, context, false, &line) != 0)
    return line;
  KernelValue value = KernelValue::Create();
  if (expression.Evaluate(value, context, false, false, false, &line) != 0)
    return line;
  std::string text;
  // Strips the first and last character of the formatted value, so a quoted "x=5" logs as x=5. The
  // size test keeps substr from throwing on an empty text, and a text of exactly two characters
  // gives an empty line.
  if (value.Format(text, 0, true) == 0 && text.size() >= 2)
    return text.substr(1, text.size() - 2);
  MessageFormat failed(25620u);
  failed % message_;
  return failed.Str();
}

int LogBreakpoint::LogHit() {
  if (!TaskMatches(Task()) || !Condition().Evaluate())
    return kGoOn;
  KernelLog("[" + LocationText(ule_) + "] #" + std::to_string(hits_) + " " + LineText());
  // Counted after the write and only for hits that were logged, so the first line is #0 and
  // filtered hits leave no gaps.
  ++hits_;
  return kGoOn;
}

}  // namespace Dbp
