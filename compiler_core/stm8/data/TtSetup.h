// The target layer's setup: the low-level optimizer's "no_memory_tracking" switch, the
// installation of the back end's "Tt" messages and the guard of the code that needs them;
// and the keyword comparison of the keyword options.
#pragma once

#include <string_view>

class SuSetup;

// The flag object the memory tracker reads.
struct TtMemoryTrackingSwitch {
  bool off = false;
};

class TtSetup {
public:
  // Installs the module's group, holding "no_memory_tracking", around the current root; once
  // per process. The first of the STM8 hooks.
  static void RegisterOptions(SuSetup& setup);
  // The last of the STM8 hooks.
  static void ApplyOptions();
  static TtMemoryTrackingSwitch& MemoryTrackingSwitch();

  static void InstallDiagnosticMessages();
  // Stops the run when the "Tt" messages are not installed; `component` names the user.
  static void AssertDiagnosticMessages(const char* component);
};

// Whether the two texts differ when every letter is taken in lower case.
bool KeywordDiffers(std::string_view a, std::string_view b);
