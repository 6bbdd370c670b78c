// The front end's message numbers as console identities and texts, the console's view of
// whether a front-end message would be shown, plain text lines, and the remarks the back end's
// target control sends through the adapter.
#include "compiler_core/parser/tqf_specific/PaFrontEndMessages.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/parser/tqf/error/fe_message_delivery.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"

MsgId FrontEndMessageIdentity(uint32_t number) { return fe_message_id(number); }

const char* FrontEndMessageText(uint32_t number) { return fe_message_text(int32_t(number)); }

bool IsFrontEndDiagnosticShown(uint32_t number, const source_position* position, int32_t severity, int32_t rule) {
  return emit_frontend_diagnostic(number, position, severity, rule);
}

void PrintFrontEndInfoText(const char* text) { MsConsole::Instance().InfoText(text); }

void PrintFrontEndHandlerText(const char* text) { MsConsole::Instance().HandlerText(text); }

void pa_console_note(const char* text) { PrintFrontEndInfoText(text); }

void pa_report_level5(MsgId message, const DiSourceRange& range, const char* text, int32_t number) {
  MsConsole& console = MsConsole::Instance();
  MsMessageArgs args =
      MsMessageArgs::FromFrontEnd(nullptr, nullptr, nullptr, nullptr, text, nullptr, DiSourcePosition(), number, false, -1);
  if (MsMessage* created = console.CreateMessage(MsConsole::kRemark, message, range, args)) console.SendMessage(created);
}
