// The driver's progress bar: the IDE framework's own bar in the IDE mode, a bar
// of the front end's dialog service otherwise. Made on the stack around a long
// operation; the front-end bar opens when the bar is first shown and closes when
// it goes.
#pragma once

#include "platform/orvikcore/IfProgressBar.h"

#include <cstdint>
#include <memory>
#include <string>

class DfProgressBar final : public IfProgressBar {
public:
  // The arguments are the framework bar's; outside the IDE mode the bar starts
  // indeterminate when the last flag is set, else at the lower limit.
  DfProgressBar(const std::string& title, const std::string& message, int64_t lower, int64_t upper, int style,
                int64_t delay, bool modal, bool indeterminate);
  ~DfProgressBar();

  bool UpdateAndCheck(int64_t value, const std::string& message) override;
  void Show1(const std::string& title, const std::string& message, int style, bool modal,
             bool indeterminate) override;

  // The front end's identifier of the open bar, -1 while none is open.
  int64_t FrontendBar() const { return state_->frontendBar; }

private:
  struct State {
    bool ideMode;
    int64_t frontendBar;
  };
  std::unique_ptr<State> state_;
};
