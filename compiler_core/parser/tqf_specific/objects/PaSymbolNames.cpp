// The names and positions of symbols: a named entity is named by the front end's text of it
// (a routine outside C linkage with its parameter list, one declared in a block after the
// block's text); an unnamed variable by its allocation serial number, an unnamed constant by
// its value, an unnamed constructor, destructor, conversion or operator function by what it
// is, any other unnamed symbol by the number it gets the first time its name is asked. A symbol's position is its declaration
// range, else its declaration position.
#include <cctype>
#include <cstdio>
#include <map>

#include "compiler_core/util/FatalGeneralError.h"

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_name/mangling_buffer.h"
#include "compiler_core/parser/tqf/lower_name/special_names.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaBlockScopes.h"
#include "compiler_core/parser/tqf_specific/objects/PaFrontEndText.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolNames.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

namespace {

std::string Numbered(const char* format, unsigned long number) {
  char text[48];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

// The numbers of unnamed symbols, stable once given; ordered by creation like the symbols.
unsigned long UnnamedNumber(const PaSymbolTQF* symbol) {
  static std::map<uint32_t, unsigned long> numbers;
  auto [entry, added] = numbers.emplace(symbol->CreationNumber(), numbers.size());
  return entry->second;
}

// What an unnamed special member function is; empty for other routines.
std::string SpecialRoutineName(const routine_entry* routine) {
  static const char* const constructors[] = {"<Constructor>", "<Constructor (complete)>", "<Constructor (subobject)>"};
  static const char* const destructors[] = {"<Destructor>", "<Destructor (complete)>", "<Destructor (subobject)>",
                                            "<Destructor (deleting)>"};
  uint8_t variant = routine->variant_kind;
  switch (routine->special_kind) {
    case rsk_constructor: return constructors[variant < std::size(constructors) ? variant : 0];
    case rsk_destructor: return destructors[variant < std::size(destructors) ? variant : 0];
    case rsk_conversion: return "<Conversion>";
    case rsk_operator: {
      const char* text = operator_spelling(routine->special.operator_kind);
      return text ? text : "";
    }
    default: return "";
  }
}

// A base label becomes part of an assembler name: letters, digits, "_" and "$" only.
void CheckBaseLabel(const std::string& based) {
  for (char c : based)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$')
      FatalGeneralErrorF("Illegal character in symbol based label: '%c' in '%s'", c, based.c_str());
}

// The label the front end derives from the entity for the base; empty for an entity it derives
// none from.
std::string BasedLabel(const PaSymbolTQF& symbol, const std::string& based) {
  CheckBaseLabel(based);
  uint8_t kind = symbol.EntryKind();
  if (kind != pa_entry_routine && kind != pa_entry_variable) return "";
  return mangled_symbol_based_label(symbol.Entry(), kind == pa_entry_routine ? iek_routine : iek_variable,
                                    based.c_str());
}

}  // namespace

void pa_form_entity_name(const PaSymbolTQF& symbol, output_control_block* control) {
  uint8_t kind = symbol.EntryKind();
  if (kind != pa_entry_other) return form_name(symbol.Entry(), kind, control);
  const void* entry = il_entry_and_kind_for_symbol(symbol.FrontEndSymbol(), &kind);
  if (entry && kind != iek_macro) return form_name(entry, kind, control);
  const char* name = symbol.EntryName();
  control->put_text(name ? name : "", control);
}

// A variable or constant is called by its special name, else by its own (or none); another
// symbol without a name is called what it is, or by its unique name.
std::string PaSymbolTQF::Name() const {
  if (const auto* data = dynamic_cast<const PaVarSymbolTQF*>(this)) {
    std::string special = data->SpecialName();
    if (!special.empty() || IsUnnamed()) return special;
    return EntryName();
  }
  if (!IsUnnamed()) return EntryName();
  const auto* routine = dynamic_cast<const PaFunctionSymbolTQF*>(this);
  std::string special = routine ? SpecialRoutineName(routine->Routine()) : std::string();
  return special.empty() ? UniqueName() : special;
}

namespace {

// Set while a display name is made: the text of the symbol and of the symbols it is told
// apart by (an enclosing routine) uses the source names.
bool symbol_names_declared = false;

// The lowering's own objects named at their making (a class's tables, its type information)
// carry a description for a source name, and the tables of every class share theirs: their
// external name is what tells them apart, in every unit alike.
bool named_by_external_name(const PaSymbolTQF& symbol) {
  const auto* data = dynamic_cast<const PaVarSymbolTQF*>(&symbol);
  const source_corresp* header = symbol.Entry();
  return data && data->IsCompilerGenerated() && header && header->name && (header->flags_b & scfb_external_name) &&
         (header->flags_c & scfc_final_name);
}

template <class Text>
std::string WithSourceNames(const Text& text) {
  const bool outer = symbol_names_declared;
  symbol_names_declared = true;
  std::string result = text();
  symbol_names_declared = outer;
  return result;
}

}  // namespace

std::string pa_display_name(const PaSymbolTQF& symbol) {
  if (named_by_external_name(symbol)) return symbol.Entry()->name;
  return WithSourceNames([&symbol] { return symbol.UniqueName(); });
}

std::string pa_display_block_prefix(const PaSymbolTQF& symbol) {
  return WithSourceNames([&symbol] { return PaBlockScopes::Prefix(&symbol); });
}

std::string PaSymbolTQF::UniqueName() const {
  const auto* variable = dynamic_cast<const PaVariableSymbolTQF*>(this);
  if (variable && IsUnnamed()) return Numbered("<Var %lu>", static_cast<unsigned long>(variable->Variable()->number));
  if (const auto* data = dynamic_cast<const PaVarSymbolTQF*>(this)) {
    std::string special = data->SpecialName();
    if (!special.empty()) return special;
  }
  if (IsUnnamed()) return Numbered("<Unnamed %lu>", UnnamedNumber(this));
  const auto* routine = dynamic_cast<const PaFunctionSymbolTQF*>(this);
  // A routine declared in a block, or a member of a class declared in one, is told apart from
  // its namesakes of other blocks by the block.
  std::string text = routine && Entry()->symbol ? PaBlockScopes::Prefix(this) : std::string();
  output_control_block control = pa_text_into(text);
  control.declared_names = symbol_names_declared;
  pa_form_entity_name(*this, &control);
  // Routines outside C linkage are told apart by their parameters.
  if (routine && !routine->HasCLinkage()) form_param_list(f_skip_typerefs(routine->Routine()->type), &control);
  return text;
}

DiSourceRange PaSymbolTQF::Position() const {
  source_corresp* header = Entry();
  return header ? pa_declaration_range(*header) : DiSourceRange();
}

// The symbol's assembler label: for a base, the label derived from the entity and the base;
// else a routine's link name, the external name the lowering gave the entity, the name, or the
// alternative name of an unnamed entity. The external name and not the source name it keeps
// beside it: overloads, namesakes in namespaces and the tables of every class share theirs.
std::string PaSymbol::LabelName(const std::string& based) const {
  const auto* symbol = dynamic_cast<const PaSymbolTQF*>(this);
  source_corresp* header = symbol ? symbol->Entry() : nullptr;
  bool named = header && header->name;
  if (!based.empty()) {
    std::string label = named ? BasedLabel(*symbol, based) : std::string();
    if (label.empty()) FatalGeneralErrorF("Cannot handle based labels on symbol '%s'", UniqueName().c_str());
    return label;
  }
  const char* label = nullptr;
  if (named) {
    const auto* routine = dynamic_cast<const PaFunctionSymbolTQF*>(symbol);
    label = routine ? routine->Routine()->assembler_name : nullptr;
    if (!label && (header->flags_b & scfb_external_name)) label = header->name;
  } else if (header) {
    label = header->second_name;
  }
  return label && *label ? label : Name();
}
