// Message contents written through the front end's writer to the stream the console names.
#include "compiler_core/parser/tqf_specific/PaMessageContent.h"

#include "compiler_core/parser/tqf/error/error.h"

#include <cstdio>
#include <cwchar>
#include <iostream>
#include <utility>

namespace {

// The writer's current output stream, set for the length of one Write.
std::ostream* current_stream = nullptr;

void write_to_current_stream(const char* bytes, size_t length) {
  WriteEscapedForConsole(*current_stream, bytes, length);
}

}  // namespace

void WriteEscapedForConsole(std::ostream& stream, const char* bytes, size_t length) {
  if (&stream != &std::cout && &stream != &std::cerr) {
    stream.write(bytes, std::streamsize(length));
    return;
  }
  std::mbstate_t state{};
  size_t i = 0;
  while (i < length) {
    size_t size = std::mbrlen(bytes + i, length - i, &state);
    if (size == 0) size = 1;  // a NUL byte is passed on as it is
    if (size != size_t(-1) && size != size_t(-2)) {
      stream.write(bytes + i, std::streamsize(size));
      i += size;
      continue;
    }
    // A run of bytes that start no valid character is shown once, by its first byte.
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(uint8_t(bytes[i])));
    stream << escape;
    state = std::mbstate_t{};
    for (++i; i < length; ++i) {
      std::mbstate_t probe{};
      size_t next = std::mbrlen(bytes + i, length - i, &probe);
      if (next != size_t(-1) && next != size_t(-2)) break;
    }
  }
}

void PaMessageContent::Release() {
  if (--count_ == 0) delete this;
}

PaMessageContent::~PaMessageContent() { release_message_text(text_); }

void PaMessageContent::Write(uint16_t indent, uint16_t& column, uint16_t width, uint8_t flag, std::ostream& stream) {
  struct CurrentStream {
    std::ostream* previous;
    explicit CurrentStream(std::ostream& stream) : previous(std::exchange(current_stream, &stream)) {}
    ~CurrentStream() { current_stream = previous; }
  } scope(stream);
  write_message_text(text_, &column, width, indent, write_to_current_stream, flag != 0);
}
