// How the tree IR stops on misuse: the console's internal error, "[" place "]: " text, which
// ends the compilation.
#pragma once

[[noreturn]] void GoInternalError(const char* place, const char* text);
