// Variable locations as DWARF location expressions: a frame offset from the frame base, or
// the registers a value is held in, piece by piece.
#pragma once

#include "compiler_core/output/encoding/ByteVector.h"

class ElfResourceIndexTranslator;
class OgVariableLocation;

// Empty where DWARF cannot say where the value is: a constant, a frame other than the one the
// frame base describes, a register without a DWARF number. Locations of no place stop.
// `byteSize` is the size of the variable's declared type (0: not known). A value the optimizer
// keeps in fewer registers than that is described with its missing high part as an empty
// piece, so that a debugger reads it as not available instead of from a neighbouring register.
ByteVector OgElfLocationExpression(const OgVariableLocation& location, const ElfResourceIndexTranslator& registers,
                                   bool littleEndian, uint32_t byteSize);
