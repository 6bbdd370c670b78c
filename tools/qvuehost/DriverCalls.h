// Calling a driver entry with empty arguments and writing its answer: integers
// are 0, texts are "", and every pointer points at zeroed scratch memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace host {

// Zeroed memory that an entry may read or write through any pointer argument.
struct Scratch {
  alignas(16) unsigned char bytes[4096];
  Scratch() { std::memset(bytes, 0, sizeof bytes); }
};

template <typename T>
T EmptyArgument(Scratch& scratch) {
  if constexpr (std::is_same_v<T, const char*>) {
    return "";
  } else if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<T>(scratch.bytes);
  } else {
    return T{};
  }
}

// Calls fn with empty arguments; answers its result as text.
template <typename R, typename... A>
std::string CallEmpty(R (*fn)(A...)) {
  Scratch scratch;
  if constexpr (std::is_void_v<R>) {
    fn(EmptyArgument<A>(scratch)...);
    return "done";
  } else {
    return std::to_string(static_cast<int64_t>(fn(EmptyArgument<A>(scratch)...)));
  }
}

}  // namespace host
