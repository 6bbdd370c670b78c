// The host's checks of what a driver library answers before anything is called
// through it: a driver is outside code, and a table it answers may be
// unreadable, hold null entries or point at no code at all.
#pragma once

#include <string>

#include "platform/kernel/DkHostInterface.h"

namespace host {

// Copies the table the driver answered into table. False, with the reason as
// one line, when the table cannot be read or an entry is null or lies outside
// every loaded library.
bool TakeDriverTable(const DkDriverEntries* answered, DkDriverEntries& table, std::string& fault);

}  // namespace host
