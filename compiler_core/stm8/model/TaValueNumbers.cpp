// Code labels as value numbers: a location of 24 bits that carries its label.
#include "compiler_core/stm8/model/TaValueNumbers.h"

EctValueNumberRef TaLabelLocation(EbkLabel* label) { return EctValueNumberRef::MakeLabelLocation(24, label); }

EbkLabel* TaLocationLabel(const EctValueNumberRef& value) { return value.LocationLabel(); }
