// Variable locations as DWARF location expressions: a frame offset from the frame base, or
// the registers a value is held in, piece by piece.
#pragma once

#include "compiler_core/output/encoding/ByteVector.h"

class ElfResourceIndexTranslator;
class OgVariableLocation;

// Empty where DWARF cannot say where the value is: a constant, a frame other than the one the
// frame base describes, a register without a DWARF number. Locations of no place stop.
ByteVector OgElfLocationExpression(const OgVariableLocation& location, const ElfResourceIndexTranslator& registers,
                                   bool littleEndian);
