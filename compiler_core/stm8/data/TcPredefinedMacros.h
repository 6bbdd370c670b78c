// The predefined macros that describe the selected code and data model to a program.
#pragma once

namespace TcSettings {

class MacroInitializer {
public:
  virtual ~MacroInitializer() = default;
  virtual void Define(const char* name, const char* value) = 0;
};

}  // namespace TcSettings

// __CODE_MODEL__ and __DATA_MODEL__ expand to the name of another predefined macro, so that
// a program can compare __CODE_MODEL__ with __SMALL_CODE_MODEL__.
void TcDefinePredefinedMacros(TcSettings::MacroInitializer& macros);
