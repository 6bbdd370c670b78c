// Holding back the newline that might be the last one.
#include "compiler_core/util/GeNoLastNewlineStreamAdaptor.h"

GeNoLastNewlineStreamAdaptor::int_type GeNoLastNewlineStreamAdaptor::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return Forward(c);
  if (held_) {
    if (traits_type::eq_int_type(Forward('\n'), traits_type::eof())) return traits_type::eof();
    held_ = false;
  }
  if (traits_type::to_char_type(c) != '\n') return Forward(c);
  held_ = true;
  return c;
}
