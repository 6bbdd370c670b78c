// The object and list-file writers the compiler's output generator makes.
#pragma once

#include "compiler_core/output/generator/OgObjectWriters.h"

const OgObjectWriterFactory& OgCompilerObjectWriters();
