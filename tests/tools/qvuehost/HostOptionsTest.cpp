// The host's command line: what is accepted, and every malformed option refused
// with a message instead of being half-read.
#include "tools/qvuehost/HostOptions.h"

#include <gtest/gtest.h>

namespace {

ParsedOptions Parse(std::vector<std::string> arguments) { return ParseHostOptions(arguments); }

// The same word lands in different places on either side of the separator: the first
// --trace-kernel sets the host's flag, while the one after -- is passed through in
// driverArguments, in order, with -p and x.ddf.
TEST(HostOptions, ReadsEveryOptionAndTheDriverArgumentsAfterTheSeparator) {
  ParsedOptions parsed = Parse({"--kernel-version=5.0", "--trace-kernel", "--mode=ide", "--fail=7:-3", "--answer=6",
                                "--all-entries", "qvuesim", "--", "-p", "x.ddf", "--trace-kernel"});
  // Stops the test here on a refusal, since the next line dereferences the optional.
  ASSERT_TRUE(parsed.options) << parsed.error;
  const HostOptions& options = *parsed.options;
  EXPECT_EQ(options.kernelMajor, 5);
  EXPECT_EQ(options.kernelMinor, 0);
  EXPECT_TRUE(options.traceKernel);
  EXPECT_TRUE(options.allEntries);
  EXPECT_EQ(options.mode, platform::orvikcore::UsingMode::Ide);
  ASSERT_EQ(options.failures.size(), 1u);
  // The text splits at the colon, 7:-3 giving the pair 7 and -3, so the second number may be
  // negative.
  EXPECT_EQ(options.failures[0], (std::pair<int, int64_t>{7, -3}));
  EXPECT_EQ(options.answers, std::vector<int>{6});
  EXPECT_EQ(options.driver, "qvuesim");
  EXPECT_EQ(options.driverArguments, (std::vector<std::string>{"-p", "x.ddf", "--trace-kernel"}));
}

TEST(HostOptions, RefusesMalformedOptions) {
  // A refusal leaves options empty and puts the reason in error; the loop looks for these texts as
  // substrings, so the message may say more around them. 318:0 has the same shape as the accepted
  // 7:-3, so its refusal shows that the number itself is checked, not just the form.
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

// With --driver given, the bare argument names the program; without it, as in the tests above, the
// bare argument names the driver. A value may follow its option after = or as the next argument,
// and both forms are mixed here.
TEST(HostOptions, TheDebuggerTakesItsOptionsInEitherFormAndTheProgram) {
  ParsedOptions parsed = Parse({"--driver", "qvuesim", "-p", "dev.ddf", "--sp=17ff", "--max-cycles", "1000", "--trace",
                                "--until=main", "-x", "cmds", "prog.elf"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const DebuggerOptions& debugger = parsed.options->debugger;
  EXPECT_TRUE(debugger.on);
  EXPECT_EQ(parsed.options->driver, "qvuesim");
  EXPECT_EQ(parsed.options->program, "prog.elf");
  EXPECT_EQ(debugger.deviceFile, "dev.ddf");
  // The stack pointer is read as hexadecimal even without a prefix, so 17ff gives 0x17FF, while
  // the cycle count is decimal, so 1000 stays one thousand.
  EXPECT_EQ(debugger.sp, uint16_t{0x17FF});
  EXPECT_EQ(debugger.maxCycles, uint64_t{1000});
  EXPECT_TRUE(debugger.trace);
  EXPECT_EQ(debugger.until, "main");
  EXPECT_EQ(debugger.script, "cmds");
  for (const char* sp : {"0x17FF", "0X17ff", "17FF"}) {
    ParsedOptions prefixed = Parse({"--driver=qvuesim", "--sp", sp, "prog.elf"});
    ASSERT_TRUE(prefixed.options) << sp << ": " << prefixed.error;
    EXPECT_EQ(prefixed.options->debugger.sp, uint16_t{0x17FF}) << sp;
  }
}

// The stack pointer must fit 16 bits: 12345 is read as 0x12345 and refused just as 0x10000 is, and
// 0x alone has no digits. A cycle count of -1 must be refused, not wrapped to a huge unsigned
// limit. A debugger option such as --trace is an error unless --driver is there too.
TEST(HostOptions, RefusesMalformedDebuggerOptions) {
  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } cases[] = {
      {{"--driver", "d"}, "no program given"},
      {{"--driver"}, "--driver needs a value"},
      {{"--driver=d", "--sp", "12345", "p"}, "bad stack pointer '12345'"},
      {{"--driver=d", "--sp", "zz", "p"}, "bad stack pointer 'zz'"},
      {{"--driver=d", "--sp", "0x", "p"}, "bad stack pointer '0x'"},
      {{"--driver=d", "--sp", "0x10000", "p"}, "bad stack pointer '0x10000'"},
      {{"--driver=d", "--max-cycles", "-1", "p"}, "bad cycle count '-1'"},
      {{"--driver=d", "a.elf", "b.elf"}, "more than one program given"},
      {{"--trace", "d"}, "--trace needs --driver"},
  };
  for (const auto& c : cases) {
    ParsedOptions parsed = Parse(c.arguments);
    EXPECT_FALSE(parsed.options) << c.error;
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
}

}  // namespace
