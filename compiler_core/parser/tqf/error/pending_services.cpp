/* Interim bodies of the services of front-end modules that are not built yet. */
#include "compiler_core/parser/tqf/error/pending_services.h"

#include "compiler_core/parser/tqf/error/diag_services.h"

#define PENDING_SERVICE(name, provider) \
  void name() { not_built_yet(#name); }
#include "compiler_core/parser/tqf/error/pending_services.def"
#undef PENDING_SERVICE

bool cross_unit_correspondence_active = false;

translation_unit* translation_unit_for_placement(const void*) { not_built_yet("translation_unit_for_placement"); }
const source_position* current_token_position() { not_built_yet("current_token_position"); }
void (*skip_to_stop_tokens_after_error)() = [] { not_built_yet("skip_to_current_stop_tokens"); };
void register_pch_saved_variables(const pch_saved_variable*, size_t) { not_built_yet("register_pch_saved_variables"); }
bool pch_messages_off = false;
int32_t pa_symbol_abi_mode() { not_built_yet("pa_symbol_abi_mode"); }
int32_t pa_type_abi_mode() { not_built_yet("pa_type_abi_mode"); }
void push_primary_input_file(const char*) { not_built_yet("push_primary_input_file"); }
bool precompiled_header_in_use() { not_built_yet("precompiled_header_in_use"); }
bool precompiled_header_loaded() { not_built_yet("precompiled_header_loaded"); }
const char* front_end_version_text() { not_built_yet("front_end_version_text"); }
uint8_t source_file_kind(const source_file_entry*) { not_built_yet("source_file_kind"); }
