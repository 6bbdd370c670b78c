/* Entity numbers and the table from numbers to translation units, grown 16384 entries at a
   time. */
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstring>
#include <limits>

// Hands out numbers from one rising counter and stores, for each number drawn, the translation
// unit current at that moment. Later queries start from a symbol's scope number and read the unit
// back from the array. The unit must therefore be set before numbers are drawn for it, because a
// null current unit is recorded as null.
translation_unit* curr_translation_unit = nullptr;
int32_t curr_trans_unit_number = 0;

namespace {

constexpr int32_t table_increment = 16384;

int32_t next_number = 0;
translation_unit** unit_of_number = nullptr;
int32_t table_size = 0;

// One growth step is enough because numbers arrive in sequence: 16384 meets a full table of 16384
// and makes it 32768. An existing slot is simply overwritten, which re-processing relies on.
void record_unit(int32_t number) {
  if (number >= table_size) {
    int32_t size = table_size + table_increment;
    unit_of_number = static_cast<translation_unit**>(
        realloc_general(unit_of_number, size_t(table_size) * sizeof(translation_unit*), size_t(size) * sizeof(translation_unit*)));
    std::memset(unit_of_number + table_size, 0, size_t(table_increment) * sizeof(translation_unit*));
    table_size = size;
  }
  unit_of_number[number] = curr_translation_unit;
}

}  // namespace

int32_t new_entity_number() {
  // Tested before the increment, so the signed counter cannot overflow.
  if (next_number == std::numeric_limits<int32_t>::max()) catastrophic_error(ec_program_too_large);
  int32_t number = next_number++;
  record_unit(number);
  return number;
}

translation_unit* trans_unit_of_entity_number(int32_t number) {
  if (number < 0 || number >= next_number) assertion_failed("trans_unit_of_entity_number:", "bad entity number");
  return unit_of_number[number];
}

translation_unit* trans_unit_of_entry(const symbol_entry* symbol) {
  if (!symbol || symbol->scope_number == -1) assertion_failed("trans_unit_of_entry:", "no scope number");
  return trans_unit_of_entity_number(symbol->scope_number);
}

// A symbol numbered -1 yields false here, where `trans_unit_of_entry` would stop with an
// assertion.
bool entity_in_trans_unit(const symbol_entry* symbol, translation_unit* unit) {
  return symbol->scope_number != -1 && trans_unit_of_entity_number(symbol->scope_number) == unit;
}

void entity_numbers_one_time_init() {
  next_number = 0;
  unit_of_number = nullptr;
  table_size = 0;
  curr_trans_unit_number = new_entity_number();
}

// Re-processing keeps the unit's number and replaces only the pointer recorded for it.
void entity_numbers_reset_for_trans_unit(bool reprocessing) {
  if (reprocessing)
    record_unit(curr_trans_unit_number);
  else
    curr_trans_unit_number = new_entity_number();
}
