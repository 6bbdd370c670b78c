// The two printed forms of a text table: aligned plain text and an HTML table.
#pragma once

#include <ostream>
#include <string>

#include "compiler_core/util/texttable/GeTextTable2Buf.h"
#include "compiler_core/util/texttable/GeTextTable2Seps.h"

namespace GeTextTable2 {

// Expects the current cell to be finished already (Buf::FinishCurrentCell).
void PrintPlain(const Buf& buf, std::ostream& out, const HSeps& separators, int rowSpacing, int indent);

void PrintHtml(const Buf& buf, std::ostream& out, const std::string& attributes, int fontSize);

}  // namespace GeTextTable2
