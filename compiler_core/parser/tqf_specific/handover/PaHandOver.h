// The hand-over of the recorded target description to the front end before it reads the
// source: integer and floating sizes per kind, the kinds of char, wchar_t, bool, size_t and
// ptrdiff_t, the byte order, the pointer layout, the external-name prefix, the macros and
// include directories of the options, and the front end's check of the result.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class PaInit;
struct PaOptionRecord;

// What the hand-over keeps for the adapter's later questions.
struct PaHandOverState {
  // "_", the target's mangling prefix, "_".
  std::string externalNamePrefix;
  uint8_t ptrdiffKind = 0;
  uint8_t sizeKind = 0;
  uint64_t pointerSize = 0;
  uint8_t pointerAlignment = 0;
  uint16_t defaultFunctionMemory = 255;
  uint16_t thirdPointerMemory = 255;
  bool multipleInheritance = false;
  // A "_SYSTEM_BUILD" definition was given.
  bool systemBuild = false;
  // Option flag N: asm statements with qualifiers and operand lists (extended inline assembly).
  bool extendedAsm = false;
  // The names of the target's extra integer kinds, by kind (signed and unsigned), for the
  // front end's type texts.
  std::map<uint8_t, std::string> integerKindNames;
};

// The size, alignment and width of an integer kind and of its unsigned partner; 1 is the
// character kind, the odd kinds 3 to 21 the standard and extra ones.
void PaSetTQFIntVariables(uint64_t size, uint8_t kind, uint8_t alignment, uint64_t width);
// The size and alignment of float (0), double (1) or long double (2).
void PaSetTQFFloatVariables(uint64_t size, uint8_t floatKind, uint8_t alignment);

// Sets the front end's target variables from an initialized description and the parser's
// options, then runs the front end's check of its target configuration.
void SetTQFVariables(const PaInit& setup, const PaOptionRecord& options);
const PaHandOverState& PaHandedOver();

// What the back end asks through the hand-over: whether option flag N was set (the maker of
// inline-assembly trees reads extended asm statements then), and the target's call flags for a
// word of the expression conversion.
bool pa_asm_option_set();
uint8_t pa_call_flag_query(uintptr_t word);
