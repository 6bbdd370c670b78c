/* The defaults of every front-end setting, written once at early initialisation before the
   adapter applies the compiler's options and the language mode. */
#pragma once

void set_front_end_setting_defaults();
/* The early initialisation's entry: the defaults of every setting. */
void init_front_end_settings();
