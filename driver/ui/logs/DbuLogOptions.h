// The driver options through which a host without the log windows switches the
// interrupt and data logs and reads them: texts come in the option's buffer, and what is
// read is written to the file the host names, since the buffer is short.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// "interrupt_logs" 0|1 (the log and its summary together), "interrupt_log" FIRST COUNT
// PATH (the log's header and its rows FIRST to FIRST + COUNT - 1 as the log file has them,
// with "\n" ends), "interrupt_log_save" PATH and "interrupt_summary_save" PATH (the two
// files as the windows save them). Every record queued so far is merged first. 0 when
// done, -1 when refused or without a keeper (outside a GUI); nothing for another name.
// The data log's are the same with "data" for "interrupt".
std::optional<int16_t> SetLogOption(const std::string& name, const std::string& value);
