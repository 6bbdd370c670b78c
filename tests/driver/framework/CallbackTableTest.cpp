// The plug-in callback table as the kernel calls it: versions and description,
// alias and path callbacks with their buffer bounds, and what an entry whose
// object is missing or throws answers.
#include "driver/framework/DkAliasResolver.h"
#include "driver/framework/DkPluginTable.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <cstring>
#include <stdexcept>

using testing::HasSubstr;

namespace {

class CallbackTableTest : public FrameworkTest {};

struct Resolver : DkAliasResolver {
  bool answer = true;
  std::string text;
  bool Resolve(const std::string& name, std::string& result) override {
    if (name == "throw") throw std::runtime_error("resolver");
    result = text.empty() ? "resolved " + name : text;
    return answer;
  }
};

struct Expander : DkPathExpander {
  bool answer = true;
  std::string text = "expanded";
  bool Expand(const std::string&, std::string& result) override {
    result = text;
    return answer;
  }
  bool Expand2(const std::string& first, const std::string& second, std::string& result) override {
    result = first + "|" + second;
    return answer;
  }
};

// A kernel buffer with room to spare, so that a write past the bound shows.
struct KernelBuffer {
  char bytes[DK_TEXT_BUFFER_SIZE + 64];
  KernelBuffer() { std::memset(bytes, '#', sizeof bytes); }
  bool UntouchedFrom(std::size_t offset) const {
    for (std::size_t i = offset; i < sizeof bytes; ++i)
      if (bytes[i] != '#') return false;
    return true;
  }
};

TEST_F(CallbackTableTest, AnswersVersionsAndDescriptionAndIsTheSameTableEveryTime) {
  const DkPluginCallbacks* table = FillPluginTable();
  EXPECT_EQ(table, FillPluginTable());
  EXPECT_EQ(table->GetMajorVersion(), 1);
  EXPECT_EQ(table->GetMinorVersion(), 2);
  DkPluginInfo info = table->GetPluginInfo();
  EXPECT_STREQ(info.description, "ZRN Q-VUE Simulator Driver for STMicroelectronics STM8");
  EXPECT_STREQ(info.version, "1.40.1");
}

TEST_F(CallbackTableTest, ResolversRegisterForTheirLifetime) {
  Bind();
  {
    Resolver resolver;
    Expander expander;
    ASSERT_EQ(kernel.AliasResolvers().size(), 1u);
    EXPECT_EQ(kernel.AliasResolvers()[0].object, static_cast<void*>(&resolver));
    EXPECT_EQ(kernel.PathExpanders().size(), 1u);
  }
  EXPECT_TRUE(kernel.AliasResolvers().empty());
  EXPECT_TRUE(kernel.PathExpanders().empty());
  EXPECT_EQ(kernel.MisuseCount(), 0);
}

TEST_F(CallbackTableTest, AliasAndPathTextsAreCutToTheKernelBuffer) {
  Bind();
  const DkPluginCallbacks* table = FillPluginTable();
  Resolver resolver;
  Expander expander;

  KernelBuffer buffer;
  EXPECT_EQ(table->ResolveAlias(&resolver, "PC", buffer.bytes), 1);
  EXPECT_STREQ(buffer.bytes, "resolved PC");

  resolver.text = std::string(2000, 'n');
  KernelBuffer name;
  EXPECT_EQ(table->ResolveAlias(&resolver, "long", name.bytes), 1);
  EXPECT_EQ(std::strlen(name.bytes), DK_TEXT_BUFFER_SIZE - 1u);
  EXPECT_TRUE(name.UntouchedFrom(DK_TEXT_BUFFER_SIZE));

  expander.text = std::string(2000, 'p');
  KernelBuffer path;
  EXPECT_EQ(table->ExpandPath(&expander, "$PROJ_DIR$", path.bytes), 1);
  EXPECT_EQ(std::strlen(path.bytes), DK_PATH_BUFFER_SIZE - 1u);
  EXPECT_TRUE(path.UntouchedFrom(DK_PATH_BUFFER_SIZE));
}

TEST_F(CallbackTableTest, FalseAnswersLeaveTheBufferExceptForExpandPath2) {
  Bind();
  const DkPluginCallbacks* table = FillPluginTable();
  Resolver resolver;
  Expander expander;
  resolver.answer = false;
  expander.answer = false;

  KernelBuffer alias, path, path2;
  EXPECT_EQ(table->ResolveAlias(&resolver, "x", alias.bytes), 0);
  EXPECT_TRUE(alias.UntouchedFrom(0));
  EXPECT_EQ(table->ExpandPath(&expander, "x", path.bytes), 0);
  EXPECT_TRUE(path.UntouchedFrom(0));
  EXPECT_EQ(table->ExpandPath2(&expander, "a", "b", path2.bytes), 0);
  EXPECT_STREQ(path2.bytes, "a|b");
}

TEST_F(CallbackTableTest, ExceptionsAndMissingObjectsAnswerFailureWithAReport) {
  Bind();
  const DkPluginCallbacks* table = FillPluginTable();
  Resolver resolver;
  KernelBuffer buffer;
  testing::internal::CaptureStderr();
  EXPECT_EQ(table->ResolveAlias(&resolver, "throw", buffer.bytes), 0);
  EXPECT_EQ(table->CategoryNewBreakpoint(nullptr), 0);
  std::strcpy(buffer.bytes, "kept");
  table->BreakCategoryText1(nullptr, buffer.bytes);
  EXPECT_STREQ(buffer.bytes, "kept");
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_THAT(report, HasSubstr("Unknown exception in plug-in callback ResolveAlias"));
  EXPECT_THAT(report, HasSubstr("Unknown exception in plug-in callback CategoryNewBreakpoint"));
  EXPECT_THAT(report, HasSubstr("Unknown exception in plug-in callback BreakCategoryText1"));
}

}  // namespace
