/* What the start of a compilation asks of the back-end adapter: the C++ ABI mode its symbol
   and type classes were built for, the report of the active rule suites, and its completion of the target description once the
   front end has made its basic types. The adapter installs its answers before it runs the
   front end; a question asked before then stops the compilation naming the entry. */
#pragma once

#include <cstdint>

struct fe_adapter_entry_table {
  int32_t (*symbol_abi_mode)();
  int32_t (*type_abi_mode)();
  /* Tells the user which MISRA C rules are checked, when any are. */
  void (*report_rule_suites)();
  /* Binds the described types and registers the target's keywords, attributes and pragmas;
     runs once per compilation, after the front end has made its basic types. */
  void (*complete_target_description)();
  /* Enters the target's extended keywords into the symbol table of the current unit. */
  void (*enter_target_keywords)();
  /* Pushes the internal pre-include text as the input read before the primary source. */
  void (*push_preinclude_text)();
  /* Defines the target's predefined macros in the current unit, before the standard ones. */
  void (*define_target_macros)();
  /* Records the C++ language and exception attributes of the object file, at wrap-up. */
  void (*record_cplusplus_object_attributes)();
};

extern fe_adapter_entry_table fe_adapter_entries;

int32_t pa_symbol_abi_mode();
int32_t pa_type_abi_mode();
void report_rule_suites();
void complete_target_description();
void enter_target_keywords();
void push_preinclude_text();
void define_target_macros();
void record_cplusplus_object_attributes();
