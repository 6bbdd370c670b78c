// Texts that kernel entries return: copied at once and handed back through kernel
// entry 20; a null text is an empty one.
#pragma once

#include <string>

std::string TakeKernelText(const char* text);
