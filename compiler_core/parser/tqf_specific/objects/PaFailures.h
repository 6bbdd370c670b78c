// How the adapter's objects stop the compilation: consistency failures go to the console's
// internal error with a tag naming the class and method, and it ends the run.
#pragma once

[[noreturn]] void PaInternalError(const char* tag, const char* text);
