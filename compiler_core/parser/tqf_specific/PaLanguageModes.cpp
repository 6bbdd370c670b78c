// The language switches and their derived flags. A configured default counts as on when it
// is not 0, whatever byte the configuration stored.
#include "compiler_core/parser/tqf_specific/PaLanguageModes.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

// 0 and 1 as given, 2 the configured default; another value is fatal with `text`.
uint8_t ChosenMode(int32_t mode, uint8_t configured, const char* text) {
  if (mode == 0 || mode == 1) return uint8_t(mode);
  if (mode == 2) return configured != 0;
  FatalGeneralError(text);
}

void RecomputeAnsiFlags() {
  PaLanguageModeState& s = pa_language_mode_state();
  s.flags[10] = s.languageValue == 2 || s.c99 || s.ansiMode == 0;
  s.flags[11] = s.ansiMode == 0;
}

}  // namespace

PaLanguageModeState& pa_language_mode_state() {
  static PaLanguageModeState state;
  return state;
}

void recompute_language_flags() {
  PaLanguageModeState& s = pa_language_mode_state();
  bool e = s.extensionMode != 0, a = s.strictKind0, b = s.strictOtherKinds;
  bool strict = a || b;
  bool g = s.c99 || (e && s.languageValue == 2);
  s.flags[1] = strict || g || s.flagF;
  s.flags[2] = g;
  s.flags[3] = 0;
  s.flags[4] = strict || g;
  s.flags[5] = a || s.c99;
  s.flags[6] = strict || e;
  s.flags[7] = strict;
  // C++ always has the extended language of flag 8.
  s.flags[8] = s.languageValue == 2 ? 1 : s.extensionMode;
  s.flags[9] = e || a || b;
}

void set_extension_mode(int32_t mode) {
  PaLanguageModeState& s = pa_language_mode_state();
  s.extensionMode = ChosenMode(mode, s.defaultExtensionMode, "Illegal extension mode");
  recompute_language_flags();
}

int32_t c_dialect_mode() { return pa_language_mode_state().extensionMode; }

void set_ansi_mode(int32_t mode) {
  PaLanguageModeState& s = pa_language_mode_state();
  s.ansiMode = ChosenMode(mode, s.defaultAnsiMode, "Illegal ansi mode");
  RecomputeAnsiFlags();
}

void set_preprocessor_extension_mode(int32_t mode) {
  PaLanguageModeState& s = pa_language_mode_state();
  s.preprocessorExtensionMode =
      ChosenMode(mode, s.defaultPreprocessorExtensionMode, "Illegal preproc extension mode");
}

void set_default_extension_mode(uint8_t mode) {
  PaLanguageModeState& s = pa_language_mode_state();
  s.defaultExtensionMode = mode;
  s.extensionMode = mode != 0;
  recompute_language_flags();
}

void set_default_ansi_mode(uint8_t mode) {
  pa_language_mode_state().defaultAnsiMode = mode;
  set_ansi_mode(mode != 0);
}

void set_default_preprocessor_extension_mode(uint8_t mode) {
  PaLanguageModeState& s = pa_language_mode_state();
  s.defaultPreprocessorExtensionMode = mode;
  s.preprocessorExtensionMode = mode != 0;
}
