/* The universal characters a C identifier may hold: the extended characters of the 1999 C
   standard's identifier table, and its digits, which may not begin an identifier. */
#pragma once

#include <cstdint>

bool ucn_allowed_in_identifier(uint32_t value);
bool ucn_is_identifier_digit(uint32_t value);
