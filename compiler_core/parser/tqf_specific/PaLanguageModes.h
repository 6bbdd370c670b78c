// The three language switches that the command line sets as defaults and #pragma language
// changes while a file is read (extensions, strict ANSI rules, preprocessor extensions), and
// the front-end flags derived from them and from the language configuration.
#pragma once

#include <array>
#include <cstdint>

struct PaLanguageModeState {
  // Current values and the configured defaults; a setter's 2 stands for the default.
  uint8_t extensionMode = 0, defaultExtensionMode = 0;
  uint8_t ansiMode = 0, defaultAnsiMode = 0;
  uint8_t preprocessorExtensionMode = 0, defaultPreprocessorExtensionMode = 0;
  // Inputs set by the language configuration: 0 C, 2 C++; the strict flags of language kind 0
  // and of the other kinds; the C99 flag (M) and a further front-end flag (F).
  uint8_t languageValue = 0;
  bool strictKind0 = false;
  bool strictOtherKinds = false;
  bool c99 = false;
  bool flagF = false;
  // The derived flags 1 to 11 (index 0 unused), read by the front end.
  std::array<uint8_t, 12> flags{};
};

PaLanguageModeState& pa_language_mode_state();

void set_extension_mode(int32_t mode);
int32_t c_dialect_mode();
void set_ansi_mode(int32_t mode);
void set_preprocessor_extension_mode(int32_t mode);
void set_default_extension_mode(uint8_t mode);
void set_default_ansi_mode(uint8_t mode);
void set_default_preprocessor_extension_mode(uint8_t mode);
// Flags 1 to 9 from the extension mode and the configuration.
void recompute_language_flags();
