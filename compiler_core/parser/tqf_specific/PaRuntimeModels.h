// The module's runtime-model records (key and value, with the declaration's source range) and
// the neutral-mode handshake of C++ units: which constructs a unit declared exception- or
// C++-neutral may use, and the language records the wrap-up adds.
#pragma once

#include <map>
#include <string>

#include "compiler_core/diag/DiSourcePosition.h"

struct PaRuntimeModel {
  std::string value;
  DiSourceRange range;
};

// The language facts the handshake and the wrap-up's records read; the language set-ups keep
// them current.
struct PaLanguageFacts {
  bool cplusplus = false;
  bool embeddedCplusplus = false;
  bool exceptions = false;
  // The C++ library mode, on for language mode 3.
  bool cplusplusLibrary = false;
};
PaLanguageFacts& pa_language_facts();

// A key declared again with another value is reported (Pa107, naming the first declaration);
// the later value and range win either way.
void pa_add_runtime_model(const std::string& key, const std::string& value, const DiSourceRange& range);
// The records in key order.
const std::map<std::string, PaRuntimeModel>& pa_runtime_models();
// At wrap-up, C++ units only: "__CPP_Language" (unless C++-neutral, with the library mode on)
// and "__CPP_Exceptions" (unless Embedded C++).
void pa_language_runtime_models();

// Each answers 1 when the construct is acceptable in the unit's neutral modes.
int pa_note_exception_neutral();
int pa_note_cpp_neutral();
int pa_note_throw();
int pa_note_rtti_use();

// Forgets records and neutral modes (a new module, or a test).
void pa_reset_runtime_models();
