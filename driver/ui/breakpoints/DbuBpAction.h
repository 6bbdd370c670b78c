// The action of a hardware-family user breakpoint: an expression evaluated for its side
// effects when the breakpoint stops. The live form holds the compiled expression, the
// value form only the text.
#pragma once

#include "driver/framework/KernelValue.h"

#include <string>

class IfPerIStream;
class IfPerOStream;
class DbuBpActionData;

class DbuBpAction {
public:
  // True when there is nothing to do or the evaluation succeeded.
  bool Run() const;
  // A text that does not compile is taken: Run then answers false.
  void Assign(const DbuBpActionData& data);
  void Write(IfPerOStream& stream) const;
  void Read(IfPerIStream& stream);

  const std::string& Text() const { return text_; }

private:
  void TakeText(const std::string& text);

  KernelExpression expression_;
  std::string text_;
};

class DbuBpActionData {
public:
  DbuBpActionData() = default;
  explicit DbuBpActionData(const DbuBpAction& action) : text_(action.Text()) {}

  const std::string& GetExpression() const { return text_; }
  void SetExpression(const std::string& text) { text_ = text; }
  bool Validate() const;
  std::string Describe() const;

private:
  std::string text_;
};
