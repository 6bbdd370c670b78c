// The control functions the stand-in library exports besides the vendor's entries, for
// tests in the same process; looked up by name like the entries.
#pragma once

#include <cstdint>

namespace vendordebug {

// Replaces the configuration by the text's (the configuration file's format); answers the
// lines it could not read, one a line, or an empty text.
using VdConfigureFn = const char* (*)(const char* text);
// Back to the state of a freshly loaded library: closed, default configuration, no
// journal, no calls counted.
using VdRestartFn = void (*)();
// The journal lines since the last call, each ended by a line feed.
using VdTakeJournalFn = const char* (*)();
// Puts records in the connected target's trace recorder, later than those it holds.
using VdPreloadTraceFn = void (*)(uint32_t count);

}  // namespace vendordebug
