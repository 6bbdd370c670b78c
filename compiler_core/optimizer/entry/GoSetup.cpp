// The optimizer's options and the order in which their values become the module's defaults.
#include "compiler_core/optimizer/entry/GoSetup.h"

#include "compiler_core/diag/cmdline/ClFlagArg.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClIntegerArg.h"
#include "compiler_core/diag/cmdline/ClStringArg.h"
#include "compiler_core/driver/SuContinuation.h"
#include "compiler_core/driver/SuSetup.h"
#include "compiler_core/optimizer/entry/GoLevelOptions.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoPending.h"
#include "compiler_core/optimizer/entry/GoSetupAccessor.h"

namespace {

// Builds the optimizer's command-line options, runs the rest of the setup in the middle of its own
// work, and then turns what was given into the module's defaults. The options are locals of
// DefineOptions, so the parse has to happen inside the continuation it calls, while they still
// exist. Level options report through callbacks during the parse, whereas flag options are read
// afterwards with WasGiven. GoApplyFlagOptions then lays the flags over those the target left in
// its settings, and GoMain receives the result.
constexpr char kSizeHelp[] = "Optimize for size:\n   0-2   Debug\n   3     Low (default)\n   4-6   Medium\n   7-9   High";
constexpr char kSpeedHelp[] = "Optimize for speed:\n   0-2   Debug\n   3     Low\n   4-6   Medium\n   7-9   High";
constexpr char kLevelHelp[] =
    "Select level of optimization:\n   n   No optimizations\n   l   Low optimizations (default)\n"
    "   m   Medium optimizations\n   h   High optimizations\n   hz  High optimizations, tuned for small code size\n"
    "   hs  High optimizations, tuned for high speed\n       (-O without argument) The same setting as -Oh";
constexpr char kGrowthLimitsHelp[] = "Remove limits for code expansion";

// The ALF plug-in's output object: the description is written to the named file.
class GoAlfFile final : public GoAlfOutput {
public:
  explicit GoAlfFile(std::string path) : path_(std::move(path)) {}

private:
  std::string path_;
};

}  // namespace

// Works by value and touches no shared state: the caller's program-wide flags stay as they are and
// the changed copy is returned. Options that were not given leave their flags as the target set
// them.
GoFlagArray GoApplyFlagOptions(const GoFlagArray& programWide, const GoFlagOptions& options, int32_t levelClass,
                               int32_t goal) {
  GoFlagArray flags = programWide;
  // This one option clears two flags, so both 2 and 28 are off even if the target enabled 28
  // through the accessor.
  if (options.noCse) {
    GoFlagClear(flags, 2);
    GoFlagClear(flags, 28);
  }
  if (options.noUnroll) GoFlagClear(flags, 4);
  if (options.noInline) GoFlagClear(flags, go_flag_inlining);
  if (options.noCodeMotion) GoFlagClear(flags, 6);
  if (options.noTbaa) GoFlagClear(flags, 25);
  if (options.noRegisterVariables) GoFlagClear(flags, 8);
  if (options.relaxedFp) GoFlagSet(flags, 34);
  // At another level or with another goal the option is accepted but changes nothing, so both
  // flags keep the value they have in the program-wide set.
  if (options.noSizeConstraints && levelClass == go_level_high && goal == go_goal_speed) {
    GoFlagSet(flags, go_flag_no_size_constraints);
    GoFlagSet(flags, 36);
  }
  return flags;
}

// The object is created once and never deleted, so no destructor runs at process exit and
// references to it stay valid until then.
GoSetup& GoSetup::Instance() {
  static GoSetup* instance = new GoSetup;
  return *instance;
}

void GoSetup::DefineOptions(SuSetup& setup, SuContinuation& next) {
  GoMain& main = GoMain::Instance();
  GoTargetSettings& target = main.TargetSettings();
  // The three level callbacks capture this object by reference and write to it during the parse,
  // so its class and goal are final only after next.Run() returns.
  GoLevelOptions levels;
  ClFuncArg size(nullptr, 'z', false, "{0-9}", kSizeHelp,
                 [&](const std::string& text) { levels.ApplySizeLevel(text, target); });
  ClFuncArg speed(nullptr, 's', false, "{0-9}", kSpeedHelp,
                  [&](const std::string& text) { levels.ApplySpeedLevel(text, target); });
  ClFuncArg level(nullptr, 'O', false, "[n|l|m|h|hs|hz]", kLevelHelp,
                  [&](const std::string& text) { levels.ApplyLetters(text); });
  ClFlagArg noCse("no_cse", 0, "Disable common sub-expression elimination");
  ClFlagArg noUnroll("no_unroll", 0, "Disable loop unrolling");
  ClFlagArg noInline("no_inline", 0, "Disable function inlining");
  ClFlagArg noCodeMotion("no_code_motion", 0, "Disable code motion");
  ClFlagArg noTbaa("no_tbaa", 0, "Disable type based alias analysis");
  ClIntegerArg inlineGrowth("max_inline_growth", 0, "factor", "Sets the maximum growth due to inlining", 1, 16);
  ClFlagArg noRegisterVariables("no_register_variables", 0, "Disable register variables");
  ClFlagArg relaxedFp("relaxed_fp", 0, "Enable floating point optimizations that may affect the result");
  ClFlagArg ludicrousSpeed("ludicrous_speed", 0, kGrowthLimitsHelp);
  ClFlagArg noSizeConstraints("no_size_constraints", 0, kGrowthLimitsHelp);
  ClStringArg generateAlf("generate_alf", 0, true, "output file name", "Generate an ALF description of the module");
  // The casts give the braced list one element type; with mixed option classes the loop could not
  // deduce it. The longer list below names its type instead and needs no casts.
  for (ClArgBase* option : {static_cast<ClArgBase*>(&inlineGrowth), static_cast<ClArgBase*>(&noRegisterVariables),
                            static_cast<ClArgBase*>(&ludicrousSpeed), static_cast<ClArgBase*>(&generateAlf)})
    option->SetHidden(true);

  ClOnlyOne levelChoice;
  levelChoice.AddArg(size, false).AddArg(speed, false).AddArg(level, false);
  ClAny group;
  group.AddGroup(&levelChoice, false);
  for (ClArgBase* option : std::initializer_list<ClArgBase*>{
           &noCse, &noUnroll, &noInline, &noCodeMotion, &noTbaa, &inlineGrowth, &noRegisterVariables, &relaxedFp,
           &ludicrousSpeed, &noSizeConstraints, &generateAlf})
    group.AddArg(*option, false);
  // The options setup already holds are nested here before SetOptions installs the new group, so
  // they remain part of what is parsed.
  group.AddGroup(&setup.Options(), false);

  // Constructing the accessor already switches flags off in the target settings, so it must
  // precede next.Run(), where the target makes its own choices. It gets the size and speed
  // options, but not the level option, because SetSwitchStyle hides just those two.
  GoSetupAccessorConcrete accessor(target, &size, &speed);
  setup.SetOptimizerAccessor(&accessor);
  setup.SetOptions(&group);
  // Divides the method: options and accessor must be in place before this call, and nothing below
  // may be evaluated earlier because the answers do not exist yet.
  next.Run();
  parsed_ = true;
  // The accessor is a local object, so setup must not keep its address beyond this method.
  setup.SetOptimizerAccessor(nullptr);

  GoFlagOptions given;
  given.noCse = noCse.WasGiven();
  given.noUnroll = noUnroll.WasGiven();
  given.noInline = noInline.WasGiven();
  given.noCodeMotion = noCodeMotion.WasGiven();
  given.noTbaa = noTbaa.WasGiven();
  given.noRegisterVariables = noRegisterVariables.WasGiven();
  given.relaxedFp = relaxedFp.WasGiven();
  given.noSizeConstraints = noSizeConstraints.WasGiven() || ludicrousSpeed.WasGiven();
  // The target's flags are read only now, after it had its chance to change them, so the command
  // line has the last word. If the target enabled flag 4, for example, no_unroll still clears it
  // here.
  GoFlagArray flags = GoApplyFlagOptions(target.Flags(), given, levels.LevelClass(), levels.Goal());
  if (inlineGrowth.WasGiven()) target.SetInlineGrowth(inlineGrowth.Value());
  if (generateAlf.WasGiven()) {
    // The plug-in is loaded only when the option was given. The cast is unchecked by the compiler,
    // so GoAlfFactoryEntry must match the real signature of the plug-in's GetFactory.
    auto entry = reinterpret_cast<GoAlfFactoryEntry>(GoLoadPluginEntry("AlfGeneration", "GetFactory"));
    main.SetAlfHook(std::make_unique<GoAlfFile>(generateAlf.Value()), entry);
  }
  main.SetDefaultSettings(levels.LevelClass(), levels.Goal(), flags);
  main.SetBackEnd(setup.BackEnd());
  setup.SetOptimizerMain(&main);
}
