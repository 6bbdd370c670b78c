// A stream adaptor that holds back each newline until another character follows, so the
// final newline of a piece of output is dropped when the adaptor goes.
#pragma once

#include "compiler_core/util/GeForwardingStreambuf.h"

#include <ostream>

class GeNoLastNewlineStreamAdaptor : public GeForwardingStreambuf {
public:
  explicit GeNoLastNewlineStreamAdaptor(std::ios& stream) : GeForwardingStreambuf(stream) {}

protected:
  int_type overflow(int_type c) override;

private:
  bool held_ = false;
};

// Lets `object` print itself (object.Print(stream)) without its trailing newline.
template <class Printable>
void PrintWithoutLastNewline(std::ostream& stream, const Printable& object) {
  GeNoLastNewlineStreamAdaptor adaptor(stream);
  object.Print(stream);
}
