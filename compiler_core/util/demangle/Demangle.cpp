// The demangler's entry points: one attempt (with the retry that conversion operators may
// need), the ABI-style buffer handling, and the string forms used by messages.
#include "compiler_core/util/demangle/Demangle.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "compiler_core/util/demangle/DemangleParser.h"
#include "compiler_core/util/demangle/DemangleRenderer.h"

namespace {

// Feeds a mangled name through parser and renderer and delivers the text in three ways: into
// caller memory in one pass, as malloc'ed text with a status, or as a std::string. The last two
// build on the first: they try a buffer of fixed or given size and, when the text does not fit,
// repeat the whole pass with the exact size it reported. The prefix and strip helpers sit on top
// of the string form, which is also where this switch is read.
bool simplifyStdNames = false;

std::optional<std::string> Attempt(std::string_view mangled, bool retry, bool& conversionSeen) {
  // The arena owns the nodes root points into and dies with this call, so the text must be
  // rendered into its own string before returning.
  demangle::NodeArena arena;
  demangle::Parser parser(mangled, arena, retry);
  const demangle::Node* root = parser.ParseWhole();
  // Reported before the null test, because DemangleText needs it when the attempt has failed.
  conversionSeen = parser.ConversionSeen();
  if (!root) return std::nullopt;
  std::string text;
  if (!demangle::RenderName(root, parser.CapturedArguments(), text)) return std::nullopt;
  return text;
}

// The demangled text, or nothing when the name is invalid.
std::optional<std::string> DemangleText(const char* mangled) {
  bool conversionSeen = false;
  std::optional<std::string> text = Attempt(mangled, false, conversionSeen);
  // A name that succeeded keeps its first reading; the other reading is tried just when there is
  // no text and a conversion operator was met.
  if (!text && conversionSeen) text = Attempt(mangled, true, conversionSeen);
  return text;
}

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

DemangleOnceResult DemangleOnce(const char* mangled, char* buffer, std::size_t size) {
  DemangleOnceResult result;
  const std::optional<std::string> text = mangled ? DemangleText(mangled) : std::nullopt;
  if (!text) {
    result.error = true;
    return result;
  }
  result.needed = text->size() + 1;
  // A text of 5 characters needs 6: size 6 fits, while size 5 stores 4 characters and a NUL.
  if (result.needed > size) {
    result.error = true;
    result.overflow = true;
    if (buffer && size > 0) {
      std::memcpy(buffer, text->data(), size - 1);
      buffer[size - 1] = '\0';
    }
    return result;
  }
  if (buffer) std::memcpy(buffer, text->c_str(), result.needed);
  return result;
}

char* Demangle(const char* mangled, char* buffer, std::size_t* length, int* status) {
  auto answer = [status](int value, char* result) {
    if (status) *status = value;
    return result;
  };
  if (!mangled || (buffer && !length)) return answer(DemangleInvalidArguments, nullptr);

  if (buffer) {
    const DemangleOnceResult first = DemangleOnce(mangled, buffer, *length);
    if (!first.error) return answer(DemangleSuccess, buffer);
    if (!first.overflow) return answer(DemangleInvalidName, nullptr);
    char* grown = static_cast<char*>(std::malloc(first.needed));
    if (!grown) return answer(DemangleAllocationFailed, nullptr);
    if (DemangleOnce(mangled, grown, first.needed).error) {
      std::free(grown);
      return answer(DemangleInvalidName, nullptr);
    }
    // The caller's buffer must come from malloc, since it is freed here.
    std::free(buffer);
    *length = first.needed;
    return answer(DemangleSuccess, grown);
  }

  char work[256];
  const DemangleOnceResult first = DemangleOnce(mangled, work, sizeof work);
  // Overflow sets error too, so a valid but long name has to pass this test; needed then holds the
  // exact size to allocate.
  if (first.error && !first.overflow) return answer(DemangleInvalidName, nullptr);
  char* result = static_cast<char*>(std::malloc(first.needed));
  if (!result) return answer(DemangleAllocationFailed, nullptr);
  if (!first.overflow) {
    std::memcpy(result, work, first.needed);
  } else if (DemangleOnce(mangled, result, first.needed).error) {
    std::free(result);
    return answer(DemangleInvalidName, nullptr);
  }
  return answer(DemangleSuccess, result);
}

std::string DemangleToString(const std::string& mangled) {
  std::string buffer(1000, '\0');
  DemangleOnceResult result = DemangleOnce(mangled.c_str(), buffer.data(), buffer.size());
  if (result.overflow) {
    buffer.assign(result.needed, '\0');
    result = DemangleOnce(mangled.c_str(), buffer.data(), buffer.size());
  }
  if (result.error) return mangled;
  // needed counts the NUL, which must not become part of the string.
  buffer.resize(result.needed - 1);
  return simplifyStdNames ? SimplifyStdNames(buffer) : buffer;
}

std::string DemangleWithPrefix(const std::string& prefix, const std::string& name) {
  if (!StartsWith(name, prefix)) return name;
  return DemangleToString(name.substr(prefix.size()));
}

bool HasMangledSuffix(const std::string& prefix, const std::string& name) {
  // compare clips to what is left of name, so a name ending right after prefix gives false.
  return StartsWith(name, prefix) && name.compare(prefix.size(), 2, "_Z") == 0;
}

std::string StripSpecialPrefix(const std::string& text) {
  for (std::string_view prefix : {std::string_view("Typeinfo for "), std::string_view("Virtual function table for ")})
    if (StartsWith(text, prefix)) return text.substr(prefix.size());
  return text;
}

std::string DemangleAndStrip(const std::string& name) { return StripSpecialPrefix(DemangleToString(name)); }

std::string DemangleWithPrefixAndStrip(const std::string& prefix, const std::string& name) {
  return StripSpecialPrefix(DemangleWithPrefix(prefix, name));
}

bool SetSimplifyStdNames(bool on) {
  const bool previous = simplifyStdNames;
  simplifyStdNames = on;
  return previous;
}
