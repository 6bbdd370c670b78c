// The list file a standalone assembly writes, as the output generator hands it to the
// assembler: where the text goes, the source lines to list and the diagnostics to put
// beside them.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsMessage.h"

#include <iosfwd>
#include <string>
#include <vector>

class AsListFile {
public:
  virtual ~AsListFile() = default;
  virtual std::ostream& Stream() = 0;
  // The text of the source line at the position, without its newline.
  virtual std::string LineText(const DiSourcePosition& line) = 0;
  // In source order.
  virtual std::vector<MsMessage> Diagnostics() = 0;
};
