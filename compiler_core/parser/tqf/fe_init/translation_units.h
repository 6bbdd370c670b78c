/* The translation units of one compilation, from the primary source file through the
   further source files to the wrap-up that completes all units in a fixed order and closes
   the front end's output files. */
#pragma once

#include <cstdint>

struct translation_unit;

/* Creates, parses and ends one unit; the primary unit then processes the further files. */
void process_translation_unit(const char* source_name, bool is_primary, void* request);
/* The further source files in order, after a check that no two names denote one file. */
void process_further_source_files();
/* The end of the front end's work on all units. */
void fe_wrapup();
void wrap_up_all_trans_units();
void finish_trans_unit_scopes(translation_unit* unit);
void complete_trans_unit(translation_unit* unit);
/* Flushes and closes the preprocessing output, then the predefined-macros output (the
   standard output is only flushed); a failed write is catastrophe 1703 (189 without a system
   error code), of the predefined macros always 189. */
void close_front_end_output_files();
