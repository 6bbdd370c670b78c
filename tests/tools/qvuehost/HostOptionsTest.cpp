// The host's command line: what is accepted, and every malformed option refused
// with a message instead of being half-read.
#include "tools/qvuehost/HostOptions.h"

#include <gtest/gtest.h>

namespace {

ParsedOptions Parse(std::vector<std::string> arguments) { return ParseHostOptions(arguments); }

TEST(HostOptions, ReadsEveryOptionAndTheDriverArgumentsAfterTheSeparator) {
  ParsedOptions parsed = Parse({"--kernel-version=5.0", "--trace-kernel", "--mode=ide", "--fail=7:-3", "--answer=6",
                                "--all-entries", "qvuesim", "--", "-p", "x.ddf", "--trace-kernel"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const HostOptions& options = *parsed.options;
  EXPECT_EQ(options.kernelMajor, 5);
  EXPECT_EQ(options.kernelMinor, 0);
  EXPECT_TRUE(options.traceKernel);
  EXPECT_TRUE(options.allEntries);
  EXPECT_EQ(options.mode, platform::orvikcore::UsingMode::Ide);
  ASSERT_EQ(options.failures.size(), 1u);
  EXPECT_EQ(options.failures[0], (std::pair<int, int64_t>{7, -3}));
  EXPECT_EQ(options.answers, std::vector<int>{6});
  EXPECT_EQ(options.driver, "qvuesim");
  EXPECT_EQ(options.driverArguments, (std::vector<std::string>{"-p", "x.ddf", "--trace-kernel"}));
}

TEST(HostOptions, RefusesMalformedOptions) {
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } cases[] = {
      {{}, "no driver given"},
      {{"--kernel-version=4", "d"}, "bad kernel version '4'"},
      {{"--kernel-version=4.x", "d"}, "bad kernel version '4.x'"},
      {{"--mode=window", "d"}, "unknown mode 'window'"},
      {{"--fail=318:0", "d"}, "bad failure '318:0'"},
      {{"--fail=7", "d"}, "bad failure '7'"},
      {{"--answer=0", "d"}, "bad answer '0'"},
      {{"--verbose", "d"}, "unknown option '--verbose'"},
      {{"a", "b"}, "more than one driver given"},
  };
  for (const auto& c : cases) {
    ParsedOptions parsed = Parse(c.arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
}

}  // namespace
