// Units of symbols, read through the scope numbers the front end gives its symbols.
#include "compiler_core/parser/tqf_specific/objects/PaTranslationUnits.h"

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

translation_unit* pa_unit_of(const symbol_entry* symbol) {
  if (!symbol || symbol->scope_number == -1) return nullptr;
  return trans_unit_of_entity_number(symbol->scope_number);
}

bool pa_is_other_unit(const translation_unit* unit) {
  return unit ? unit != curr_translation_unit : curr_translation_unit != nullptr;
}

std::string pa_unit_file_name(const translation_unit* unit) {
  if (!unit || !unit->primary_source_file || !unit->primary_source_file->file_name) return std::string();
  return unit->primary_source_file->file_name;
}

translation_unit* UnitOfSymbol(const PaSymbol* symbol) { return pa_unit_of(FrontEndSymbolOf(symbol)); }

bool IsInOtherUnit(const PaSymbol* symbol) { return pa_is_other_unit(UnitOfSymbol(symbol)); }

std::string UnitFileName(const PaSymbol* symbol) { return pa_unit_file_name(UnitOfSymbol(symbol)); }
