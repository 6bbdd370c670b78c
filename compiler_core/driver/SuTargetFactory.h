// The factory of a program's target setup object, called by the main object with the
// subsystem list and the setup context.
#pragma once

#include <vector>

class SuSubSystem;
class SuTargetSetupSystem;
struct SuSetupContext;

using SuTargetFactory = SuTargetSetupSystem* (*)(const std::vector<SuSubSystem*>& subsystems,
                                                 const SuSetupContext& context);
