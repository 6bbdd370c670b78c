// Progress bars of the framework stand-in.
#include "platform/orvikcore/IfProgressBar.h"

#include "platform/win32/CallJournal.h"

#include <atomic>

namespace {
std::atomic<bool> cancelPressed{false};
}

namespace platform::orvikcore {
void PressProgressCancel() { cancelPressed = true; }
void ReleaseProgressCancel() { cancelPressed = false; }
}  // namespace platform::orvikcore

IfProgressBar::IfProgressBar(std::string title, std::string message, int64_t lower, int64_t upper, int style,
                             int64_t, bool modal, bool indeterminate)
    : title_(std::move(title)),
      message_(std::move(message)),
      lower_(lower),
      upper_(upper),
      style_(style),
      modal_(modal),
      indeterminate_(indeterminate),
      value_(lower) {}

void IfProgressBar::Show() {
  if (shown_) return;
  shown_ = true;
  Show1(title_, message_, style_, modal_, indeterminate_);
}

bool IfProgressBar::UpdateAndCheck(int64_t value, const std::string& message) {
  platform::JournalRecord("IfProgressBar " + std::to_string(value) + " " + platform::JournalText(message.c_str()));
  return cancelPressed;
}

void IfProgressBar::Show1(const std::string& title, const std::string& message, int, bool, bool) {
  platform::JournalRecord("IfProgressBar show [" + platform::JournalText(title.c_str()) + "] " +
                          platform::JournalText(message.c_str()));
}

bool IfProgressBar::Set(int64_t value, bool show) {
  value_ = value;
  if (show) Show();
  if (!shown_) return false;
  return UpdateAndCheck(value, message_);
}

void IfProgressBar::SetLimits(int64_t lower, int64_t upper) {
  lower_ = lower;
  upper_ = upper;
}

void IfProgressBar::SetIndeterminate(bool indeterminate) { indeterminate_ = indeterminate; }

bool IfProgressBar::SetValue(IfProgressBar* bar, int64_t value) { return bar && bar->Set(value, false); }

bool IfProgressBar::SetIndeterminateValue() { return Set(value_ + 1, false); }
