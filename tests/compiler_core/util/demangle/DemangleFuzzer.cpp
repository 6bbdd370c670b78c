// libFuzzer entry: every byte string goes through all demangler entry points; the sanitizers
// catch crashes, out-of-bounds reads and undefined arithmetic.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler_core/util/demangle/Demangle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that reading past the terminating NUL is caught.
  char* name = static_cast<char*>(std::malloc(size + 1));
  std::memcpy(name, data, size);
  name[size] = '\0';

  int status = 0;
  if (char* text = Demangle(name, nullptr, nullptr, &status)) std::free(text);

  std::size_t length = 8;
  char* small = static_cast<char*>(std::malloc(length));
  if (char* text = Demangle(name, small, &length, &status)) {
    std::free(text);
  } else {
    std::free(small);
  }

  char tiny[4];
  DemangleOnce(name, tiny, sizeof tiny);
  SetSimplifyStdNames(size % 2 == 0);
  DemangleAndStrip(name);
  std::free(name);
  return 0;
}
