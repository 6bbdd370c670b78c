// How a segment part stores an assembler line: indented by exactly eight spaces, with the
// tabs before the first quote or comment character turned into spaces up to the next tab
// stop, so that every list file shows the line the same way.
#pragma once

#include "compiler_core/output/generator/BeSourceMappedText.h"

#include <string>

// Every output character keeps the source position of the character it came from; the
// spaces take the position of what they replace.
BeSourceMappedText OgNormaliseText(const BeSourceMappedText& text);
std::string OgNormaliseText(const std::string& text);
