// The front end's text writer connected to the adapter's texts: appended to a string, or
// written to a stream through a printer block. Both write in the language being compiled.
#pragma once

#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"

#include <iosfwd>
#include <string>

output_control_block pa_text_into(std::string& text);

// While a printer block is set up, what the writer writes goes to the block's stream; the
// stream current before is kept in the block, so printers nest and each restores its own.
struct PaPrinterBlock {
  output_control_block control;
  std::ostream* savedStream;
};

// `showDefaultMemories`: memory attributes that a type has by default are written too.
void pa_init_printer(PaPrinterBlock* block, std::ostream& stream, bool showDefaultMemories);
// Without default memory attributes, and integer constants written as bare numbers.
void pa_init_printer(PaPrinterBlock* block, std::ostream& stream);
void pa_restore_printer(PaPrinterBlock* block);
// Through the block's routine for literal characters when it has one, else its plain routine.
void pa_printer_write(output_control_block* block, const char* text);
