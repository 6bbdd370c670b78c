// The output generator's option kinds and the settings operations that check or choose.
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClFlagArg.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "tests/support/ConsoleStop.h"

#include "tests/support/InvalidArgumentText.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Option values are parsed and checked, and the settings object is driven through its format
// choice and its stored values. The first tests feed text to option objects and read back the
// parsed request or the error message. The fixture tests build the settings around four option
// groups; choosing an output format makes that format's options available through the hook group.
// A format can be chosen once, and a later different choice stops the program.
TEST(OgCompilerListFileArg, FlagStrings) {
  struct Case {
    const char* flags;
    int32_t kind;
    uint8_t combined, diagnostics, headerLines;
  };
  // A, B, C, D and E select the kind, and without a letter it is 2, as for C. A lowercase letter
  // clears the combined flag, N turns diagnostics off and H asks for header lines. So "bN" gives
  // kind 1 with both flags at 0, and "NH" keeps kind 2.
  for (const Case& c : std::vector<Case>{{"C", 2, 1, 1, 0},
                                         {"", 2, 1, 1, 0},
                                         {"c", 2, 0, 1, 0},
                                         {"bN", 1, 0, 0, 0},
                                         {"E", 4, 1, 1, 0},
                                         {"D", 3, 1, 1, 0},
                                         {"A", 0, 1, 1, 0},
                                         {"aH", 0, 0, 1, 1},
                                         {"B", 1, 1, 1, 0},
                                         {"NH", 2, 1, 0, 1}}) {
    // A new option per case, so no flag carries over from the case before.
    OgCompilerListFileArg option;
    option.SetValues({c.flags, {}}, {"out", {}});
    const OgCompilerListRequest& request = option.Request();
    EXPECT_EQ(request.kind, c.kind) << c.flags;
    EXPECT_EQ(request.combined, c.combined) << c.flags;
    EXPECT_EQ(request.diagnostics, c.diagnostics) << c.flags;
    EXPECT_EQ(request.headerLines, c.headerLines) << c.flags;
    EXPECT_EQ(request.path, "out");
  }
  OgCompilerListFileArg option;
  EXPECT_EQ(InvalidArgumentText([&] { option.SetValues({"CX", {}}, {"out", {}}); }), "illegal flag(s): 'X'");
  // The message quotes the text from the first illegal letter to the end, so the legal H shows up
  // in it as well.
  EXPECT_EQ(InvalidArgumentText([&] { option.SetValues({"NXH", {}}, {"out", {}}); }), "illegal flag(s): 'XH'");
}

TEST(OgOptionKinds, ModuleNamesAndPublicSymbols) {
  OgMaxStringArg name("module_name", "name", "Set module name", 255);
  // The limit is inclusive: 255 characters pass and 256 do not.
  EXPECT_EQ(InvalidArgumentText([&] { name.SetValue(std::string(255, 'm')); }), "accepted");
  EXPECT_EQ(InvalidArgumentText([&] { name.SetValue(std::string(256, 'm')); }), "Parameter cannot have more than 255 characters");

  OgSymDefArg symbol("public_equ", "symbol[=value]", "help");
  std::vector<OgSymDefArg::MultiValue> values;
  // A symbol without a value gets 0. Numbers follow the C prefixes, so 0x10 is 16 and 010 is octal
  // 8, and the smallest 32-bit value must not overflow. Collecting appends, so X appears twice.
  for (const char* text : {"X", "X=0x10", "Y=010", "Z=-2147483648"}) {
    symbol.SetValue(text);
    symbol.CollectValue(values);
  }
  EXPECT_EQ(values, (std::vector<OgSymDefArg::MultiValue>{{"X", 0}, {"X", 16}, {"Y", 8}, {"Z", INT32_MIN}}));
  // Compares just the first 19 characters, the fixed start of the message.
  EXPECT_EQ(InvalidArgumentText([&] { symbol.SetValue("X=abc"); }).substr(0, 19), "Expected an integer");
}

class OgSettingsTest : public testing::Test {
protected:
  ClFlagArg kobinOption{"library_module", 0, "k"};
  ClFlagArg elfOption{"no_fragments", 0, "e"};
  ClAny hook, kobin, elf, both;
  // Declared after the groups it is built from, because members are initialised in declaration
  // order.
  OgSettingsConcrete settings{hook, kobin, elf, both};

  void SetUp() override {
    // The groups are filled after the settings were constructed, and the options still show up
    // through the hook later.
    kobin.AddArg(kobinOption, false);
    elf.AddArg(elfOption, false);
    both.AddGroup(&kobin, false).AddGroup(&elf, false);
  }
};

TEST_F(OgSettingsTest, TheChosenFormatOffersItsOptions) {
  EXPECT_EQ(settings.TargetVersion(), "- not set -");
  EXPECT_EQ(settings.OutputParameterD(), -1);
  EXPECT_EQ(settings.OutputParameterE(), 255);
  EXPECT_TRUE(settings.FlagA());
  settings.SetFileFormat(1);
  // Choosing the same format again is accepted; only a different one stops.
  settings.SetFileFormat(1);
  EXPECT_TRUE(settings.ElfOutput());
  EXPECT_TRUE(settings.ElfMode());
  EXPECT_NE(hook.AllNames().find("--no_fragments"), std::string::npos);
  EXPECT_EQ(hook.AllNames().find("--library_module"), std::string::npos);
  EXPECT_EQ(StopReport([&] { settings.SetFileFormat(0); }),
            InternalErrorReport("OgSettingsConcrete::SetFileFormat inconsistency") + " Fatal error detected, aborting.");
}

TEST_F(OgSettingsTest, ElfOutputChoosesTheElfFormat) {
  // Turning ELF output on counts as choosing format 1, so the request for format 0 below is a
  // conflict.
  settings.SetElfOutput(true);
  EXPECT_TRUE(settings.FormatChosen());
  EXPECT_NE(StopReport([&] { settings.SetFileFormat(0); }).find("SetFileFormat inconsistency"), std::string::npos);
}

TEST_F(OgSettingsTest, StoredValues) {
  // The version flags are cumulative: version 2 answers true for 1 and 2 and false for 3.
  settings.SetKobinVersion(2);
  EXPECT_TRUE(settings.KobinVersionFlag(1));
  EXPECT_TRUE(settings.KobinVersionFlag(2));
  EXPECT_FALSE(settings.KobinVersionFlag(3));
  EXPECT_EQ(StopReport([&] { settings.SetKobinVersion(4); }),
            InternalErrorReport("Unexpected KOBIN version") + " Fatal error detected, aborting.");
  EXPECT_EQ(settings.DirectiveName(22), "CFI");
  EXPECT_EQ(settings.DirectiveName(25), "ANOTE");
  settings.SetDirectiveName(0, "PROGRAM");
  EXPECT_EQ(settings.DirectiveName(0), "PROGRAM");
  settings.SetRuntimeAttribute("__core", "x");
  // A second value for the same key replaces the first.
  settings.SetRuntimeAttribute("__core", "stm8");
  EXPECT_EQ(settings.RuntimeAttributes().at("__core"), "stm8");
  settings.ClearRuntimeAttributes();
  EXPECT_TRUE(settings.RuntimeAttributes().empty());
}

}  // namespace
