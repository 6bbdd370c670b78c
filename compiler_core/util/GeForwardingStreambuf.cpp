// Installation, removal and plain forwarding of the stream adaptors.
#include "compiler_core/util/GeForwardingStreambuf.h"

#include <ios>

GeForwardingStreambuf::GeForwardingStreambuf(std::ios& stream)
    : stream_(stream), target_(stream.rdbuf()) {
  InstallBuffer(stream_, this);
}

GeForwardingStreambuf::~GeForwardingStreambuf() {
  // A stream whose exception mask covers its current state would throw from clear();
  // the state is set before the throw, and a destructor must not let it out.
  try {
    InstallBuffer(stream_, target_);
  } catch (const std::ios_base::failure&) {
  }
}

void GeForwardingStreambuf::InstallBuffer(std::ios& stream, std::streambuf* buffer) {
  const std::ios::iostate state = stream.rdstate();
  stream.rdbuf(buffer);
  stream.clear(buffer ? state : state | std::ios::badbit);
}

GeForwardingStreambuf::int_type GeForwardingStreambuf::overflow(int_type c) {
  return Forward(c);
}

GeForwardingStreambuf::int_type GeForwardingStreambuf::underflow() {
  return target_ ? target_->sgetc() : traits_type::eof();
}

// The default uflow() would read from this buffer's own (absent) get area.
GeForwardingStreambuf::int_type GeForwardingStreambuf::uflow() {
  return target_ ? target_->sbumpc() : traits_type::eof();
}

std::streambuf* GeForwardingStreambuf::setbuf(char_type* buffer, std::streamsize size) {
  if (target_) target_->pubsetbuf(buffer, size);
  return this;
}

int GeForwardingStreambuf::sync() { return target_ ? target_->pubsync() : -1; }

GeForwardingStreambuf::int_type GeForwardingStreambuf::Forward(int_type c) {
  if (!target_) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  return target_->sputc(traits_type::to_char_type(c));
}

namespace {

// Puts each character of `text` through `put` and stops at the first failure.
template <class Put>
bool PutEach(std::string_view text, Put put) {
  using Traits = std::streambuf::traits_type;
  for (char c : text) {
    if (Traits::eq_int_type(put(Traits::to_int_type(c)), Traits::eof())) return false;
  }
  return true;
}

}  // namespace

bool GeForwardingStreambuf::ForwardText(std::string_view text) {
  return PutEach(text, [this](int_type c) { return Forward(c); });
}

bool GeForwardingStreambuf::WriteBlanks(unsigned count) {
  for (unsigned i = 0; i < count; ++i) {
    if (traits_type::eq_int_type(overflow(' '), traits_type::eof())) return false;
  }
  return true;
}

bool GeForwardingStreambuf::WriteText(std::string_view text) {
  return PutEach(text, [this](int_type c) { return overflow(c); });
}
