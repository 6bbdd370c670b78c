// The setup sequence of one run and the mapping of command-line failures to "Su" messages.
#include "compiler_core/driver/SuRunSetup.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/diag/MsOutputStream.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClLine.h"
#include "compiler_core/driver/SuCommandFileArg.h"
#include "compiler_core/driver/SuConcreteSetup.h"
#include "compiler_core/driver/SuContinuations.h"
#include "compiler_core/driver/SuInputFiles.h"
#include "compiler_core/driver/SuMessages.h"
#include "compiler_core/driver/SuSetupReports.h"
#include "compiler_core/driver/SuTargetSetupSystem.h"
#include "compiler_core/driver/SuTerminate.h"
#include "compiler_core/util/GePath.h"
#include "compiler_core/util/outfile/GeRunFiles.h"

#include <iostream>
#include <memory>

namespace {

GePath& ProgramDirectory() {
  static GePath directory;
  return directory;
}

void ReportString(MsgId id, const DiSourceRange& range, const std::string& text) {
  MsConsole::Instance().ReportStrings(MsConsole::kCommandLineError, id, range, text, "");
}

// A dump the run writes before its unit is read: it reaches its file once the unit's own
// inputs are known, so that it can never replace one of them.
std::unique_ptr<MsOutputStream>& HeldDump() {
  static std::unique_ptr<MsOutputStream> dump;
  return dump;
}

// The message table dump that "diagnostics_tables" asks for.
void DumpTables(const SuPostSetupRecord& record, const SuConcreteSetup& setup) {
  std::string source = *setup.SourceFileName() ? setup.SourceFileName() : "diagnostics_tables";
  GePath path = DeriveOutputPathChecked(record.dumpValue, record.dumpRange, source, ".txt", "");
  SuCheckOutputPath(setup, path, record.dumpRange);
  if (path.ToString() == "-") {
    MsConsole::Instance().DumpDiagnosticTables(std::cout);
    std::cout.flush();
    return;
  }
  GeNoteOutputFile(path.ToString());
  HeldDump() = std::make_unique<MsOutputStream>(path, true);
  MsConsole::Instance().DumpDiagnosticTables(HeldDump()->Stream());
}

// Runs the chain: the subsystems' hooks in list order, the target's hooks around the do-it step.
bool RunChain(ClLine& line, SuTargetSetupSystem& target, const std::vector<SuSubSystem*>& subsystems,
              const SuSetupContext& context) {
  ClAny root;
  root.AddGroup(new ClMultiVal<ClCommandFileArg>(*context.commandFileOption, 0), true);
  SuConcreteSetup setup(root, line, context.variant, context.queryCallback, context.codeGeneration);
  SuPostSetupRecord record;
  SuDoItContinuation doIt(setup, record, context.sourceFileMode, context.signOnText, context.showDiagnosticsTables);
  SuTargetSetupContinuation targetStep(target, setup, doIt);
  std::vector<std::unique_ptr<SuSetupContinuation>> steps;
  SuContinuation* next = &targetStep;
  for (auto subsystem = subsystems.rbegin(); subsystem != subsystems.rend(); ++subsystem) {
    steps.push_back(std::make_unique<SuSetupContinuation>(**subsystem, setup, *next));
    next = steps.back().get();
  }
  next->Run();

  target.PostSetup(setup, setup);
  if (record.dumpTables) {
    DumpTables(record, setup);
    if (record.dumpOnly) throw SuTerminate();
  }
  setup.RunPostSetupActions();
  return true;
}

}  // namespace

const GePath& SuProgramDirectory() { return ProgramDirectory(); }

void SuCloseHeldOutputs() {
  std::unique_ptr<MsOutputStream> dump = std::move(HeldDump());
  if (dump) dump->Close();
}

SuSetupResult SuRunSetup(int argc, const char* const* argv, SuTargetSetupSystem& target,
                         const std::vector<SuSubSystem*>& subsystems, const SuSetupContext& context) {
  if (argc > 0) ProgramDirectory() = GePath::ExecutablePath().ParentPath();
  try {
    bool result = SuDoSetup(argc, argv, target, subsystems, context);
    return {result, !result};
  } catch (const SuTerminate&) {
    return {false, false};
  } catch (const MsConsoleException&) {
    return {false, true};
  }
}

bool SuDoSetup(int argc, const char* const* argv, SuTargetSetupSystem& target,
               const std::vector<SuSubSystem*>& subsystems, const SuSetupContext& context) {
  MsConsole& console = MsConsole::Instance();
  console.AddSubSystemWithoutFlags(kSuPrefixKey, kSuMessageTexts, 1, kSuMessageCount, "Su", nullptr);
  SuGuardOutputsAgainstInputs();

  ClLine line(argc, argv, context.commandFileOption);
  // The options environment variable is read while the hooks register their options, so its
  // text can fail the same ways as a command file's.
  try {
    line.ExpandCommandFiles();
    return RunChain(line, target, subsystems, context);
  } catch (const ClLine::CommandFileNotFound& error) {
    ReportString(kSuCannotOpenCommandFile, error.parameter.range, error.parameter.text);
  } catch (const ClLine::CommandFileRecursionError& error) {
    ReportString(kSuCommandFileRecursion, error.parameter.range, error.parameter.text);
  } catch (const ClLine::CommandFileNestingError& error) {
    ReportString(kSuCommandFileNesting, error.parameter.range, error.parameter.text);
  } catch (const ClLine::CommandFileTooLargeError& error) {
    ReportString(kSuCommandFileTooLarge, error.parameter.range, error.parameter.text);
  } catch (const ClLine::UnmatchedQuoteError& error) {
    console.ReportSymbolType(MsConsole::kCommandLineError, kSuMissingClosingQuote, error.range, nullptr, nullptr);
  } catch (const ClLine::UnmatchedSlashStarError& error) {
    console.ReportSymbolType(MsConsole::kCommandLineError, kSuCommentUnclosed, error.range, nullptr, nullptr);
  } catch (const ClLine::UnmatchedError& error) {
    SuReportListing(MsConsole::kCommandLineError, kSuUnexpectedArguments, error.items);
  } catch (const ClLine::ParaBeginsWithMinusError& error) {
    console.ReportStrings(MsConsole::kCommandLineError, kSuParameterBeginsWithMinus, error.option.range,
                          error.option.text, error.parameter.text);
  } catch (const ClArgParser::ParseError& error) {
    const ClOccurrence& occurrence = error.occurrence;
    DiSourceRange range = occurrence.option.range.IsEmpty() ? occurrence.parameter.range : occurrence.option.range;
    MsMessage* message = console.CreateMessage(MsConsole::kCommandLineError, kSuInOption, range,
                                               MsMessageArgs().AddString(OccurrenceText(occurrence)));
    if (message) {
      console.AddContinuation(*message, kSuContinuation, MsMessageArgs().AddString(error.message), 10);
      console.SendMessage(message);
    }
  } catch (const ClParser::ParseError& error) {
    ReportString(kSuParseError, error.first, error.message);
  }
  return false;
}
