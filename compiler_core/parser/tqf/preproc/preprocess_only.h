/* Preprocessing-only runs: the token stream is read to its end without parsing, so that the
   scanner writes the preprocessed output (or the dependency lines) as it goes. */
#pragma once

struct preprocess_only_settings_record {
  /* Only preprocessing is asked for ("preprocess", "no_line_commands" or "dependencies"). */
  bool preprocessing_only;
};

extern preprocess_only_settings_record preprocess_only_settings;

bool preprocessing_only_run();
/* GNU compatibility without preprocessed output (a dependencies run): a missing header then
   stops the run as in a compilation. */
bool gnu_mode_without_output();

void preprocess_only_unit();
