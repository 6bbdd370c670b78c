// Runs an action that may refuse a value and answers the refusal's text (std::invalid_argument),
// or "accepted".
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

inline std::string InvalidArgumentText(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "accepted";
}
