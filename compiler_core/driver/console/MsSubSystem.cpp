// The console's options and the order in which their values reach the console.
#include "compiler_core/driver/console/MsSubSystem.h"
#include "compiler_core/util/outfile/GeRunFiles.h"

#include "compiler_core/diag/MsConsoleMessages.h"
#include "compiler_core/diag/MsMessageFormatter.h"
#include "compiler_core/diag/cmdline/ClFlagArg.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClIntegerArg.h"
#include "compiler_core/diag/cmdline/ClMMultiVal.h"
#include "compiler_core/diag/cmdline/ClStringArg.h"
#include "compiler_core/driver/console/MsDependHandler.h"
#include "compiler_core/driver/console/MsSetupAccessor.h"
#include "compiler_core/driver/SuContinuation.h"
#include "compiler_core/driver/SuInputFiles.h"
#include "compiler_core/driver/SuSetup.h"

#include <iostream>
#include <limits>

// Setup declares the console's options, nests them into groups and passes control on, so the code
// after the continuation sees parsed values and applies them to the console. Dependency lists are
// opened near the end of that, one handler per request, owned here and registered with the console
// as listeners. Release takes them off again and closes their files.
MsSubSystem* MsSubSystem::Create() { return new MsSubSystem; }

MsSubSystem::~MsSubSystem() = default;

// The options, groups and accessor are locals whose addresses go to the setup object, so they can
// be used only until this function returns; whatever parses or changes them has to run inside the
// continuation.
void MsSubSystem::Setup(SuSetup& setup, SuContinuation& next) {
  MsConsole& console = MsConsole::Instance();
  console.AddSubSystemWithoutFlags(kMsPrefixKey, kMsMessageTexts, 1, kMsMessageCount, "Ms", nullptr);

  ClFlagArg silent("silent", 0, "Silent operation");
  MsSetupAccessorConcrete accessor(silent);
  setup.SetConsoleAccessor(&accessor);

  ClFlagArg noWarnings("no_warnings", 0, "Disable generation of warnings");
  ClFlagArg remarks("remarks", 0, "Enable generation of remarks");
  ClFlagArg warningsAreErrors("warnings_are_errors", 0, "All warnings are errors");
  ClFlagArg warningsAffectExitCode("warnings_affect_exit_code", 0, "Warnings affect exit code");
  ClStringSetArg diagSuppress("diag_suppress", 0, "tag,tag,...", "Suppress the list of tags as diagnostics", ',');
  ClStringSetArg diagRemark("diag_remark", 0, "tag,tag,...", "Treat the list of tags as remark diagnostics", ',');
  ClStringSetArg diagWarning("diag_warning", 0, "tag,tag,...", "Treat the list of tags as warning diagnostics",
                             ',');
  ClStringSetArg diagError("diag_error", 0, "tag,tag,...", "Treat the list of tags as error diagnostics", ',');
  ClFlagArg onlyStdout("only_stdout", 0, "Use stdout only (no console output on stderr)");
  ClFlagArg noWrap("no_wrap_diagnostics", 0, "Don't wrap long lines in diagnostic messages");
  ClIntegerArg errorLimit("error_limit", 0, "limit", "Stop after this many errors (0 = no limit)", 0,
                          std::numeric_limits<int32_t>::max());
  MsDependFileArg dependencies;
  // "silent" stays out of this list because the accessor holds it separately: a target can hide
  // the other options and still show "silent", or the reverse. A new console option has to be
  // added here as well as to the group below.
  for (ClArgBase* option : std::initializer_list<ClArgBase*>{
           &noWarnings, &remarks, &warningsAreErrors, &warningsAffectExitCode, &diagSuppress, &diagRemark,
           &diagWarning, &diagError, &onlyStdout, &noWrap, &errorLimit, &dependencies})
    accessor.AddOtherOption(*option);

  ClAny remarksOrErrors;
  remarksOrErrors.AddArg(remarks, false).AddArg(warningsAreErrors, false);
  ClOnlyOne warningChoice;
  warningChoice.AddArg(noWarnings, false).AddGroup(&remarksOrErrors, false);
  // Pairs each tag with the level of the option it came from, so one loop after the parse can
  // apply all four options.
  ClMMultiVal<MsConsole::Level, ClStringSetArg> tagLevels;
  tagLevels.Add(MsConsole::kSuppressed, diagSuppress)
      .Add(MsConsole::kRemark, diagRemark)
      .Add(MsConsole::kWarning, diagWarning)
      .Add(MsConsole::kDiscretionaryError, diagError);
  ClMultiVal<MsDependFileArg> dependencyLists(dependencies, 0);
  ClAny group;
  group.AddArg(silent, false)
      .AddGroup(&warningChoice, false)
      .AddArg(warningsAffectExitCode, false)
      .AddGroup(&tagLevels, false)
      .AddArg(onlyStdout, false)
      .AddArg(noWrap, false)
      .AddArg(errorLimit, false)
      .AddGroup(&dependencyLists, false)
      .AddGroup(&setup.Options(), false);
  setup.SetOptions(&group);

  // Values count only after this call; reading an option earlier would miss the command line.
  next.Run();

  // Silence is set either way, while the settings below are touched only when their option was
  // given, which leaves the console's own defaults in place otherwise.
  console.SetSilent(silent.Value());
  if (noWarnings.WasGiven()) console.SetWarningsEnabled(false);
  if (remarks.WasGiven()) console.SetRemarksEnabled(true);
  if (warningsAreErrors.WasGiven()) console.SetWarningsAreErrors(true);
  if (warningsAffectExitCode.WasGiven()) console.SetWarningsAffectExitCode(true);
  if (onlyStdout.WasGiven()) console.SetStandardHandlerStream(std::cout);
  if (noWrap.WasGiven()) console.Formatter().SetWidth(std::numeric_limits<uint16_t>::max());
  // The option's range starts at 0, so the conversion to unsigned cannot change the value.
  if (errorLimit.WasGiven()) console.SetErrorLimit(uint32_t(errorLimit.Value()));
  for (const auto& [level, tag] : tagLevels.Pairs()) ApplyTagLevel(tag, level);
  // Opened after the settings above, so that a failure to open a list is reported under them.
  if (dependencies.WasGiven()) OpenDependencyLists(setup, dependencyLists.Values());
  // Comes last: output held back until now, such as the sign-on, must appear with the chosen
  // stream, width and silence.
  console.BeginImmediateOutput();
}

void MsSubSystem::OpenDependencyLists(const SuSetup& setup, const std::vector<MsDependRequest>& requests) {
  // Names the list when the request leaves it open: standard input counts as "stdin", and an empty
  // source name falls back to the output base.
  std::string source = setup.SourceFileName();
  if (source == "-") source = "stdin";
  if (source.empty()) source = setup.OutputBase();
  // Taken by copy, since the file member is overwritten with the derived path.
  for (MsDependRequest request : requests) {
    GePath path = DeriveOutputPathChecked(request.file, request.range, source, ".d", setup.OutputBase());
    SuCheckOutputPath(setup, path, request.range);
    // Noted before the file is opened, so the path is on record even if the handler's constructor
    // then fails.
    GeNoteOutputFile(path.ToString());
    request.file = path.ToString();
    try {
      // A constructor that throws does so before push_back stores anything, so a failed list
      // leaves no entry and back() below is the handler just made.
      dependHandlers_.push_back(std::make_unique<MsDependHandler>(request, setup.OutputBase()));
    } catch (const std::exception&) {
      continue;
    }
    // The console gets a plain pointer; it stays valid when the vector grows because the handler
    // itself does not move.
    MsConsole::Instance().AddListener(dependHandlers_.back().get());
  }
}

void MsSubSystem::Release() {
  for (const std::unique_ptr<MsDependHandler>& handler : dependHandlers_) {
    // A deleted listener must not stay with the console.
    MsConsole::Instance().RemoveListener(handler.get());
    // Closing can report a failure, and by now that message no longer reaches the list being
    // closed.
    handler->Finish();
  }
  dependHandlers_.clear();
}

void ApplyTagLevel(const std::string& tag, MsConsole::Level level) {
  MsConsole& console = MsConsole::Instance();
  // Filled in by ParseTag and used only when that succeeds.
  MsgId id;
  if (!console.ParseTag(tag, id)) {
    console.CommandLineErrorWithString(kMsTagDoesNotExist, tag);
    return;
  }
  if (!console.SetTagLevel(id, level)) console.CommandLineErrorWithString(kMsTagLevelFixed, tag);
}
