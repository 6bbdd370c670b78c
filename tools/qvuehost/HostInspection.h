// What the host asks its kernel about the loaded program: the symbols it knows
// and the values of expressions, through the kernel table as a plug-in would.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using HostSay = std::function<void(const std::string&)>;

// One line per symbol: name, kind, place, size and type.
void ListKernelSymbols(const HostSay& say);
// The expression's value in the natural format, or kEvaluationError and the reason.
inline constexpr std::string_view kEvaluationError = "error: ";
std::string EvaluateInKernel(const std::string& text);
// Runs a macro a driver registered, "NAME(ARGUMENT, ...)", each argument an
// expression; the result in the natural format, or "error: " and the reason.
std::string RunMacroInKernel(const std::string& call);
// The kernel asks the drivers for their macros, runs each call and withdraws them again;
// `say` gets "N macros registered", then "macro CALL -> RESULT" for each. False when a
// call gave an error.
bool RunMacroCalls(const std::vector<std::string>& calls, const HostSay& say);
// What a location expression stands for: "file:line[:column]" (a source
// position), a number or "Zone:number" (an absolute place), or any expression
// whose value is an address. Its kind, its text and the code places, or
// "error: " and the reason.
std::string LocateInKernel(const std::string& text);
// The code places of a location expression (as for LocateInKernel); false and the
// reason when it names none.
bool ResolveCodeInKernel(const std::string& text, std::vector<DkKernelLocation>& places, std::string& error);
// A place as the kernel writes it, with the symbol that covers it: "Memory:0x803F (main + 3)".
std::string PlaceInKernel(const DkKernelLocation& place);
