/* The defaults of the front end's own settings record. */
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"

front_end_settings_record front_end_settings;

void reset_front_end_settings_record() {
#define FE_SETTING(name, default_value) front_end_settings.name = default_value;
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.def"
#undef FE_SETTING
  front_end_settings.incl_suffixes = "::";
}
