// The two rendered forms of a table: aligned plain text and an HTML table.
#pragma once

#include <ostream>
#include <string>

#include "driver/framework/texttable/GeTextTable2Buf.h"
#include "driver/framework/texttable/GeTextTable2Seps.h"

namespace GeTextTable2 {

// The current cell is left out: end it first when it belongs to the table.
void RenderPlain(const Buf& buf, std::ostream& out, const HSeps& separators, int spacing, int indent);
void RenderHtml(const Buf& buf, std::ostream& out, const std::string& attributes, int fontSize);

}  // namespace GeTextTable2
