/* The predefined macros of a translation unit and the command-line -D and -U options. */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/* A "-D" or "-U" option, in command-line order. */
struct command_line_macro {
  std::string text;
  bool undefine;
};

extern std::vector<command_line_macro> command_line_macros;

/* The language and configuration choices the predefined macros reflect, set by the adapter. */
struct predefined_macro_settings_record {
  bool signed_chars;
  bool stdc_zero_in_system_headers;
  /* The C macros (__STDC_VERSION__) in a mode other than standard C. */
  bool c_macros_in_other_modes;
  bool cfront_mode;
  bool embedded_cplusplus;
  bool extended_embedded_cplusplus;
  bool wchar_t_keyword;
  bool array_new_and_delete;
  bool exceptions;
  bool long_long;
  bool variadic_templates;
  bool gcc89_inlining;
  uint8_t size_t_int_kind;
  /* __FILE__ and __BASE_FILE__ name the file without its path. */
  bool file_macros_without_path;
};

extern predefined_macro_settings_record predefined_macro_settings;

/* The date and time macros come from time_text ("Www Mmm dd hh:mm:ss yyyy") when it is given,
   so that they agree with the compilation time the IL records; otherwise from the clock. */
void define_predefined_macros(const char* time_text = nullptr);
/* __DATE__ and __TIME__ from a time stamp "Www Mmm dd hh:mm:ss yyyy". */
void define_date_and_time(const char* time_text);
void apply_command_line_macros(bool do_defines, bool do_undefines);
/* One of the target's function-like macros, from its parameter names and replacement text: read
   as the definition of a -D option is, without the rule checks of a user's definitions. */
void define_macro_from_parameter_text(const char* name, const std::vector<std::string>& parameters,
                                      const std::string& replacement);
