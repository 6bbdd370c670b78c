// The translation unit a symbol or a namespace was declared in, for the writers of a module of
// several units: whether it is another unit than the current one, and its primary file's name.
#pragma once

#include <string>

class PaSymbol;
struct symbol_entry;
struct translation_unit;

// The unit whose scope numbers the front-end symbol carries; null without a symbol or a number.
translation_unit* pa_unit_of(const symbol_entry* symbol);
// An entity of no unit is another unit's as soon as there is a current one.
bool pa_is_other_unit(const translation_unit* unit);
// Empty for no unit, or a unit without a primary file name.
std::string pa_unit_file_name(const translation_unit* unit);

translation_unit* UnitOfSymbol(const PaSymbol* symbol);
bool IsInOtherUnit(const PaSymbol* symbol);
std::string UnitFileName(const PaSymbol* symbol);
