// What the optimizer entry needs of the phase driver and the function objects, which come with
// the optimizer's phases and stop the compiler naming themselves until then, and of the back
// end's module driver.
#pragma once

#include "compiler_core/optimizer/entry/GoInput.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <optional>
#include <string>
#include <vector>

class BeBackend;
class PaVariableSymbol;

void GoPhaseDriverAddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references);
// Hands the routine's settings and entry information to its function object and registers it.
void GoPhaseDriverAddFunction(PaSymbol* routine, GoEnterCvm* entry, const GoOptimizeSettings& settings,
                              const std::vector<std::string>& targetWords, const GoFunctionEntry& arguments);
void GoPhaseDriverRun(BeBackend* backEnd, const std::vector<PaSymbol*>& linkedSymbols);
void GoBackEndModuleInfo(BeBackend& backEnd, const GoModuleInfo& info);
void GoBackEndOptimizerFinished(BeBackend& backEnd);
std::optional<std::string> GoBackEndSegmentName(BeBackend& backEnd, const PaVariableSymbol& variable, intptr_t word);
// The bit width of the integer type the front end uses for shift counts.
int32_t GoShiftCountBits();
// Loads the ALF plug-in and answers its factory entry; a failure ends the compiler.
void* GoLoadPluginEntry(const char* library, const char* entry);
