// Block numbers count from 0 over the whole compilation; this program makes no other block
// before the first one.
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(DiBlockNumbering, TheFirstBlockIsB0) {
  NamedSymbol main("main");
  DiFunctionBlock first(nullptr, 0, &main, nullptr, 0);
  DiInnerBlock second(nullptr, 3, &first);
  std::ostringstream out;
  first.Dump(out);
  out << '\n';
  second.Dump(out);
  EXPECT_EQ(out.str(), "B0 main() []\nB1 3 parent: B0 []");
}

}  // namespace
