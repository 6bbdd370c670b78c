// The saved-format stack.
#include "compiler_core/util/GeStreamFormat.h"

#include <cassert>
#include <deque>
#include <ios>

namespace {

struct SavedFormat {
  std::ios::fmtflags flags;
  std::streamsize precision;
  char fill;
};

std::deque<SavedFormat>& Stack() {
  static std::deque<SavedFormat> stack;
  return stack;
}

}  // namespace

void GeStreamFormat::Push(const std::ios& stream) {
  Stack().push_back({stream.flags(), stream.precision(), stream.fill()});
}

void GeStreamFormat::PopInto(std::ios& stream) {
  assert(!Stack().empty() && "a stream format popped without a push");
  if (Stack().empty()) return;
  const SavedFormat& saved = Stack().back();
  stream.flags(saved.flags);
  stream.precision(saved.precision);
  stream.fill(saved.fill);
  Stack().pop_back();
}
