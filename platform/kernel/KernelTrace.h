// How a kernel call looks in the trace: every argument and result written the
// same way on every run (texts quoted, records by content, other pointers only
// as "null" or a fixed word), so that traces can be compared as text.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace platform::kernel {

std::string QuoteText(const char* text);
std::string FormatLocation(const DkKernelLocation* location);
std::string FormatOptions(const uint8_t* options);

template <typename T>
std::string TraceValue(T value) {
  if constexpr (std::is_same_v<T, const char*>) {
    return QuoteText(value);
  } else if constexpr (std::is_same_v<T, const DkKernelLocation*>) {
    return FormatLocation(value);
  } else if constexpr (std::is_same_v<T, const uint8_t*>) {
    return FormatOptions(value);
  } else if constexpr (std::is_same_v<T, const DkPluginCallbacks*>) {
    return value ? "callbacks[" + std::to_string(DK_PLUGIN_CALLBACK_COUNT) + "]" : "null";
  } else if constexpr (std::is_pointer_v<T>) {
    if (!value) return "null";
    return std::is_const_v<std::remove_pointer_t<T>> ? "ptr" : "out";
  } else {
    static_assert(std::is_integral_v<T>);
    return std::to_string(static_cast<int64_t>(value));
  }
}

template <typename... A>
std::string TraceArguments(A... arguments) {
  std::string text;
  ((text += (text.empty() ? "" : ", ") + TraceValue(arguments)), ...);
  return text;
}

}  // namespace platform::kernel
