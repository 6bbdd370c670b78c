// Runtime-model records and the neutral-mode flags of one module; everything runs on the
// compiler's one thread.
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessage.h"
#include "compiler_core/diag/MsMessageArgs.h"

namespace {

// Within a module these flags only ever go from false to true, so a clash is found whichever side
// comes first: a throw before the neutral declaration or after it.
struct NeutralModes {
  bool exceptionNeutral = false;
  bool cplusplusNeutral = false;
  bool throwSeen = false;
  bool rttiSeen = false;
};

NeutralModes neutral;

std::map<std::string, PaRuntimeModel>& Models() {
  static std::map<std::string, PaRuntimeModel> models;
  return models;
}

// "this runtime model attribute declaration is in conflict with previous declaration %p"
constexpr MsgId kConflict('P', 'a', 107);

}  // namespace

PaLanguageFacts& pa_language_facts() {
  static PaLanguageFacts facts;
  return facts;
}

void pa_add_runtime_model(const std::string& key, const std::string& value, const DiSourceRange& range) {
  auto [entry, added] = Models().try_emplace(key, PaRuntimeModel{value, range});
  // An existing key is left untouched here, so the entry still holds the previous value and range
  // for the check below.
  if (added) return;
  if (entry->second.value != value) {
    MsConsole& console = MsConsole::Instance();
    MsMessageArgs args;
    args.AddPosition(entry->second.range.Start());
    if (MsMessage* message = console.CreateMessage(MsConsole::kDiscretionaryError, kConflict, range, args))
      console.SendMessage(message);
  }
  // Also runs for an equal value, moving the range forward: with values A, B, C in turn, the
  // message for C points at B.
  entry->second = {value, range};
}

const std::map<std::string, PaRuntimeModel>& pa_runtime_models() { return Models(); }

void pa_language_runtime_models() {
  const PaLanguageFacts& facts = pa_language_facts();
  if (!facts.cplusplus) return;
  if (!neutral.cplusplusNeutral && facts.cplusplusLibrary)
    pa_add_runtime_model("__CPP_Language", facts.embeddedCplusplus ? "EC++" : "C++", DiSourceRange());
  if (facts.embeddedCplusplus) return;
  // Reads throwSeen, so throws must be noted before this runs. Disabled exceptions win even if a
  // throw was noted.
  const char* exceptions = !facts.exceptions ? "Disabled" : neutral.throwSeen ? "Used" : "*";
  pa_add_runtime_model("__CPP_Exceptions", exceptions, DiSourceRange());
}

int pa_note_exception_neutral() {
  neutral.exceptionNeutral = true;
  return !neutral.throwSeen;
}

int pa_note_cpp_neutral() {
  // Implies exception-neutral, so a later pa_note_throw answers 0 too. Both flags stay set even
  // when this call answers 0.
  neutral.cplusplusNeutral = neutral.exceptionNeutral = true;
  const PaLanguageFacts& facts = pa_language_facts();
  if (facts.cplusplusLibrary && !facts.exceptions) return 0;
  return !neutral.throwSeen && !neutral.rttiSeen;
}

int pa_note_throw() {
  neutral.throwSeen = true;
  return !neutral.exceptionNeutral;
}

int pa_note_rtti_use() {
  neutral.rttiSeen = true;
  // Exception-neutral alone does not rule out run-time type information.
  return !neutral.cplusplusNeutral;
}

void pa_reset_runtime_models() {
  Models().clear();
  // The language facts are not cleared here.
  neutral = NeutralModes();
}
