// Turns names mangled by the Itanium C++ ABI scheme back into readable C++ text for the
// compiler's messages and dumps. Malformed names never throw: they fail and are shown as given.
#pragma once

#include <cstddef>
#include <string>

// Result of one complete demangling pass into a caller's buffer.
struct DemangleOnceResult {
  bool error = false;     // the name is not valid, or the text did not fit
  bool overflow = false;  // the text did not fit; the buffer holds its first size - 1 characters
  std::size_t needed = 0; // characters of the text plus its terminating NUL
};

// Status values of Demangle.
enum : int {
  DemangleSuccess = 0,
  DemangleAllocationFailed = -1,
  DemangleInvalidName = -2,
  DemangleInvalidArguments = -3,
};

// In the manner of the ABI's run-time demangling interface: without a buffer the result is a
// new malloc'ed text; with a buffer and *length its capacity, the buffer is used or replaced
// by a larger one (the old one freed, *length updated). On failure the result is null, the
// caller's buffer is untouched and status (if given) tells why.
char* Demangle(const char* mangled, char* buffer, std::size_t* length, int* status);

// One pass into buffer (size characters including the NUL). The buffer is written only when
// the name is valid; on overflow it holds the truncated, terminated text.
DemangleOnceResult DemangleOnce(const char* mangled, char* buffer, std::size_t size);

// The demangled text, or mangled unchanged when it is not a valid name. Applies the short
// standard-class names when SetSimplifyStdNames is on.
std::string DemangleToString(const std::string& mangled);

// DemangleToString of what follows prefix in name; name unchanged without that prefix.
std::string DemangleWithPrefix(const std::string& prefix, const std::string& name);

// Whether name is prefix immediately followed by "_Z".
bool HasMangledSuffix(const std::string& prefix, const std::string& name);

// text without a leading "Typeinfo for " or, failing that, "Virtual function table for ".
std::string StripSpecialPrefix(const std::string& text);

std::string DemangleAndStrip(const std::string& name);
std::string DemangleWithPrefixAndStrip(const std::string& prefix, const std::string& name);

// Switches the short standard-class names on or off; answers the previous setting.
bool SetSimplifyStdNames(bool on);

// The rewriting that the switch enables: long forms such as
// "std::basic_ostream<char, std::char_traits<char>>" become "std::ostream".
std::string SimplifyStdNames(const std::string& text);
