// Where the STM8 model takes the context tracker's value numbers, contexts and memory
// interface from, and how a code label becomes a value and back: a label is a location of a
// kind of its own, whose datum is the label.
#pragma once

#include "compiler_core/lowlevel/ect/EctMemoryInterface.h"
#include "compiler_core/lowlevel/ect/EctValueNumber.h"
#include "compiler_core/lowlevel/ect/tracker/EctContext.h"

#include <cstdint>
#include <string>

class EbkLabel;

// The STM8 has one data address space; the tracker's memory interface numbers it 0.
inline constexpr uint32_t kTaDataSpace = 0;

// The 24-bit location of the label; it carries the label.
EctValueNumberRef TaLabelLocation(EbkLabel* label);
// The label a location value carries; null for any other value.
EbkLabel* TaLocationLabel(const EctValueNumberRef& value);
// The value as assembler text: a label by its symbol's name, a label plus a constant as the sum.
std::string TaValueText(const EctValueNumberRef& value);
