// The STM8 driver options: the number of virtual byte registers, hardware workarounds, the
// switches of the low-level optimizations and the low-level optimizer's mode; and the
// options environment variable. The target model reads the values through the queries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SuSetup;

// Installs the STM8 option group around the current root and reads further options from
// the environment variable "QVCSTM8"; once per process, before the command line is parsed.
void TaRegisterDriverOptions(SuSetup& setup);
// After the parse; illegal values are reported as "Ta" messages and leave the settings as
// they were.
void TaApplyDriverOptions();

// What the options set, with the values that hold when none is given.
struct TaDriverSettings {
  int32_t virtualRegisterCount = 48;
  bool divIsrWorkaroundOff = false;
  int32_t lowLevelLevel = -1;  // not chosen
  int32_t lowLevelGoal = 1;
  bool memoryTracker = true;
};

// The steps of TaApplyDriverOptions, one per option.
void TaApplyVregs(int32_t value, TaDriverSettings& settings);
// Items separated by ","; they apply left to right, unknown ones are ignored.
void TaApplyEbk(const std::string& value, TaDriverSettings& settings);
void TaApplyHardwareWorkarounds(const std::vector<std::string>& enable, const std::vector<std::string>& disable,
                                TaDriverSettings& settings);

// The queries of the target model.
int32_t TaVirtualRegisterCount();
bool TaCrossCallOn();
bool TaDivIsrWorkaroundOff();
bool TaNoShatteringGiven();
bool TaNoLeafOptGiven();
bool TaEbkGiven();
int32_t TaLowLevelOptimizerLevel();
int32_t TaLowLevelOptimizerGoal();
bool TaMemoryTrackerOn();
bool TaContextTrackerOn();
// The identifiers of every occurrence, in command-line order.
const std::vector<std::string>& TaEnabledHardwareWorkarounds();
const std::vector<std::string>& TaDisabledHardwareWorkarounds();
