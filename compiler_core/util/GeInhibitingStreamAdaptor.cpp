// Held-back output and its release.
#include "compiler_core/util/GeInhibitingStreamAdaptor.h"

// Released text still held when the adaptor goes is written then: it was wanted.
GeInhibitingStreamAdaptor::~GeInhibitingStreamAdaptor() {
  if (released_) FlushHeld();
}

GeInhibitingStreamAdaptor::int_type GeInhibitingStreamAdaptor::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return Forward(c);
  if (!released_) {
    held_ += traits_type::to_char_type(c);
    return c;
  }
  if (!FlushHeld()) return traits_type::eof();
  return Forward(c);
}

bool GeInhibitingStreamAdaptor::FlushHeld() {
  if (flushed_) return true;
  flushed_ = true;
  const bool written = ForwardText(held_);
  held_.clear();
  return written;
}
