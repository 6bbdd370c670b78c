// Test programs of the compiler get the console's application interface before main, as
// the compiler itself does, so that messages and consistency failures can be composed.
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"

namespace {

const bool installed = (PaConsoleApplicationInterface::Install(), true);

}  // namespace
