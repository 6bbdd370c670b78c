/* The two tables that identify attributes: the names with their argument signatures and the
   syntaxes that accept them, and per kind the text saying which entities the attribute may
   appertain to, with its handler. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

/* Gives the attribute its effect on the entity; answers the entity, for a type possibly a new
   one. */
using attribute_handler = void* (*)(attribute_entry* attribute, void* entity, uint8_t entity_kind);

struct attribute_name_row {
  const char* name;
  const char* signature;
  const char* syntax_text;
  uint8_t kind;
};

struct attribute_kind_row {
  uint8_t kind;
  const char* applicability;
  attribute_handler handler;
};

/* The row of the attribute's kind ("known_attr_appl_table misconfigured" when it is not). */
const attribute_kind_row& attribute_kind_row_of(uint8_t kind);
/* Gives the attribute the kind of the name row that accepts its name and syntax; answers the
   row, or null for an unknown attribute. */
const attribute_name_row* find_attribute_descriptor(attribute_entry* attribute);
/* Internal error naming the attribute for a fault of the tables. */
[[noreturn]] void attribute_configuration_error(const char* text, const attribute_entry* attribute);

/* Whether the attribute may appertain to the entity under the applicability text; an attribute
   that may not is reported and disabled. */
bool attribute_applies_to_entity(const char* text, attribute_entry* attribute, void* entity, uint8_t entity_kind);
