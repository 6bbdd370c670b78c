// The optimizer's part in the setup sequence: it defines the optimizer's options, lets the
// target fill the target settings through the setup accessor, has the command line parsed,
// and makes the module's default optimization settings from what was given.
#pragma once

#include "compiler_core/driver/SuSubSystem.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

class GoTargetSettings;

// Which flag options were given, in the order they are applied.
struct GoFlagOptions {
  bool noCse = false;
  bool noUnroll = false;
  bool noInline = false;
  bool noCodeMotion = false;
  bool noTbaa = false;
  bool noRegisterVariables = false;
  bool relaxedFp = false;
  bool noSizeConstraints = false;  // or ludicrous_speed
};

// The program-wide flags with the options applied; the limits on code growth go only at high
// level tuned for speed.
GoFlagArray GoApplyFlagOptions(const GoFlagArray& programWide, const GoFlagOptions& options, int32_t levelClass,
                               int32_t goal);

class GoSetup final : public SuSubSystem {
public:
  // The one optimizer setup, created on first use and kept to the end of the process.
  static GoSetup& Instance();
  // Set once the command line has been parsed; the switch style cannot change afterwards.
  static bool CommandLineParsed() { return parsed_; }

  void Setup(SuSetup& setup, SuContinuation& next) override { DefineOptions(setup, next); }
  void DefineOptions(SuSetup& setup, SuContinuation& next);

private:
  static inline bool parsed_ = false;
};
