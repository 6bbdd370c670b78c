// The adapter's set-ups of the front end's text writer. A printer writes to the adapter's
// current printer stream; restoring a block puts back the stream that was current when it was
// set up.
#include "compiler_core/parser/tqf_specific/objects/PaFrontEndText.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"

#include <ostream>

namespace {

std::ostream* current_printer_stream = nullptr;

void Append(const char* text, output_control_block* control) { static_cast<std::string*>(control->user_data)->append(text); }

void WriteToCurrentStream(const char* text, output_control_block*) {
  if (!current_printer_stream) FatalGeneralError("pa_printer_write: no printer is set up");
  *current_printer_stream << text;
}

void InitInLanguage(output_control_block* control) {
  init_output_control_block(control);
  control->traditional_c = language_dialect == ld_old_c;
  control->c_mode = !cplusplus_mode();
}

}  // namespace

output_control_block pa_text_into(std::string& text) {
  output_control_block control;
  InitInLanguage(&control);
  control.put_text = Append;
  control.user_data = &text;
  return control;
}

void pa_init_printer(PaPrinterBlock* block, std::ostream& stream, bool showDefaultMemories) {
  block->savedStream = current_printer_stream;
  current_printer_stream = &stream;
  InitInLanguage(&block->control);
  block->control.put_text = WriteToCurrentStream;
  block->control.show_default_memory_attributes = showDefaultMemories;
}

void pa_init_printer(PaPrinterBlock* block, std::ostream& stream) {
  pa_init_printer(block, stream, false);
  block->control.plain_integer_constants = true;
}

void pa_restore_printer(PaPrinterBlock* block) { current_printer_stream = block->savedStream; }

void pa_printer_write(output_control_block* block, const char* text) {
  (block->put_literal_text ? block->put_literal_text : block->put_text)(text, block);
}
