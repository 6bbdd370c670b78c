// Types as text, formed by the front end's own text writer in the language being compiled,
// and the names and places of their declarations.
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFrontEndText.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <ostream>
#include <string>

// The second name is used only if the flag is set and the name is there; otherwise the ordinary
// one is returned, which may be null. NameText turns that null into an empty string.
const char* PaType::Name() const {
  constexpr uint8_t kAlternativeName = 0x04;
  const source_corresp& header = record_->header;
  if ((header.flags_b & kAlternativeName) && header.second_name) return header.second_name;
  return header.name;
}

DiSourceRange PaType::DeclarationRange() const { return pa_declaration_range(record_->header); }

std::string PaType::NameText() const {
  const char* name = Name();
  return name ? name : "";
}

void PaType::Print(const PaType* type, std::ostream& stream) {
  if (!type) {
    stream << "(null)";
    return;
  }
  PaPrinterBlock printer;
  pa_init_printer(&printer, stream, false);
  form_type(type->record_, &printer.control);
  // Pairs with pa_init_printer above, so an early return added between the two would skip the
  // restore.
  pa_restore_printer(&printer);
}

std::string PaType::Text() const {
  std::string text;
  output_control_block control = pa_text_into(text);
  form_type(record_, &control);
  return text;
}

// The name belongs inside the type's text, so the type is formed in two halves around it: an array
// of four ints named v needs `int` before the name and `[4]` after it.
void PaType::PrintDeclaration(std::ostream& stream, const std::string& name) const {
  std::string text;
  output_control_block control = pa_text_into(text);
  control.declared_names = true;
  form_type_first_part(record_, &control);
  // A space goes in only where the name would run into a word: `int` and x give `int x`, while a
  // first half ending in `*`, `(` or a space takes the name directly.
  if (!text.empty() && text.back() != '*' && text.back() != '(' && text.back() != ' ') text += ' ';
  text += name;
  form_type_second_part(record_, &control);
  stream << text;
}
