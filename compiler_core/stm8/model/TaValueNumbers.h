// Where the STM8 model takes the context tracker's value numbers, contexts and memory
// interface from, and how a code label becomes a value and back: the one place that changes
// when the tracker's own headers replace the stand-in.
#pragma once

#include "compiler_core/stm8/ect_seam/EctContext.h"
#include "compiler_core/stm8/ect_seam/EctMemoryInterface.h"
#include "compiler_core/stm8/ect_seam/EctValueNumber.h"

class EbkLabel;

// The 24-bit location of the label; it carries the label.
EctValueNumberRef TaLabelLocation(EbkLabel* label);
// The label a location value carries; null for any other value.
EbkLabel* TaLocationLabel(const EctValueNumberRef& value);
