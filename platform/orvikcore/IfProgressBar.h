// The IDE framework's progress bar, headless: it keeps limits, value and whether
// it is shown, records what a person would see in the call journal and reports a
// cancel once a test has pressed the cancel button.
#pragma once

#include <cstdint>
#include <string>

class IfProgressBar {
public:
  // style and delay are the framework's display choices; a bar starts hidden.
  IfProgressBar(std::string title, std::string message, int64_t lower, int64_t upper, int style, int64_t delay,
                bool modal, bool indeterminate);
  IfProgressBar(const IfProgressBar&) = delete;
  IfProgressBar& operator=(const IfProgressBar&) = delete;

  // Shows the bar (once) through Show1.
  virtual void Show();
  // Updates the shown bar; true when the user asked to cancel.
  virtual bool UpdateAndCheck(int64_t value, const std::string& message);
  virtual void Show1(const std::string& title, const std::string& message, int style, bool modal, bool indeterminate);

  // Stores the value and, when the bar is shown (show shows it first), updates
  // it; true when the user asked to cancel.
  bool Set(int64_t value, bool show);
  void SetLimits(int64_t lower, int64_t upper);
  void SetIndeterminate(bool indeterminate);
  // Set without showing, for callers whose bar may be absent (null).
  static bool SetValue(IfProgressBar* bar, int64_t value);
  // One step of an indeterminate bar.
  bool SetIndeterminateValue();

  bool IsShown() const { return shown_; }
  int64_t Value() const { return value_; }
  int64_t Lower() const { return lower_; }
  int64_t Upper() const { return upper_; }
  bool Indeterminate() const { return indeterminate_; }

protected:
  // Not virtual: bars live on the stack and are never deleted through the base.
  ~IfProgressBar() = default;

private:
  std::string title_;
  std::string message_;
  int64_t lower_;
  int64_t upper_;
  int style_;
  bool modal_;
  bool indeterminate_;
  int64_t value_;
  bool shown_ = false;
};

namespace platform::orvikcore {

// The person presses cancel on every bar the IDE shows until ReleaseProgressCancel.
void PressProgressCancel();
void ReleaseProgressCancel();

}  // namespace platform::orvikcore
