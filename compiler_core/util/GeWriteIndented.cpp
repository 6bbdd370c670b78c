// Indented multi-line output through the stream's GeFreshBuf.
#include "compiler_core/util/GeWriteIndented.h"

#include "compiler_core/util/GeFreshBuf.h"

#include <ostream>

std::ostream& operator<<(std::ostream& stream, const GeWriteIndented& indented) {
  const auto align = [&] {
    if (GeFreshBuf* buffer = GeFreshBuf::OfStream(stream)) buffer->AlignToColumn(indented.column);
  };
  std::string_view rest = indented.text;
  align();
  for (size_t newline = rest.find('\n'); newline != std::string_view::npos;
       newline = rest.find('\n')) {
    stream.write(rest.data(), static_cast<std::streamsize>(newline)).put('\n');
    stream.flush();
    align();
    rest.remove_prefix(newline + 1);
  }
  return stream.write(rest.data(), static_cast<std::streamsize>(rest.size()));
}
