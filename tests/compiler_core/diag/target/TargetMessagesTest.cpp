// Message groups, the target message core and the target layer's internal-error reports,
// seen through the process's console: groups and cores are installed once before the
// console starts its output, as the compiler does after start-up.
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/diag/target/TtInternalErrors.h"
#include "compiler_core/diag/target/TtMessageHandlerCore.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Defined before main, as the compiler's groups are.
const MsgId kZqFirst = DefineGroupMessage("Zq", MsConsole::kFatalError, "first: %s");
const MsgId kZqSecond = DefineGroupMessage("Zq", MsConsole::kWarning, "second %s1 and %s2");
const MsgId kZqThird = DefineGroupMessage("Zq", MsConsole::kError, "third");
const MsgId kZrOnly = DefineGroupMessage("Zr", MsConsole::kRemark, "only");

const TtMessageHandlerCore::Entry kZcTable[] = {
    {7, 0, "quiet %d"},        {7, 1, "remark %d"},  {7, 2, "value %d of %s"}, {7, 3, "discretionary"},
    {7, 4, "100%% done"},      {7, 5, "fatal five"}, {7, 6, "fatal six"},
};

class ZcHandler final : public TtMessageHandlerCore {
public:
  ZcHandler() : TtMessageHandlerCore('Z', 'c') {}
  void InstallMessages() override { Install("Zc", std::size(kZcTable), kZcTable); }
};

ZcHandler& Zc() {
  static ZcHandler handler;
  return handler;
}

class InstalledConsole : public testing::Environment {
public:
  void SetUp() override {
    InstallMessageGroups();
    Zc().InstallMessages();
    MsConsole::Instance().BeginImmediateOutput();
  }
};

const testing::Environment* const installed = testing::AddGlobalTestEnvironment(new InstalledConsole);

std::string Printed(const std::function<void()>& action) {
  testing::internal::CaptureStderr();
  action();
  return FoldedText(testing::internal::GetCapturedStderr());
}

std::string Dump() {
  std::ostringstream dump;
  MsConsole::Instance().DumpDiagnosticTables(dump);
  return dump.str();
}

TEST(MessageGroups, NumbersRunFromZeroPerPrefixInDefinitionOrder) {
  EXPECT_EQ(kZqFirst, MsgId('Z', 'q', 0));
  EXPECT_EQ(kZqSecond, MsgId('Z', 'q', 1));
  EXPECT_EQ(kZqThird, MsgId('Z', 'q', 2));
  EXPECT_EQ(kZrOnly, MsgId('Z', 'r', 0));
  std::string dump = Dump();
  EXPECT_NE(dump.find("Zq000:  first: %s\nZq001:  second %s1 and %s2\nZq002:  third\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Zr000:  only\n"), std::string::npos);
  EXPECT_EQ(GroupMessageLevel(kZqSecond), MsConsole::kWarning);
  EXPECT_EQ(GroupMessageLevel(kZrOnly), MsConsole::kRemark);
}

TEST(MessageGroups, ReportsTakeTheDefinedLevelAndTheirArguments) {
  EXPECT_EQ(Printed([] { ReportGroupMessage(kZqSecond, "a", "b"); }), "Warning[Zq001]: second a and b");
  EXPECT_EQ(Printed([] { ReportGroupMessage(kZqThird, DiSourceRange(), "", ""); }), "Error[Zq002]: third");
  EXPECT_EQ(StopReport([] { ReportGroupMessage(kZqFirst, std::string("why"), nullptr); }),
            "Fatal error[Zq000]: first: why Fatal error detected, aborting.");
}

TEST(MessageGroups, MisuseStops) {
  EXPECT_EQ(StopReport([] { GroupMessageLevel(MsgId('X', 'x', 0)); }),
            InternalErrorReport("Unknown sub-system") + " Fatal error detected, aborting.");
  EXPECT_EQ(StopReport([] { GroupMessageLevel(MsgId('Z', 'q', 3)); }),
            InternalErrorReport("Illegal message tag") + " Fatal error detected, aborting.");
  EXPECT_EQ(StopReport([] { ReportGroupMessage(MsgId('Z', 'r', 1), "", ""); }),
            InternalErrorReport("Illegal message tag") + " Fatal error detected, aborting.");
  EXPECT_EQ(StopReport([] { DefineGroupMessage("Zq", MsConsole::kWarning, "late"); }),
            InternalErrorReport("Group already installed") + " Fatal error detected, aborting.");
}

TEST(TtMessageHandlerCore, SeverityCodesMapOntoConsoleLevels) {
  const std::pair<int32_t, MsConsole::Level> cases[] = {
      {0, MsConsole::kSuppressed},         {1, MsConsole::kRemark}, {2, MsConsole::kWarning},
      {3, MsConsole::kDiscretionaryError}, {4, MsConsole::kError},  {5, MsConsole::kFatalError},
      {6, MsConsole::kFatalError},         {-1, MsConsole::kFatalError}};
  for (auto [severity, level] : cases) EXPECT_EQ(TtMessageHandlerCore::LevelOfSeverity(severity), level) << severity;
}

TEST(TtMessageHandlerCore, TheDumpShowsTheFormatsAndReportsShowTheFormattedText) {
  std::string dump = Dump();
  EXPECT_NE(dump.find("Zc002:  value %d of %s\nZc003:  discretionary\nZc004:  100%% done\n"), std::string::npos)
      << dump;
  EXPECT_EQ(Printed([] { Zc().Report({}, 2, 42, "x"); }), "Warning[Zc002]: value 42 of x");
  // The format goes through printf even without arguments.
  EXPECT_EQ(Printed([] { Zc().Report({}, 4); }), "Error[Zc004]: 100% done");
  EXPECT_EQ(Printed([] { Zc().Report({}, 0, 1); }), "");
}

TEST(TtMessageHandlerCore, SeverityFiveAndSixAreFatal) {
  EXPECT_EQ(StopReport([] { Zc().Report({}, 5); }), "Fatal error[Zc005]: fatal five Fatal error detected, aborting.");
  EXPECT_EQ(StopReport([] { Zc().Report({}, 6); }), "Fatal error[Zc006]: fatal six Fatal error detected, aborting.");
  EXPECT_EQ(StopReport([] { Zc().Report({}, 7); }),
            InternalErrorReport("Illegal message tag") + " Fatal error detected, aborting.");
}

TEST(TtMessageHandlerCore, TheTextFunctionFindsCoresByPrefix) {
  EXPECT_STREQ(CoreMessageText(3, "Zc"), "discretionary");
  EXPECT_EQ(CoreMessageText(7, "Zc"), nullptr);
  EXPECT_EQ(CoreMessageText(0, "Zq"), nullptr);
}

TEST(TtInternalErrors, ReportersStopWithTheirCategoryAndCutLongTexts) {
  const std::string kLong(3000, 'y');
  struct Case {
    std::function<void()> report;
    size_t kept;
  };
  const Case cases[] = {
      {[&] { report_error("Tt/a", "%s", kLong.c_str()); }, 2047},
      {[&] { ReportInternalErrorAt(DiSourceRange(), "Tt/a", "%s", kLong.c_str()); }, 2047},
      {[&] { ReportInternalErrorF("Tt/a", "%s", kLong.c_str()); }, 1023},
  };
  for (const Case& c : cases) {
    std::string report = StopReport(c.report);
    EXPECT_EQ(report.rfind("Internal error: [Tt/a]: yyy", 0), 0u) << report.substr(0, 40);
    EXPECT_EQ(std::count(report.begin(), report.end(), 'y'), ptrdiff_t(c.kept));
  }
  EXPECT_EQ(StopReport([] { report_error("Tt", "bad %d", 3); }), "Internal error: [Tt]: bad 3 Fatal error detected, aborting.");
}

}  // namespace
