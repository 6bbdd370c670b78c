/* What the front end's message delivery asks of the back-end adapter: the console level of a
   severity, console positions of front-end positions, the system-header test, the MISRA C
   rule query and the adapter's objects for type and symbol fill-ins. The adapter installs its
   answers in `fe_console_hooks` together with the console's application interface; a question
   asked before then stops the compilation naming the missing service. */
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>
#include <string>

struct symbol_entry;
struct type_entry;

struct fe_console_hook_table {
  /* Severity codes 2-8 as console levels; 9 reports `text` as an internal error and 0, 1
     "Unexpected severity", neither returning. */
  MsConsole::Level (*severity_to_level)(int32_t severity, const std::string& text, const DiSourceRange& range);
  /* The console position of a front-end position's first pair; none for null or sequence 0. */
  DiSourcePosition (*source_position)(const source_position* position);
  bool (*position_in_system_header)(const DiSourcePosition& position);
  /* Whether the MISRA C check of that number is active. */
  bool (*rule_active)(int32_t check);
  const PaType* (*type_for)(const type_entry* type);
  const PaSymbol* (*symbol_for)(const symbol_entry* symbol);
};

extern fe_console_hook_table fe_console_hooks;

/* Whether the adapter has installed its answers (the internal-error report falls back to the
   console alone without them). */
bool console_hooks_installed();

MsConsole::Level console_level_of_severity(int32_t severity, const std::string& text, const DiSourceRange& range);
DiSourcePosition console_position_of(const source_position* position);
/* The console position of the second (orig_seq, orig_column) pair, converted as the first. */
DiSourcePosition console_second_position_of(const source_position* position);
bool in_system_header(const DiSourcePosition& position);
bool rule_is_active(int32_t check);
const PaType* console_type_of(const type_entry* type);
const PaSymbol* console_symbol_of(const symbol_entry* symbol);
