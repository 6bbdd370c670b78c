/* The template machinery's part in the front end's start of a run, of a compilation and of a
   translation unit. */
#pragma once

void templates_one_time_init();
void templates_init_for_compilation();
void templates_init_for_translation_unit();
