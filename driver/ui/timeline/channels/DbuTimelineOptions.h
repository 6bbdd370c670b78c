// The driver option through which a host without a front end calls a service of the
// Eclipse mode as the front end would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// "rpc" "SERVICE METHOD ARGUMENT... PATH": the call's trace and answers, one line each,
// go to the file, or the reason why the call cannot be made. 0 when the file is written,
// -1 in another mode, without the front-end module or without a call; nothing for
// another name.
std::optional<int16_t> SetTimelineOption(const std::string& name, const std::string& value);
