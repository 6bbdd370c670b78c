// The word that describes a function of the module to the linker and the debugger (the KOBIN
// function records and the assembler list file's FUNCTION lines): the back end's attribute
// word, what the front end knows of the routine and its type, the registers it changes and
// the calls it makes.
#pragma once

#include <cstdint>

class OgAsmLabelConcrete;
class OgModuleFunctions;
class OgModuleLabels;
class OgSettingsConcrete;

// Of a function the module functions know; without the labels the front end's part is left out.
uint32_t OgFunctionFlags(const OgModuleFunctions& functions, const OgModuleLabels* labels,
                         const OgSettingsConcrete& settings, const OgAsmLabelConcrete& label);
