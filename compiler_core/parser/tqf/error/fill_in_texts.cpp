/* Type and symbol fill-ins of message texts, written through the IL-to-text routines with the
   diagnostics' own output record. */
#include "compiler_core/parser/tqf/error/fill_in_texts.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

// Builds the texts that stand for types and symbols in messages. The IL-to-text routines write
// through an output control block whose callback appends to a std::string, so their pieces and the
// text added directly here land in one buffer in call order. A symbol summary is put together from
// a kind word, a quoted name with optional type and placement, then an optional position and unit
// suffix. The two switches below are read whenever a control block is set up, so they must be set
// before a text is formed.
bool diag_typedef_names_as_written = false;
bool diag_keep_class_member_typedefs = false;

namespace {

// user_data must point to a live std::string; init_diag_text_control stores it together with this
// callback.
void append_to_buffer(const char* text, output_control_block* control) {
  *static_cast<std::string*>(control->user_data) += text;
}

// Reads the built-in table directly, where fe_message_text asks the console. A number without a
// text yields null, which must not reach the string building below.
const char* catalogue_text(int32_t number) { return fe_message_texts[number]; }

/* The kind word of a symbol and whether its type is printed in the full forms. */
struct kind_word {
  // Null for an undefined symbol, which is then shown without a kind word.
  const char* text;
  // Has an effect only with the 'f' form, and only if the entity really has a type.
  bool typed;
};

bool is_template_param_type(const type_entry* type) { return type && type->kind == tk_template_param; }

/* A template template parameter; else an alias template or a template as its supplement
   says, where the name was not reached through a projection ("class template" otherwise). */
int32_t class_template_word(const template_symbol_supplement* supplement, bool projected) {
  if (supplement && (supplement->class_flags & tscf_template_template_param)) return 1469;
  // This test comes before the alias test, so an alias template reached through a projection gets
  // 1471, not 1889.
  if (projected) return 1471;
  return supplement && (supplement->class_flags & tscf_alias_template) ? 1889 : 1470;
}

kind_word kind_word_of(const symbol_entry* symbol, bool projected) {
  switch (symbol->kind) {
    case sk_keyword: return {catalogue_text(1461), false};
    case sk_macro: return {catalogue_text(1462), false};
    case sk_constant: {
      const type_entry* type = symbol->value.constant ? symbol->value.constant->type : nullptr;
      // The kind is checked first, since template_param is meaningful only for a template
      // parameter type. A null constant gives a null type and ends up as 1477.
      bool nontype = is_template_param_type(type) && type->template_param.template_param_kind == 2;
      return {catalogue_text(nontype ? 1476 : 1477), false};
    }
    case sk_type: return {catalogue_text(is_template_param_type(symbol->value.type) ? 1464 : 1465), false};
    case sk_class_or_struct:
    case sk_union:
      // A class standing for a template template parameter is named as a class template.
      if (cplusplus_mode() && symbol->value.type && (symbol->value.type->class_type.class_flags[1] & 0x40)) {
        // Class info may be absent; the null supplement then gives the general class template
        // word.
        const class_symbol_supplement* info = symbol->word2.class_info;
        auto supplement = info ? static_cast<const template_symbol_supplement*>(info->template_information) : nullptr;
        return {catalogue_text(class_template_word(supplement, projected)), false};
      }
      if (symbol->kind == sk_union) return {catalogue_text(1466), false};
      return {catalogue_text(cplusplus_mode() ? 1467 : 1468), false};
    case sk_enum: return {catalogue_text(1472), false};
    case sk_variable: {
      uint8_t marks = symbol->word2.flag_byte;
      // The parameter mark is tested first and wins if both marks are set; a variable with neither
      // is a plain variable.
      int32_t number = marks & vsm_parameter ? 1473 : marks & vsm_handler_parameter ? 1474 : 1475;
      return {catalogue_text(number), true};
    }
    // In C a field is not typed, so even the 'f' form keeps its kind word and leaves the type out.
    case sk_field: return {catalogue_text(cplusplus_mode() ? 1480 : 1481), cplusplus_mode()};
    case sk_static_data_member: return {catalogue_text(1480), true};
    case sk_member_function:
    case sk_routine:
    case sk_extern_routine: return {catalogue_text(1478), true};
    case sk_label: return {catalogue_text(1463), false};
    case sk_undefined: return {nullptr, false};
    case sk_extern_variable: return {catalogue_text(1475), true};
    case sk_overloaded_function: return {catalogue_text(1479), false};
    case sk_parameter: return {catalogue_text(1473), true};
    case sk_class_template: return {catalogue_text(class_template_word(symbol->value.template_info, projected)), false};
    case sk_function_template: return {catalogue_text(1485), false};
    case sk_namespace_symbol: return {catalogue_text(1482), false};
    default: diag_internal_error("form_symbol_summary: unsupported symbol kind");
  }
}

/* The type of a typed symbol's entity; null when it has none. */
const type_entry* entity_type(void* entry, uint8_t entry_kind) {
  switch (entry_kind) {
    case iek_variable: return static_cast<variable_entry*>(entry)->type;
    case iek_field: return static_cast<field_entry*>(entry)->type;
    case iek_routine: return static_cast<routine_entry*>(entry)->type;
    // Other kinds, constants among them, have no type to print, which also rules out the full form
    // for them.
    default: return nullptr;
  }
}

void form_placement(const void* entry, uint8_t entry_kind, std::string& text) {
  entity_placement placement{};
  // Without a placement the text stays untouched, so the " @ " must not be added before this test.
  if (!pa_entity_placement(entry, entry_kind, &placement)) return;
  text += " @ ";
  switch (placement.kind) {
    case plk_address: {
      // The longest result is "0x", 16 hex digits and the terminator, 19 bytes in all.
      char address[32];
      std::snprintf(address, sizeof address, "0x%" PRIx64, placement.address);
      text += address;
      return;
    }
    case plk_section: text += std::string("\"") + placement.text + "\""; return;
    case plk_text: text += placement.text; return;
    default: diag_internal_error("zrn_form_location: unknown location kind");
  }
}

/* The quoted part: attributes, the type around the qualified name, and the placement. */
void form_quoted_name(const symbol_entry* symbol, char form, bool print_type, std::string& text) {
  output_control_block control;
  // The control block writes into the same string that is appended to directly below, which keeps
  // quotes, attributes, type and name in order.
  init_diag_text_control(&control, &text);
  uint8_t entry_kind;
  void* entry = il_entry_and_kind_for_symbol(symbol, &entry_kind);
  text += '"';
  // A symbol without an IL entry shows just its spelling; the quote is closed here because the
  // rest needs an entry.
  if (!entry) {
    text += symbol->identifier ? symbol->identifier->spelling : "<error>";
    text += '"';
    return;
  }
  if (entry_kind == iek_routine) {
    auto routine = static_cast<routine_entry*>(entry);
    if (pa_entity_has_current_pragma_attribute(routine)) text += "__noreturn ";
    if (pa_routine_is_nounwind(routine)) text += "__nounwind ";
  }
  const type_entry* type = entity_type(entry, entry_kind);
  bool routine = entry_kind == iek_routine;
  // Routines with a nonzero special_kind never get a type in front of the name, even in the full
  // form.
  bool type_before = print_type && type && !(routine && static_cast<routine_entry*>(entry)->special_kind != 0);
  // The 'p' form adds a routine's parameters without its return type: for int f(char), 'f' gives
  // "int f(char)" and 'p' gives "f(char)".
  bool type_after = type && (print_type || (routine && form == 'p'));
  if (type_before) {
    form_type_first_part(type, &control);
    // A space separates type and name unless the declarator already joins them: "int" becomes "int
    // x", while a first part ending in '*' is followed by the name at once. The opening quote
    // ensures that back() has a character to read.
    if (text.back() != '*' && text.back() != '&' && text.back() != '(') text += ' ';
  }
  if (entry_kind == iek_constant && !static_cast<source_corresp*>(entry)->name && symbol->identifier) {
    // An enumerator's constant keeps no name of its own: the symbol's identifier names it, in its scope.
    source_corresp named = *static_cast<source_corresp*>(entry);
    // The name is set on a local copy, so the constant in the IL stays unnamed.
    named.name = symbol->identifier->spelling;
    form_name(&named, entry_kind, &control);
  } else {
    form_name(entry, entry_kind, &control);
  }
  if (type_after) {
    // The second part of a type completes a first part already written. Where a routine had none,
    // only its parameter list is formed, from the type beneath any typerefs.
    if (routine && !type_before)
      form_param_list(f_skip_typerefs(const_cast<type_entry*>(type)), &control);
    else
      form_type_second_part(type, &control);
  }
  // The placement goes inside the quotes, after the parameters.
  if (entry_kind == iek_variable || routine) form_placement(entry, entry_kind, text);
  text += '"';
}

/* Names the unit an entity comes from when it is not the one being compiled; an entity the
   unit tables do not know (no scope number yet) belongs to the current unit. */
void form_other_unit_suffix(const symbol_entry* symbol, std::string& text) {
  if (symbol->scope_number == -1) return;
  translation_unit* unit = trans_unit_of_entry(symbol);
  // Only an entity of a different, known unit gets the suffix.
  if (!unit || unit == curr_translation_unit) return;
  const source_file_entry* file = unit->primary_source_file;
  text += std::string(" (") + catalogue_text(1167) + "\"" + (file ? file->file_name : "") + "\")";
}

}  // namespace

// Sets up a control block for message texts. The general initialisation runs first so that the
// settings made here stand. Only the buffer's address is kept, so the string must outlive the
// block's use.
void init_diag_text_control(output_control_block* control, std::string* buffer) {
  init_output_control_block(control);
  control->put_text = append_to_buffer;
  control->user_data = buffer;
  control->traditional_c = language_dialect == ld_old_c;
  control->c_mode = !cplusplus_mode();
  // The switch says keep, the control block says expand, hence the negation.
  control->expand_class_member_typedefs = !diag_keep_class_member_typedefs;
  control->typedef_names_as_written = diag_typedef_names_as_written;
}

std::string form_type_fill_in(const type_entry* type) {
  std::string text = "\"";
  output_control_block control;
  init_diag_text_control(&control, &text);
  form_type(type, &control);
  // The closing quote is added to the finished text, after the type has been written behind the
  // opening one.
  return text + "\"";
}

std::string form_symbol_summary(const symbol_entry* symbol, const char* options,
                                const source_position* message_position) {
  // The summary describes the unwrapped symbol; its differing from the given one later tells
  // kind_word_of that a projection was passed.
  const symbol_entry* shown = unwrapped_symbol(const_cast<symbol_entry*>(symbol));
  if (shown->kind == sk_projection || shown->kind == sk_namespace_projection)
    diag_internal_error("form_symbol_summary: projection of projection kind");
  // Options are read in fixed order: one form letter at most, then 'd' for the position, then 'T'
  // for the unit. "fdT" sets all three, while in "Td" the 'd' is ignored. The test for an empty
  // string is needed because strchr also finds the terminating null.
  char form = options[0] && std::strchr("ofpta", options[0]) ? options[0] : '\0';
  const char* rest = form ? options + 1 : options;
  bool with_position = *rest == 'd';
  if (with_position) ++rest;
  bool with_unit = *rest == 'T';
  if (form == 'a' || form == 't') not_built_yet("form_symbol_summary: template arguments");

  std::string text;
  if (shown->kind == sk_keyword) {
    if (form != 'o') text = std::string(catalogue_text(1461)) + " ";
    text += std::string("\"") + shown->identifier->spelling + "\"";
  } else {
    kind_word word = kind_word_of(shown, shown != symbol);
    uint8_t entry_kind;
    void* entry = il_entry_and_kind_for_symbol(shown, &entry_kind);
    bool has_type = entry && entity_type(entry, entry_kind);
    // In the full form the type takes the place of the kind word. A symbol that is untyped or has
    // no type falls back to the kind word, so 'f' is accepted for any supported kind.
    bool full = form == 'f' && word.typed && has_type;
    if (word.text && form != 'o' && !full) text = std::string(word.text) + " ";
    form_quoted_name(shown, form, full, text);
  }
  if (with_position) {
    text += catalogue_text(1488);
    // The position is worded relative to the message's own, so the file is named only when it
    // differs.
    text += form_source_position(message_position, shown->position, false, "", "", catalogue_text(1489));
    text += ")";
  }
  if (with_unit) form_other_unit_suffix(shown, text);
  return text;
}
