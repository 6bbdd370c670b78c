// The standard condition of a hardware-family user breakpoint: an expression that must be
// true or must have changed, then a number of qualifying hits to let pass. The live form
// keeps the compiled expression and the run-time state; the value form only the settings,
// for descriptors, pages, macros and saving.
#pragma once

#include "driver/framework/DkNotify.h"
#include "driver/framework/KernelValue.h"

#include <cstdint>
#include <memory>
#include <string>

class IfPerIStream;
class IfPerOStream;
class DbuBpStdConditionData;

class DbuBpStdCondition {
public:
  // Evaluate's answers.
  static constexpr int32_t kStop = 0;
  static constexpr int32_t kFailed = 1;
  static constexpr int32_t kGoOn = 2;

  class Impl final : public DkNotifySubscriber {
  public:
    // Event 2 gives back the skips and forgets the value seen before.
    void Notify(uint8_t code) override;

    uint32_t skipCount = 0;
    uint32_t skipsLeft = 0;
    int32_t kind = 0;
    KernelExpression expression;
    std::string expressionText;
    KernelValueStore valueSeed;
    std::unique_ptr<KernelValue> previousValue;
  };

  DbuBpStdCondition();
  DbuBpStdCondition(const DbuBpStdCondition&) = delete;
  DbuBpStdCondition& operator=(const DbuBpStdCondition&) = delete;

  int32_t Evaluate();
  // An expression that does not compile is taken: Evaluate then answers kFailed.
  void Assign(const DbuBpStdConditionData& data);
  void Write(IfPerOStream& stream) const;
  // Loading always restarts the skips.
  void Read(IfPerIStream& stream);

  const Impl& State() const { return *impl_; }

private:
  void TakeExpression(const std::string& text);

  std::unique_ptr<Impl> impl_;
};

class DbuBpStdConditionData {
public:
  DbuBpStdConditionData() = default;
  explicit DbuBpStdConditionData(const DbuBpStdCondition& condition);

  uint32_t GetSkipCount() const { return skipCount_; }
  uint32_t GetSkipsLeft() const { return skipsLeft_; }
  void SetSkipCount(uint32_t count) { skipCount_ = skipsLeft_ = count; }
  const std::string& GetExpression() const { return expressionText_; }
  int32_t GetKind() const { return kind_; }
  void SetExpression(const std::string& text, int32_t kind) {
    expressionText_ = text;
    kind_ = kind;
  }

  // Whether the expression, if any, compiles.
  bool Validate() const;
  // Empty without an expression and without skips.
  std::string Describe() const;

private:
  uint32_t skipCount_ = 0;
  uint32_t skipsLeft_ = 0;
  int32_t kind_ = 0;
  std::string expressionText_;
};

// Whether the text is empty or compiles in a new context.
bool DbuExpressionCompiles(const std::string& text);
