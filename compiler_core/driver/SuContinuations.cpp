// The chain's links; the do-it step adds "diagnostics_tables" and "mfc", prints the usage
// text for an empty command line, parses, checks the group rules and takes the sources.
#include "compiler_core/driver/SuContinuations.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/cmdline/ClFlagArg.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClLine.h"
#include "compiler_core/diag/cmdline/ClStringArg.h"
#include "compiler_core/driver/SuConcreteSetup.h"
#include "compiler_core/driver/SuMessages.h"
#include "compiler_core/driver/SuSetupReports.h"
#include "compiler_core/driver/SuSubSystem.h"
#include "compiler_core/driver/SuTargetSetupSystem.h"
#include "compiler_core/driver/SuTerminate.h"

#include <algorithm>
#include <iostream>

void SuSetupContinuation::Run() { subsystem_.Setup(setup_, next_); }

void SuTargetSetupContinuation::Run() { target_.Run(setup_, next_); }

void SuDoItContinuation::Run() {
  ClStringArg tables("diagnostics_tables", 0, true, "file|directory", "Dump diagnostic message tables to file");
  tables.SetHidden(!showDiagnosticsTables_);
  ClFlagArg mfc("mfc", 0, "Enable multiple file compilation");
  ClAny group;
  group.AddArg(tables, false);
  if (sourceFileMode_ == 1) group.AddArg(mfc, false);
  group.AddGroup(&setup_.Options(), false);
  setup_.SetOptions(&group);

  ClLine& line = setup_.CommandLine();
  if (line.IsEmpty()) {
    MsConsole::Instance().BeginImmediateOutput();
    std::cout << '\n' << signOnText_;
    PrintUsage(setup_.Options(), std::cout);
    std::cout.flush();
    throw SuTerminate();
  }

  std::vector<ClItem> sources;
  line.Parse(sources, setup_.Options(), false);
  setup_.Options().Check();

  record_.dumpTables = tables.WasGiven();
  record_.dumpValue = tables.Value();
  record_.dumpRange = tables.OptionRange();
  record_.dumpOnly = record_.dumpTables && sources.empty();
  if (record_.dumpOnly) return;

  // An empty argument (an unset variable in a script) names no file, only outputs such as ".o".
  bool emptySource = std::any_of(sources.begin(), sources.end(), [](const ClItem& item) { return item.text.empty(); });
  if (emptySource) {
    MsConsole::Instance().ReportStrings(MsConsole::kFatalError, kSuNoSourceFile, {}, "", "");
    return;
  }
  if (sourceFileMode_ == 2) {
    std::vector<std::string> names;
    for (const ClItem& source : sources) names.push_back(source.text);
    setup_.SetSourceFiles(std::move(names));
    return;
  }
  if (sources.empty()) {
    MsConsole::Instance().ReportStrings(MsConsole::kFatalError, kSuNoSourceFile, {}, "", "");
    return;
  }
  setup_.SetSourceFileName(sources.front().text);
  if (sources.size() == 1) return;
  if (!mfc.WasGiven()) {
    SuReportListing(MsConsole::kFatalError, kSuMoreThanOneSource, sources);
    return;
  }
  for (size_t i = 1; i < sources.size(); ++i) setup_.AddExtraSourceFileName(sources[i].text);
}
