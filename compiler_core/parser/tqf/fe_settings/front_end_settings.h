/* The front end's settings that no module keeps in a record of its own: one word each,
   named as the front end names the setting, with the defaults of front_end_settings.def.
   The settings that a module reads from its own record (the lexer's, the type system's,
   folding's) get their defaults from set_front_end_setting_defaults as well. */
#pragma once

#include <cstdint>

struct front_end_settings_record {
#define FE_SETTING(name, default_value) int32_t name;
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.def"
#undef FE_SETTING
  /* The suffixes tried for an include name without one ("::": none). */
  const char* incl_suffixes;
};

extern front_end_settings_record front_end_settings;

/* Writes the defaults of the record's settings. */
void reset_front_end_settings_record();
