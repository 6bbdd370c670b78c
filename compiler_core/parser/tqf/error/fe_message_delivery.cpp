/* Delivery of front-end messages to the message console, and the console's view of whether a
   message would be shown or count as an error. */
#include "compiler_core/parser/tqf/error/fe_message_delivery.h"

#include "compiler_core/diag/MsConsoleMessages.h"
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"

#include <utility>
#include <vector>

namespace {

constexpr int32_t command_line_severity = 8;

// The console message of the front-end message being built, between its start and its close.
MsMessage* open_console_message = nullptr;

// The tags whose fixed level has been pointed out (see note_fixed_level).
std::vector<bool> fixed_level_noted;

/* A message issued as an error no setting can change (the level the front end gives a hard
   error) keeps it whatever an option or a pragma asked for its tag. Where that was asked, the
   console's own warning for a tag that cannot change level says so, once per tag, where the
   first such message stands. */
void note_fixed_level(uint32_t number, MsgId id, MsConsole::Level level, const DiSourceRange& range) {
  MsConsole& console = MsConsole::Instance();
  if (level != MsConsole::kError || console.IsError(MsConsole::kDiscretionaryError, id, range)) return;
  if (fixed_level_noted.size() <= number) fixed_level_noted.resize(number + 1);
  if (fixed_level_noted[number]) return;
  fixed_level_noted[number] = true;
  console.ReportStrings(MsConsole::kWarning, kMsTagLevelFixed, range, console.TagText(id), "");
}

DiSourceRange range_of(const source_position* position) {
  DiSourcePosition at = console_position_of(position);
  return DiSourceRange(at, at);
}

MsMessageArgs console_arguments(uint32_t number, int32_t severity, int32_t misra_check, const type_entry* type1, const type_entry* type2,
                                const symbol_entry* symbol1, const symbol_entry* symbol2, const char* string1,
                                const char* string2, const char* string3, const source_position* position_fill_in,
                                intptr_t word_fill_in) {
  const PaType* types[2] = {type1 ? console_type_of(type1) : nullptr, type2 ? console_type_of(type2) : nullptr};
  const PaSymbol* symbols[2] = {symbol1 ? console_symbol_of(symbol1) : nullptr,
                                symbol2 ? console_symbol_of(symbol2) : nullptr};
  DiSourcePosition fill_in =
      has_position(position_fill_in) ? console_position_of(position_fill_in) : DiSourcePosition();
  MsMessageArgs args =
      MsMessageArgs::FromFrontEnd(types[0], types[1], symbols[0], symbols[1], string1, string2, fill_in,
                                  int32_t(word_fill_in), shown_literally(number, severity), misra_check);
  if (string3) args.AddString(string3);
  return args;
}

// Remarks and warnings whose text was written in a system header (the second pair of the
// position, when it differs from the first) are not reported.
bool written_in_system_header(const source_position* position, int32_t severity) {
  if (severity != 3 && severity != 4) return false;
  if (!position || position->orig_seq == 0 || position->orig_seq == position->seq) return false;
  return in_system_header(console_second_position_of(position));
}

}  // namespace

int deliver_fe_message(uint32_t number, const source_position* position, int32_t severity, int32_t misra_check,
                       int start, int more, int32_t continuation_kind, const type_entry* type1, const type_entry* type2,
                       const symbol_entry* symbol1, const symbol_entry* symbol2, const char* string1,
                       const char* string2, const source_position* position_fill_in, intptr_t word_fill_in,
                       const char* string3) {
  MsgId id = fe_message_id(number);
  DiSourceRange range = range_of(position);
  MsMessageArgs args = console_arguments(number, severity, misra_check, type1, type2, symbol1, symbol2, string1, string2,
                                         string3, position_fill_in, word_fill_in);
  MsConsole& console = MsConsole::Instance();
  if (start && !written_in_system_header(position, severity)) {
    MsConsole::Level level = console_level_of_severity(severity, string1 ? string1 : "", range);
    // A start is meant to come only after the previous message was closed; one still open
    // is sent first rather than lost.
    if (open_console_message) console.SendMessage(std::exchange(open_console_message, nullptr));
    note_fixed_level(number, id, level, range);
    open_console_message = console.CreateMessage(level, id, range, args);
  } else if (!start && open_console_message && more) {
    console.AddContinuation(*open_console_message, id, args, uint32_t(continuation_kind));
  }
  int result = open_console_message != nullptr;
  if (open_console_message && !more) console.SendMessage(std::exchange(open_console_message, nullptr));
  return result;
}

void fe_message_delivery_init_for_compilation() { fixed_level_noted.clear(); }

bool shown_literally(uint32_t number, int32_t severity) {
  return severity == command_line_severity && !message_has_fill_ins(int32_t(number));
}

bool emit_frontend_diagnostic(uint32_t number, const source_position* position, int32_t severity, int32_t rule_index) {
  DiSourceRange range = range_of(position);
  if (!has_position(position)) return true;
  if (rule_index != -1 && !rule_is_active(rule_index)) return false;
  return MsConsole::Instance().IsShown(console_level_of_severity(severity, "", range), fe_message_id(number), range);
}

bool forward_fe_message(uint32_t number, int32_t severity, const source_position* position) {
  DiSourceRange range = range_of(position);
  return MsConsole::Instance().IsError(console_level_of_severity(severity, "", range), fe_message_id(number), range);
}
