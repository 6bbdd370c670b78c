/* Routine marks the back end reads. The back end makes no code for a routine whose generation
   is suppressed. A routine that needs a companion has the code of its body
   made in a routine of its own, the companion (marked so), and itself becomes a function that
   passes its parameters on to the companion. */
#pragma once

#include <cstdint>

inline constexpr uint8_t rf0_needs_companion = 0x04;
inline constexpr uint8_t rf0_companion = 0x10;
inline constexpr uint8_t rf3_generation_suppressed = 0x08;
