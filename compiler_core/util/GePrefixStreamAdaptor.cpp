// Line prefixes inserted on the way to the stream's own buffer.
#include "compiler_core/util/GePrefixStreamAdaptor.h"

#include <string_view>

GePrefixStreamAdaptor::GePrefixStreamAdaptor(std::ios& stream) : GeForwardingStreambuf(stream) {}

GePrefixStreamAdaptor::GePrefixStreamAdaptor(std::ios& stream, std::string prefix)
    : GeForwardingStreambuf(stream), prefix_(std::move(prefix)) {}

GePrefixStreamAdaptor::int_type GePrefixStreamAdaptor::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return Forward(c);
  const bool newline = traits_type::to_char_type(c) == '\n';
  if (atLineStart_) {
    std::string_view prefix = prefix_;
    if (newline) prefix = prefix.substr(0, prefix.find_last_not_of(' ') + 1);
    if (!ForwardText(prefix)) return traits_type::eof();
  }
  atLineStart_ = newline;
  return Forward(c);
}
