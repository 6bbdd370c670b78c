// The buffer contract of Demangle and DemangleOnce: sizes, overflow, reallocation, statuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "compiler_core/util/demangle/Demangle.h"

namespace {

TEST(DemangleOnce, ReportsOverflowAndTheNeededSize) {
  char fits[4];
  const DemangleOnceResult ok = DemangleOnce("_Z1fv", fits, sizeof fits);
  EXPECT_FALSE(ok.error);
  EXPECT_FALSE(ok.overflow);
  // The needed size counts the terminating NUL: three characters and one more, an exact fit.
  EXPECT_EQ(ok.needed, 4u);
  EXPECT_STREQ(fits, "f()");

  // Filled without a NUL, so the comparison below also proves that the cut text is terminated: two
  // characters and the NUL.
  char small[3] = {'x', 'x', 'x'};
  const DemangleOnceResult over = DemangleOnce("_Z1fv", small, sizeof small);
  EXPECT_TRUE(over.error);
  EXPECT_TRUE(over.overflow);
  EXPECT_EQ(over.needed, 4u);
  EXPECT_STREQ(small, "f(");

  char untouched[8] = "keep";
  const DemangleOnceResult bad = DemangleOnce("_Zx", untouched, sizeof untouched);
  EXPECT_TRUE(bad.error);
  // A malformed name is an error but no overflow, so a caller can tell that a larger buffer would
  // not help.
  EXPECT_FALSE(bad.overflow);
  EXPECT_STREQ(untouched, "keep");
}

TEST(Demangle, WithoutBufferReturnsANewText) {
  int status = 99;
  // Without a buffer the incoming length describes nothing, so an arbitrary value must do no harm.
  std::size_t length = 12345;
  char* text = Demangle("_ZN3FooC2Ev", nullptr, &length, &status);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(status, DemangleSuccess);
  EXPECT_STREQ(text, "Foo::Foo() [subobject]");
  std::free(text);

  // Longer than the 256-character work buffer.
  std::string longName = "_Z1f";
  // Each round adds one parameter, "void (*)(int)", 13 characters; with separators the text has
  // 601.
  for (int i = 0; i < 40; ++i) longName += "PFviE";
  text = Demangle(longName.c_str(), nullptr, nullptr, &status);
  ASSERT_NE(text, nullptr);
  EXPECT_GT(std::strlen(text), 256u);
  std::free(text);
}

TEST(Demangle, UsesOrReplacesTheCallersBuffer) {
  int status = 99;
  std::size_t length = 4;
  // The buffer must come from malloc, since Demangle may free it and return another.
  char* buffer = static_cast<char*>(std::malloc(length));
  char* text = Demangle("_Z1fv", buffer, &length, &status);
  EXPECT_EQ(text, buffer);
  EXPECT_EQ(status, DemangleSuccess);
  EXPECT_EQ(length, 4u);
  EXPECT_STREQ(text, "f()");

  // Too small: a new buffer of the needed size; the old one is freed (AddressSanitizer
  // would report a double free below if it were not a new allocation).
  length = 2;
  char* grown = Demangle("_Z1gi", text, &length, &status);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(status, DemangleSuccess);
  // Six characters and the NUL; the new size is written back for the next call.
  EXPECT_EQ(length, 7u);
  EXPECT_STREQ(grown, "g(int)");
  std::free(grown);
}

TEST(Demangle, FailuresLeaveTheBufferAlone) {
  int status = 99;
  std::size_t length = 16;
  // An array on the stack is possible only because a failing call neither frees nor replaces the
  // buffer.
  char buffer[16] = "unchanged";
  EXPECT_EQ(Demangle("_Zx", buffer, &length, &status), nullptr);
  EXPECT_EQ(status, DemangleInvalidName);
  EXPECT_STREQ(buffer, "unchanged");
  EXPECT_EQ(length, 16u);

  status = 99;
  // The name is valid; the call is refused because a buffer without a length has no known size.
  EXPECT_EQ(Demangle("_Z1fv", buffer, nullptr, &status), nullptr);
  EXPECT_EQ(status, DemangleInvalidArguments);
  EXPECT_STREQ(buffer, "unchanged");

  status = 99;
  EXPECT_EQ(Demangle(nullptr, nullptr, nullptr, &status), nullptr);
  EXPECT_EQ(status, DemangleInvalidArguments);
  EXPECT_EQ(Demangle("_Zx", nullptr, nullptr, nullptr), nullptr);  // status is optional
}

TEST(DemangleToString, GrowsPastItsFirstBuffer) {
  std::string name = "_Z1f";
  std::string expected = "f(";
  // 300 parameters give 4201 characters, and the first has no separator before it.
  for (int i = 0; i < 300; ++i) {
    name += "PKc";
    expected += i ? ", char const *" : "char const *";
  }
  expected += ")";
  const std::string text = DemangleToString(name);
  EXPECT_GT(text.size(), 1000u);
  EXPECT_EQ(text, expected);
}

}  // namespace
