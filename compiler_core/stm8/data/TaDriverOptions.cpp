// The STM8 option objects (made before main), their group, and the values they set.
#include "compiler_core/stm8/data/TaDriverOptions.h"

#include "compiler_core/diag/cmdline/ClFlagArg.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClIntegerArg.h"
#include "compiler_core/diag/cmdline/ClLine.h"
#include "compiler_core/diag/cmdline/ClStringArg.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/driver/SuSetup.h"
#include "compiler_core/stm8/data/TaMessages.h"

#include <strings.h>

namespace {

ClIntegerArg vregs("vregs", 0, "setting", "Number of virtual byte registers to use", 12, 32);
ClStringSetArg enableWorkaround("enable_hardware_workaround", 0, "id, id, ...",
                                "Enable workaround for identified hardware problem", ',');
ClStringSetArg disableWorkaround("disable_hardware_workaround", 0, "id, id, ...",
                                 "Disable workaround for identified hardware problem", ',');
ClFlagArg noCrossCall("no_cross_call", 0, "Disable cross call optimization");
ClFlagArg noShattering("no_shattering", 0, "Disable variable shattering");
ClFlagArg noLeafOpt("no_leaf_opt", 0, "Disable leaf optimization");
ClStringArg ebk("ebk", 0, true, "setting", "Ebk optimization mode to use");
ClFlagArg noEct("no_ect", 0, "Disable context tracker");

// The workaround options may be given again and again; every occurrence adds identifiers.
ClMultiVal<ClStringSetArg> enableOccurrences(enableWorkaround, 0);
ClMultiVal<ClStringSetArg> disableOccurrences(disableWorkaround, 0);

TaDriverSettings settings;

ClAny group;
bool registered = false;

void BuildGroup() {
  for (ClArgBase* unlisted : std::initializer_list<ClArgBase*>{&noShattering, &noLeafOpt, &ebk, &noEct})
    unlisted->SetHidden(true);
  group.AddArg(vregs, false)
      .AddGroup(&enableOccurrences, false)
      .AddGroup(&disableOccurrences, false)
      .AddArg(noCrossCall, false)
      .AddArg(noShattering, false)
      .AddArg(noLeafOpt, false)
      .AddArg(ebk, false)
      .AddArg(noEct, false);
}

// Level and goal of the fixed "ebk" items.
struct EbkMode {
  const char* item;
  int32_t level;
  int32_t goal;
};

constexpr EbkMode kEbkModes[] = {{"On", 0, 1}, {"Ol", 1, 1}, {"Om", 2, 1}, {"Ohz", 3, 0},
                                 {"O", 3, 1},  {"Oh", 3, 1}, {"Os", 3, 2}};

void ApplyEbkItem(const std::string& item, TaDriverSettings& target) {
  for (const EbkMode& mode : kEbkModes) {
    if (item != mode.item) continue;
    target.lowLevelLevel = mode.level;
    target.lowLevelGoal = mode.goal;
    return;
  }
  // "s" (speed) or "z" (size) and a level digit 0-9, which comes in steps of three.
  if (item.size() == 2 && (item[0] == 's' || item[0] == 'z') && item[1] >= '0' && item[1] <= '9') {
    target.lowLevelLevel = (item[1] - '0' + 2) / 3;
    target.lowLevelGoal = item[0] == 's' ? 1 : 0;
    return;
  }
  if (item == "no_memory_tracker") target.memoryTracker = false;
}

bool IsDivIsr(const std::string& identifier) { return strcasecmp(identifier.c_str(), "DIV_ISR") == 0; }

}  // namespace

void TaRegisterDriverOptions(SuSetup& setup) {
  // The group holds the root it was installed over; installing it again would nest it in itself.
  if (registered) return;
  registered = true;
  BuildGroup();
  group.AddGroup(&setup.Options(), false);
  setup.SetOptions(&group);
  setup.CommandLine().AddFromEnvironment("QVCSTM8");
}

void TaApplyDriverOptions() {
  if (vregs.WasGiven()) TaApplyVregs(vregs.Value(), settings);
  if (ebk.WasGiven()) TaApplyEbk(ebk.Value(), settings);
  TaApplyHardwareWorkarounds(enableOccurrences.Values(), disableOccurrences.Values(), settings);
}

void TaApplyVregs(int32_t value, TaDriverSettings& target) {
  if (value == 12) {
    target.virtualRegisterCount = 25;
    return;
  }
  if (value == 16) {
    target.virtualRegisterCount = 48;
    return;
  }
  ReportGroupMessage(kTaIllegalVregs, "", "");
}

void TaApplyEbk(const std::string& value, TaDriverSettings& target) {
  size_t start = 0;
  for (;;) {
    size_t end = value.find(',', start);
    ApplyEbkItem(value.substr(start, end == std::string::npos ? std::string::npos : end - start), target);
    if (end == std::string::npos) return;
    start = end + 1;
  }
}

void TaApplyHardwareWorkarounds(const std::vector<std::string>& enable, const std::vector<std::string>& disable,
                                TaDriverSettings& target) {
  for (const std::string& identifier : enable)
    ReportGroupMessage(IsDivIsr(identifier) ? kTaCannotEnableWorkaround : kTaUnknownWorkaround, identifier, "");
  for (const std::string& identifier : disable) {
    if (IsDivIsr(identifier))
      target.divIsrWorkaroundOff = true;
    else
      ReportGroupMessage(kTaUnknownWorkaround, identifier, "");
  }
}

int32_t TaVirtualRegisterCount() { return settings.virtualRegisterCount; }
bool TaCrossCallOn() { return !noCrossCall.WasGiven(); }
bool TaDivIsrWorkaroundOff() { return settings.divIsrWorkaroundOff; }
bool TaNoShatteringGiven() { return noShattering.WasGiven(); }
bool TaNoLeafOptGiven() { return noLeafOpt.WasGiven(); }
bool TaEbkGiven() { return ebk.WasGiven(); }
int32_t TaLowLevelOptimizerLevel() { return settings.lowLevelLevel; }
int32_t TaLowLevelOptimizerGoal() { return settings.lowLevelGoal; }
bool TaMemoryTrackerOn() { return settings.memoryTracker; }
bool TaContextTrackerOn() { return !noEct.WasGiven(); }
const std::vector<std::string>& TaEnabledHardwareWorkarounds() { return enableOccurrences.Values(); }
const std::vector<std::string>& TaDisabledHardwareWorkarounds() { return disableOccurrences.Values(); }
