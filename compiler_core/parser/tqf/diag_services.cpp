/* Front-end stops delivered through the message console. Catastrophes are messages of the
   front end's base table ("Pe"); everything else is an internal error under "Front end". */
#include "compiler_core/parser/tqf/diag_services.h"

#include "compiler_core/diag/MsConsole.h"

#include <cstdlib>
#include <string>

void diag_internal_error(const char* text) {
  MsConsole::Instance().InternalError("Front end", text);
  std::abort();  // the console's internal error stops the run
}

void report_assertion_failure(const char*, uint32_t, const char* function_text, const char* detail) {
  std::string text = function_text;
  if (detail && *detail) text += std::string(" ") + detail;
  diag_internal_error(text.c_str());
}

void catastrophic_error(int32_t number) {
  if (number == ec_out_of_memory) throw MsConsole::BadAlloc();
  MsConsole::Instance().ReportStrings(MsConsole::kFatalError, MsgId('P', 'e', uint16_t(number)), DiSourceRange(), "",
                                      "");
  std::abort();  // a fatal message ends the compilation by the console's exception
}

void not_built_yet(const char* routine) { diag_internal_error((std::string(routine) + ": not built yet").c_str()); }
