// What the optimizer entry needs of the back end's module driver, the front end's shift-count
// width, and a service that is not built yet and stops the compiler naming itself.
#pragma once

#include "compiler_core/optimizer/entry/GoInput.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <optional>
#include <string>
#include <vector>

class BeBackend;
class PaVariableSymbol;

void GoBackEndModuleInfo(BeBackend& backEnd, const GoModuleInfo& info);
void GoBackEndOptimizerFinished(BeBackend& backEnd);
std::optional<std::string> GoBackEndSegmentName(BeBackend& backEnd, const PaVariableSymbol& variable, intptr_t word);
// The bit width of the integer type the front end uses for shift counts.
int32_t GoShiftCountBits();
// Loads the ALF plug-in and answers its factory entry; a failure ends the compiler.
void* GoLoadPluginEntry(const char* library, const char* entry);
