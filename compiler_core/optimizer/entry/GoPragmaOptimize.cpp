// A routine's settings from the #pragma optimize directives attached to it: the module
// default, lowered (never raised), with goals and transformations switched by words. The
// silent form gives the same settings and reports nothing.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoMessages.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolPragmaIterator.h"

#include <cctype>
#include <sstream>

namespace {

struct FlagWord {
  const char* word;
  int32_t cleared;
  int32_t alsoCleared;  // 0 for none
};

// A row can only clear flags, one or two: no_cse clears 2 and 28. Words that also set a flag are
// handled in ApplyWord.
constexpr FlagWord kFlagWords[] = {
    {"no_cse", 2, 28},         {"no_unroll", 4, 0},  {"no_relaxed_fp", 34, 0},
    {"no_code_motion", 6, 0},  {"no_loop_opt", 10, 0}, {"no_tbaa", 25, 0},
    {"no_static_to_auto_conversion", 26, 0}, {"no_variable_shattering", 24, 0},
};

struct GoalWord {
  const char* word;
  int32_t goal;
};

constexpr GoalWord kGoalWords[] = {{"s", go_goal_speed}, {"speed", go_goal_speed}, {"z", go_goal_size},
                                   {"size", go_goal_size}, {"b", go_goal_balanced}, {"balanced", go_goal_balanced}};

class PragmaReader {
public:
  // The reader keeps the pointer and the reference, so the word list and the target settings must
  // outlive it. The list may be null.
  PragmaReader(bool report, std::vector<std::string>* targetWords, const GoTargetSettingsImpl& target)
      : report_(report), targetWords_(targetWords), target_(target) {}

  // False when the rest of the routine's pragmas must be ignored.
  bool Apply(const std::string& content, const DiSourcePosition& position, GoOptimizeSettings& settings);

private:
  void ApplyWord(const std::string& word, GoOptimizeSettings& settings);
  bool LowerLevel(int32_t levelClass, GoOptimizeSettings& settings) const;
  void Warn(MsgId id, const std::string& text = {}) const {
    MsConsole::Instance().ReportStrings(MsConsole::kWarning, id, DiSourceRange(position_), text, "");
  }

  bool report_;
  std::vector<std::string>* targetWords_;
  const GoTargetSettingsImpl& target_;
  DiSourcePosition position_;
};

bool PragmaReader::Apply(const std::string& content, const DiSourcePosition& position, GoOptimizeSettings& settings) {
  position_ = position;
  if (content.find("optimize") == std::string::npos) FatalGeneralError("pragma optimize not starting with optimize");
  size_t equals = content.find('=');
  if (equals == std::string::npos) {
    if (report_) Warn(kGoUnknownPragmaSyntax);
    return false;
  }
  // Splits at white space after the first equals sign: "optimize=low no_cse" gives "low" and
  // "no_cse". Nothing after the sign means no words, which still counts as success.
  std::istringstream words(content.substr(equals + 1));
  // Order matters. With a default level of high, "high size" ends with the size goal, but "size
  // high" ends balanced because "high" resets the goal.
  for (std::string word; words >> word;) ApplyWord(word, settings);
  return true;
}

// Answers true also when the level is already the wanted one, which lets "high" and
// "no_size_constraints" set a goal without changing the level.
bool PragmaReader::LowerLevel(int32_t levelClass, GoOptimizeSettings& settings) const {
  if (levelClass > settings.Level()) {
    if (report_) Warn(kGoCannotRaiseLevel);
    return false;
  }
  if (levelClass < settings.Level()) settings.SetLevel(levelClass);
  return true;
}

void PragmaReader::ApplyWord(const std::string& word, GoOptimizeSettings& settings) {
  // Only a single digit counts as a numeric level; "12" runs on through the word tests below.
  if (word.size() == 1 && std::isdigit(static_cast<unsigned char>(word[0]))) {
    if (report_ && (target_.SwitchStyleWarns() || target_.SwitchStyleErrs())) {
      MsConsole::Level level = target_.SwitchStyleWarns() ? MsConsole::kWarning : MsConsole::kError;
      MsConsole::Instance().ReportStrings(level, kGoDeprecatedPragmaLevel, DiSourceRange(position_), word, "");
    }
    // The digit form leaves the goal alone, unlike the named levels.
    LowerLevel(GoOptimizeLevelClass(word[0] - '0'), settings);
    return;
  }
  // The index is used as the level class, so the names must stay in the order of the constants.
  static constexpr const char* kLevels[] = {"none", "low", "medium"};
  for (int32_t levelClass = 0; levelClass < 3; ++levelClass) {
    if (word != kLevels[levelClass]) continue;
    LowerLevel(levelClass, settings);
    settings.SetGoal(go_goal_balanced);
    return;
  }
  if (word == "high") {
    // Below high this request is refused and the current goal is kept.
    if (LowerLevel(go_level_high, settings)) settings.SetGoal(go_goal_balanced);
    return;
  }
  for (const GoalWord& goal : kGoalWords) {
    if (word != goal.word) continue;
    // Goal words take effect only at the high level. Below it the word is still recognised and
    // passes without a message.
    if (settings.Level() == go_level_high) settings.SetGoal(goal.goal);
    return;
  }
  for (const FlagWord& flag : kFlagWords) {
    if (word != flag.word) continue;
    settings.Disable(flag.cleared);
    // Runs for every matched row, so a word with one flag, such as no_unroll, calls Disable(4) and
    // then Disable(0).
    settings.Disable(flag.alsoCleared);
    return;
  }
  if (word == "no_inline") {
    settings.Disable(5);
    settings.Enable(21);
    return;
  }
  if (word == "no_size_constraints") {
    // The goal turns to speed only if the level is already high, while the two flags below are set
    // in either case.
    if (LowerLevel(go_level_high, settings)) settings.SetGoal(go_goal_speed);
    settings.Enable(37);
    settings.Enable(36);
    return;
  }
  // A silent run stops here, so target words are collected only when reporting is on.
  if (!report_) return;
  if (!target_.IsPragmaWord(word)) return Warn(kGoUnknownPragmaToken, word);
  if (targetWords_) targetWords_->push_back(word);
}

}  // namespace

GoOptimizeSettings GoMain::ParsePragmaOptimize(PaSymbol* routine, bool report,
                                               std::vector<std::string>* targetWords) const {
  if (!routine || !routine->HasPragmas()) return DefaultSettings();
  std::unique_ptr<PaSymbolPragmaIterator> pragmas = routine->Pragmas();
  if (!pragmas) return DefaultSettings();
  return ApplyPragmaOptimize(*pragmas, report, targetWords);
}

GoOptimizeSettings GoMain::ApplyPragmaOptimize(PaSymbolPragmaIterator& pragmas, bool report,
                                               std::vector<std::string>* targetWords) const {
  GoOptimizeSettings settings = DefaultSettings();
  PragmaReader reader(report, targetWords, *targetSettings_);
  for (; !pragmas.AtEnd(); pragmas.Next()) {
    if (pragmas.Name() != "optimize") continue;
    if (!reader.Apply(pragmas.Content(), pragmas.Position(), settings)) break;
  }
  return settings;
}
