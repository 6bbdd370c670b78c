// The front end's message numbers mapped onto the three console tables.
#include "compiler_core/parser/tqf_specific/PaFrontEndMessages.h"

#include "compiler_core/diag/MsConsole.h"

namespace {

constexpr uint32_t first_extension_message = 2103;
constexpr uint32_t first_misra_message = 2235;

}  // namespace

MsgId FrontEndMessageIdentity(uint32_t number) {
  if (number >= 65536) return MsgId::FromWord(number);
  if (number < first_extension_message) return MsgId('P', 'e', uint16_t(number));
  if (number < first_misra_message) return MsgId('P', 'a', uint16_t(number - (first_extension_message - 1)));
  return MsgId('P', 'm', uint16_t(number - (first_misra_message - 1)));
}

const char* FrontEndMessageText(uint32_t number) {
  return MsConsole::Instance().MessageText(FrontEndMessageIdentity(number));
}

void PrintFrontEndInfoText(const char* text) { MsConsole::Instance().InfoText(text); }

void PrintFrontEndHandlerText(const char* text) { MsConsole::Instance().HandlerText(text); }
