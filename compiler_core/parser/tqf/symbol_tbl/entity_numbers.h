/* Entity numbers: scopes and translation units draw their numbers from one counter, and each
   number remembers the translation unit that was current when it was drawn. */
#pragma once

#include <cstdint>

struct symbol_entry;
struct translation_unit;

/* The unit being compiled (null until the translation-unit driver sets one) and its number. */
extern translation_unit* curr_translation_unit;
extern int32_t curr_trans_unit_number;

int32_t new_entity_number();
translation_unit* trans_unit_of_entity_number(int32_t number);
translation_unit* trans_unit_of_entry(const symbol_entry* symbol);
bool entity_in_trans_unit(const symbol_entry* symbol, translation_unit* unit);

/* Starts the counter afresh and draws the current unit's number. */
void entity_numbers_one_time_init();
/* Draws a new number for the unit, or re-records the existing one when units are re-processed. */
void entity_numbers_reset_for_trans_unit(bool reprocessing);
