// The driver options through which a host without the profiling window and the timeline
// reads and steers function profiling and the call-stack log. Texts come in the option's
// buffer; what is read is written to the file the host names, since the buffer is short.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// "profiling_enabled" 0|1, "profiling_source" N, "profiling_clear", "profiling_log" PATH
// (the current snapshot in the log file's layout), "call_stacks" FROM TO PATH (the levels
// and spans as text). 0 when done, -1 when refused; nothing for another option's name.
std::optional<int16_t> SetProfilingOption(const std::string& name, const std::string& value);
