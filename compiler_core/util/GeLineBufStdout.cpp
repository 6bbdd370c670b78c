// Line-buffered standard output.
#include "compiler_core/util/GeLineBufStdout.h"

#include <cstdio>

namespace {

// setvbuf keeps using the buffer until the process ends, so it must be static.
char stdoutBuffer[512];

}  // namespace

GeLineBufStdout::GeLineBufStdout(std::ios& stream) : GeForwardingStreambuf(stream) {
  ++instances_;
  std::fflush(stdout);
  std::setvbuf(stdout, stdoutBuffer, _IOLBF, sizeof stdoutBuffer);
}

GeLineBufStdout::int_type GeLineBufStdout::overflow(int_type c) {
  const int_type result = Forward(c);
  if (!traits_type::eq_int_type(c, traits_type::eof()) && traits_type::to_char_type(c) == '\n')
    sync();
  return result;
}
