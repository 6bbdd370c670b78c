// Reports of the setup sequence that list command-line items: one message, then one
// continuation line per item.
#pragma once

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/cmdline/ClItem.h"

#include <vector>

void SuReportListing(MsConsole::Level level, MsgId id, const std::vector<ClItem>& items);
