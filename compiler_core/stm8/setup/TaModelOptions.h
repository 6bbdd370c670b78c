// The code-model, data-model and core options, their group, and the models they choose:
// the memory settings, the names of the models and the target's description of its basic
// types and memories to the front end.
#pragma once

#include <cstdint>
#include <memory>

class ClAny;
class PaSetupAccessor;
class SuSetup;

// Installs a group of "code_model", "data_model" and "core" around the current root; the
// caller keeps the group until the setup has run.
std::unique_ptr<ClAny> TaRegisterModelOptions(SuSetup& setup);
// After the parse: the models and the memory settings that follow from them.
void TaApplyModels();
// The macros that tell a program the models applied last (__CODE_MODEL__ and the rest).
void TaDefineModelMacros(PaSetupAccessor& frontEnd);
// The values read after the parse: 0 small, 1 medium, 2 large; core 0 "stm8".
int32_t TaCodeModelOption();
int32_t TaDataModelOption();
int32_t TaCoreOption();
// "small", "medium" or "large".
const char* TaCodeModelName();
const char* TaDataModelName();

// The basic types, the named types, the memories and the fixed settings, in the models
// applied last.
void TaDescribeTargetTypes(PaSetupAccessor& frontEnd);
