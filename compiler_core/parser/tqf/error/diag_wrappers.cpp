/* The issuing routines: each clears the fill-in slots, sets those it takes and calls the
   issuer with its severity, position and kind. */
#include "compiler_core/parser/tqf/error/diagnostics.h"

#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"

#include <utility>

namespace {

// What one message may fill in; a member left out stays null. The routines below name their
// members in designated initialisers, which C++ requires in declaration order: strings, types,
// symbols, position. That is why a routine that takes a symbol before a type still writes the type
// first. A new member has to be placed with this order in mind, and also needs its line in
// issue_with.
struct fill_ins {
  const char* string1 = nullptr;
  const char* string2 = nullptr;
  const type_entry* type1 = nullptr;
  const type_entry* type2 = nullptr;
  const symbol_entry* symbol1 = nullptr;
  const symbol_entry* symbol2 = nullptr;
  // A second place for the message to mention in its text, apart from the position the message
  // itself is issued at.
  const source_position* position1 = nullptr;
};

// The one way from the routines below to the issuer. It moves the fill-ins into the shared slots
// and passes number, position, severity, kind and rule index on untouched. The slots hold the
// caller's pointers, not copies, so the strings and entries must stay valid at least until this
// call returns.
int issue_with(int32_t number, const source_position* position, diag_severity severity, diag_kind kind,
               int32_t rule_index, const fill_ins& f) {
  // The slots are shared by all messages, so they are cleared before any is set; otherwise a slot
  // not written below could carry a value from an earlier message.
  clear_diag_fill_ins();
  diag_fill_ins.strings[0] = f.string1;
  diag_fill_ins.strings[1] = f.string2;
  diag_fill_ins.types[0] = f.type1;
  diag_fill_ins.types[1] = f.type2;
  diag_fill_ins.symbols[0] = f.symbol1;
  diag_fill_ins.symbols[1] = f.symbol2;
  diag_fill_ins.positions[0] = f.position1;
  // The issuer's result goes back as it is, and the routines below hand it on to their callers in
  // turn.
  return issue_diagnostic(number, position, severity, kind, rule_index);
}

/* Messages whose text takes no fill-in are issued without the types the caller offers. */
fill_ins types_if_taken(int32_t number, const type_entry* type1, const type_entry* type2) {
  if (!message_has_fill_ins(number)) return {};
  return {.type1 = type1, .type2 = type2};
}

/* The command line as a position: sequence 0, column 1. */
constexpr source_position command_line_position = {0, 1, 0, 0, -1};

}  // namespace

// The pattern for the plain routines: the caller gives severity and position, the kind is
// dk_plain, and -1 stands where the "if_enabled" routines pass a rule index.
int diag_with_string_at(diag_severity severity, int32_t number, const source_position* position, const char* string) {
  return issue_with(number, position, severity, dk_plain, -1, {.string1 = string});
}

// The order of the strings matters: string1 goes to slot 0 and string2 to slot 1, and swapping
// them still compiles.
int diag_with_strings_at(diag_severity severity, int32_t number, const source_position* position, const char* string1,
                         const char* string2) {
  return issue_with(number, position, severity, dk_plain, -1, {.string1 = string1, .string2 = string2});
}

// The empty braces leave every member null, so the message is issued with no fill-in at all.
int diag_at(diag_severity severity, int32_t number, const source_position* position) {
  return issue_with(number, position, severity, dk_plain, -1, {});
}

// Routines without "at" in their name and without a position parameter ask for the token position
// at the moment of the call. They must therefore run before the parser moves past the token the
// message is about.
int diag(diag_severity severity, int32_t number) {
  return issue_with(number, diag_token_position(), severity, dk_plain, -1, {});
}

int diag_with_type_at(diag_severity severity, int32_t number, const source_position* position, const type_entry* type) {
  return issue_with(number, position, severity, dk_plain, -1, {.type1 = type});
}

// Both types are passed whatever the message's text takes; diag_with_types_if_taken_at is the
// variant that first checks the number.
int diag_with_types_at(diag_severity severity, int32_t number, const source_position* position, const type_entry* type1,
                       const type_entry* type2) {
  return issue_with(number, position, severity, dk_plain, -1, {.type1 = type1, .type2 = type2});
}

int diag_with_type(diag_severity severity, int32_t number, const type_entry* type) {
  return issue_with(number, diag_token_position(), severity, dk_plain, -1, {.type1 = type});
}

int diag_with_symbol_at(diag_severity severity, int32_t number, const source_position* position,
                        const symbol_entry* symbol) {
  return issue_with(number, position, severity, dk_plain, -1, {.symbol1 = symbol});
}

// The message is issued at position, while position2 only fills a slot of its text. Both have the
// same type, so a swap compiles and puts the message at the wrong place.
int diag_with_position_at(diag_severity severity, int32_t number, const source_position* position,
                          const source_position* position2) {
  return issue_with(number, position, severity, dk_plain, -1, {.position1 = position2});
}

// The symbol comes before position2 here; diag_with_symbol_and_position_at_2 and the error and
// warning forms take position2 first.
int diag_with_symbol_and_position_at(diag_severity severity, int32_t number, const source_position* position,
                                     const symbol_entry* symbol, const source_position* position2) {
  return issue_with(number, position, severity, dk_plain, -1, {.symbol1 = symbol, .position1 = position2});
}

int diag_with_symbols_at(diag_severity severity, int32_t number, const source_position* position,
                         const symbol_entry* symbol1, const symbol_entry* symbol2) {
  return issue_with(number, position, severity, dk_plain, -1, {.symbol1 = symbol1, .symbol2 = symbol2});
}

int diag_with_symbol(diag_severity severity, int32_t number, const symbol_entry* symbol) {
  return issue_with(number, diag_token_position(), severity, dk_plain, -1, {.symbol1 = symbol});
}

// The parameters run symbol then type, but the initialiser lists type1 first to follow the order
// of the members.
int diag_with_symbol_and_type_at(diag_severity severity, int32_t number, const source_position* position,
                                 const symbol_entry* symbol, const type_entry* type) {
  return issue_with(number, position, severity, dk_plain, -1, {.type1 = type, .symbol1 = symbol});
}

// Here the type comes before the string in the parameters, the reverse of the warning and error
// routines that take the same pair.
int diag_with_type_and_string_at(diag_severity severity, int32_t number, const source_position* position,
                                 const type_entry* type, const char* string) {
  return issue_with(number, position, severity, dk_plain, -1, {.string1 = string, .type1 = type});
}

int diag_with_string_and_symbol_at(diag_severity severity, int32_t number, const source_position* position,
                                   const char* string, const symbol_entry* symbol) {
  return issue_with(number, position, severity, dk_plain, -1, {.string1 = string, .symbol1 = symbol});
}

// The remark routines fix the severity at ds_remark and otherwise work as the routines that take a
// severity.
int diag_remark_with_string_at(int32_t number, const source_position* position, const char* string) {
  return issue_with(number, position, ds_remark, dk_plain, -1, {.string1 = string});
}

int diag_remark_at(int32_t number, const source_position* position) {
  return issue_with(number, position, ds_remark, dk_plain, -1, {});
}

int diag_remark(int32_t number) { return issue_with(number, diag_token_position(), ds_remark, dk_plain, -1, {}); }

int diag_remark_with_type_at(int32_t number, const source_position* position, const type_entry* type) {
  return issue_with(number, position, ds_remark, dk_plain, -1, {.type1 = type});
}

// A symbol given here goes to the first symbol slot; the second stays null, as in all routines
// that take a single symbol.
int diag_remark_with_symbol_at(int32_t number, const source_position* position, const symbol_entry* symbol) {
  return issue_with(number, position, ds_remark, dk_plain, -1, {.symbol1 = symbol});
}

int diag_remark_with_symbol(int32_t number, const symbol_entry* symbol) {
  return issue_with(number, diag_token_position(), ds_remark, dk_plain, -1, {.symbol1 = symbol});
}

int diag_remark_with_string_and_symbol_at(int32_t number, const source_position* position, const char* string,
                                          const symbol_entry* symbol) {
  return issue_with(number, position, ds_remark, dk_plain, -1, {.string1 = string, .symbol1 = symbol});
}

// The warning routines fix ds_warning in the same way, which leaves the number as the first
// parameter.
int diag_warning_with_string_at(int32_t number, const source_position* position, const char* string) {
  return issue_with(number, position, ds_warning, dk_plain, -1, {.string1 = string});
}

int diag_warning_with_strings_at(int32_t number, const source_position* position, const char* string1,
                                 const char* string2) {
  return issue_with(number, position, ds_warning, dk_plain, -1, {.string1 = string1, .string2 = string2});
}

int diag_warning_with_string_and_position_at(int32_t number, const source_position* position, const char* string,
                                             const source_position* position2) {
  return issue_with(number, position, ds_warning, dk_plain, -1, {.string1 = string, .position1 = position2});
}

// The form of the warning above it for callers that choose the severity themselves; it fills the
// same two slots.
int diag_with_string_and_position_at(diag_severity severity, int32_t number, const source_position* position,
                                     const char* string, const source_position* position2) {
  return issue_with(number, position, severity, dk_plain, -1, {.string1 = string, .position1 = position2});
}

int diag_error_with_position_at(int32_t number, const source_position* position, const source_position* position2) {
  return issue_with(number, position, ds_error, dk_plain, -1, {.position1 = position2});
}

// The second position comes ahead of the types in the parameters but last in the initialiser,
// where position1 is the last member.
int diag_with_position_and_types_at(diag_severity severity, int32_t number, const source_position* position,
                                    const source_position* position2, const type_entry* type1,
                                    const type_entry* type2) {
  return issue_with(number, position, severity, dk_plain, -1, {.type1 = type1, .type2 = type2, .position1 = position2});
}

// The order is position, position2, symbol, so the two positions stand side by side: the first
// places the message and the second fills its text.
int diag_warning_with_symbol_and_position_at(int32_t number, const source_position* position,
                                             const source_position* position2, const symbol_entry* symbol) {
  return issue_with(number, position, ds_warning, dk_plain, -1, {.symbol1 = symbol, .position1 = position2});
}

int diag_error_with_symbol_and_position_at(int32_t number, const source_position* position,
                                           const source_position* position2, const symbol_entry* symbol) {
  return issue_with(number, position, ds_error, dk_plain, -1, {.symbol1 = symbol, .position1 = position2});
}

// Fills the same slots as diag_with_symbol_and_position_at and differs only in taking position2
// before the symbol. The pointer types differ, so a call written for the other order does not
// compile.
int diag_with_symbol_and_position_at_2(diag_severity severity, int32_t number, const source_position* position,
                                       const source_position* position2, const symbol_entry* symbol) {
  return issue_with(number, position, severity, dk_plain, -1, {.symbol1 = symbol, .position1 = position2});
}

// The "if_enabled" routines pass the caller's rule index to the issuer in place of -1; nothing is
// decided here. The number and the rule index are neighbouring int32_t parameters, so swapping
// them goes unnoticed by the compiler.
int diag_with_type_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                 const source_position* position, const type_entry* type) {
  return issue_with(number, position, severity, dk_plain, rule_index, {.type1 = type});
}

int diag_with_types_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                  const source_position* position, const type_entry* type1, const type_entry* type2) {
  return issue_with(number, position, severity, dk_plain, rule_index, {.type1 = type1, .type2 = type2});
}

int diag_with_string_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                   const source_position* position, const char* string) {
  return issue_with(number, position, severity, dk_plain, rule_index, {.string1 = string});
}

// Three things are easily confused here: rule_index goes to the issuer, position places the
// message, and position2 goes to the position slot.
int diag_with_position_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                     const source_position* position, const source_position* position2) {
  return issue_with(number, position, severity, dk_plain, rule_index, {.position1 = position2});
}

int diag_with_symbol_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                   const source_position* position, const symbol_entry* symbol) {
  return issue_with(number, position, severity, dk_plain, rule_index, {.symbol1 = symbol});
}

// The same fill-ins as diag_with_position_and_types_at, under a rule index. The variant ending in
// "forced" differs from this one only in a setting it changes for the length of the call.
int diag_with_position_and_types_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                               const source_position* position, const source_position* position2,
                                               const type_entry* type1, const type_entry* type2) {
  return issue_with(number, position, severity, dk_plain, rule_index,
                    {.type1 = type1, .type2 = type2, .position1 = position2});
}

// Unlike diag_with_types_at_if_enabled, this one offers its types through types_if_taken. A number
// whose text has no fill-ins is issued with both type slots null, so one call can serve numbers of
// both sorts.
int diag_with_types_by_tag_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                         const source_position* position, const type_entry* type1,
                                         const type_entry* type2) {
  return issue_with(number, position, severity, dk_plain, rule_index, types_if_taken(number, type1, type2));
}

int diag_warning_at(int32_t number, const source_position* position) {
  return issue_with(number, position, ds_warning, dk_plain, -1, {});
}

int diag_warning_with_string(int32_t number, const char* string) {
  return issue_with(number, diag_token_position(), ds_warning, dk_plain, -1, {.string1 = string});
}

int diag_warning(int32_t number) { return issue_with(number, diag_token_position(), ds_warning, dk_plain, -1, {}); }

int diag_warning_with_type_at(int32_t number, const source_position* position, const type_entry* type) {
  return issue_with(number, position, ds_warning, dk_plain, -1, {.type1 = type});
}

int diag_warning_with_types_at(int32_t number, const source_position* position, const type_entry* type1,
                               const type_entry* type2) {
  return issue_with(number, position, ds_warning, dk_plain, -1, {.type1 = type1, .type2 = type2});
}

// For callers that pick among several warnings, some with types in their text and some without;
// the choice is made by the number, not by whether the types are null.
int diag_warning_with_types_if_taken_at(int32_t number, const source_position* position, const type_entry* type1,
                                        const type_entry* type2) {
  return issue_with(number, position, ds_warning, dk_plain, -1, types_if_taken(number, type1, type2));
}

int diag_warning_with_type(int32_t number, const type_entry* type) {
  return issue_with(number, diag_token_position(), ds_warning, dk_plain, -1, {.type1 = type});
}

// The symbol comes before the type, while diag_error_with_symbol_and_type_at takes the type first.
int diag_warning_with_symbol_and_type_at(int32_t number, const source_position* position, const symbol_entry* symbol,
                                         const type_entry* type) {
  return issue_with(number, position, ds_warning, dk_plain, -1, {.type1 = type, .symbol1 = symbol});
}

int diag_warning_with_symbol_at(int32_t number, const source_position* position, const symbol_entry* symbol) {
  return issue_with(number, position, ds_warning, dk_plain, -1, {.symbol1 = symbol});
}

int diag_warning_with_symbol(int32_t number, const symbol_entry* symbol) {
  return issue_with(number, diag_token_position(), ds_warning, dk_plain, -1, {.symbol1 = symbol});
}

// String and symbol use different kinds of slot, so each is the first of its kind: strings[0] and
// symbols[0].
int diag_warning_with_string_and_symbol_at(int32_t number, const source_position* position, const char* string,
                                           const symbol_entry* symbol) {
  return issue_with(number, position, ds_warning, dk_plain, -1, {.string1 = string, .symbol1 = symbol});
}

int diag_warning_with_string_and_type_at(int32_t number, const source_position* position, const char* string,
                                         const type_entry* type) {
  return issue_with(number, position, ds_warning, dk_plain, -1, {.string1 = string, .type1 = type});
}

// The error routines fix ds_error; the discretionary ones further down use a severity of their
// own, ds_discretionary_error.
int diag_error_with_string_at(int32_t number, const source_position* position, const char* string) {
  return issue_with(number, position, ds_error, dk_plain, -1, {.string1 = string});
}

int diag_error_with_strings_at(int32_t number, const source_position* position, const char* string1,
                               const char* string2) {
  return issue_with(number, position, ds_error, dk_plain, -1, {.string1 = string1, .string2 = string2});
}

int diag_error_with_string_and_type_at(int32_t number, const source_position* position, const char* string,
                                       const type_entry* type) {
  return issue_with(number, position, ds_error, dk_plain, -1, {.string1 = string, .type1 = type});
}

// Issued without fill-ins, so this suits numbers whose text needs none.
int diag_error_at(int32_t number, const source_position* position) {
  return issue_with(number, position, ds_error, dk_plain, -1, {});
}

int diag_error_with_string(int32_t number, const char* string) {
  return issue_with(number, diag_token_position(), ds_error, dk_plain, -1, {.string1 = string});
}

int diag_error(int32_t number) { return issue_with(number, diag_token_position(), ds_error, dk_plain, -1, {}); }

int diag_error_with_type_at(int32_t number, const source_position* position, const type_entry* type) {
  return issue_with(number, position, ds_error, dk_plain, -1, {.type1 = type});
}

int diag_error_with_types_at(int32_t number, const source_position* position, const type_entry* type1,
                             const type_entry* type2) {
  return issue_with(number, position, ds_error, dk_plain, -1, {.type1 = type1, .type2 = type2});
}

// The error counterpart of the warning that checks the number first: the types reach the slots
// only if the message's text has fill-ins.
int diag_error_with_types_if_taken_at(int32_t number, const source_position* position, const type_entry* type1,
                                      const type_entry* type2) {
  return issue_with(number, position, ds_error, dk_plain, -1, types_if_taken(number, type1, type2));
}

int diag_error_with_type(int32_t number, const type_entry* type) {
  return issue_with(number, diag_token_position(), ds_error, dk_plain, -1, {.type1 = type});
}

int diag_error_with_string_and_type(int32_t number, const char* string, const type_entry* type) {
  return issue_with(number, diag_token_position(), ds_error, dk_plain, -1, {.string1 = string, .type1 = type});
}

// The same check for a severity chosen by the caller; the two fixed-severity forms give the result
// this one gives with ds_warning or ds_error.
int diag_with_types_if_taken_at(diag_severity severity, int32_t number, const source_position* position,
                                const type_entry* type1, const type_entry* type2) {
  return issue_with(number, position, severity, dk_plain, -1, types_if_taken(number, type1, type2));
}

int diag_error_with_string_and_symbol_at(int32_t number, const source_position* position, const char* string,
                                         const symbol_entry* symbol) {
  return issue_with(number, position, ds_error, dk_plain, -1, {.string1 = string, .symbol1 = symbol});
}

int diag_error_with_symbol_at(int32_t number, const source_position* position, const symbol_entry* symbol) {
  return issue_with(number, position, ds_error, dk_plain, -1, {.symbol1 = symbol});
}

// symbol1 and symbol2 fill slots 0 and 1 in that order, which the message's text has to match.
int diag_error_with_symbols_at(int32_t number, const source_position* position, const symbol_entry* symbol1,
                               const symbol_entry* symbol2) {
  return issue_with(number, position, ds_error, dk_plain, -1, {.symbol1 = symbol1, .symbol2 = symbol2});
}

// Takes the type before the symbol despite the order in its name. The warning form takes them the
// other way round, so changing a call from one to the other means reordering its arguments.
int diag_error_with_symbol_and_type_at(int32_t number, const source_position* position, const type_entry* type,
                                       const symbol_entry* symbol) {
  return issue_with(number, position, ds_error, dk_plain, -1, {.type1 = type, .symbol1 = symbol});
}

int diag_error_with_symbol(int32_t number, const symbol_entry* symbol) {
  return issue_with(number, diag_token_position(), ds_error, dk_plain, -1, {.symbol1 = symbol});
}

// Uses the discretionary severity whatever the mode; diag_discretionary_at_if_strict is the form
// that looks at strict_mode first.
int diag_discretionary_at(int32_t number, const source_position* position) {
  return issue_with(number, position, ds_discretionary_error, dk_plain, -1, {});
}

// The shortest rule-bound form: no fill-ins, and the position is that of the current token.
int diag_if_enabled(diag_severity severity, int32_t number, int32_t rule_index) {
  return issue_with(number, diag_token_position(), severity, dk_plain, rule_index, {});
}

int diag_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index, const source_position* position) {
  return issue_with(number, position, severity, dk_plain, rule_index, {});
}

// Opens a group: the head is issued with dk_group_head, notes may follow through the
// add_diag_group_note routines, and close_diag_group ends it. For example, a head with two notes
// takes four calls in all. A head must be matched by its close, since the close is what delivers
// the message with its notes.
int open_diag_group_at(diag_severity severity, int32_t number, const source_position* position) {
  return issue_with(number, position, severity, dk_group_head, -1, {});
}

int open_diag_group_with_type_at(diag_severity severity, int32_t number, const source_position* position,
                                 const type_entry* type) {
  return issue_with(number, position, severity, dk_group_head, -1, {.type1 = type});
}

// Fill-ins work for a head as for a plain message; only the kind differs, so the group still has
// to be closed.
int open_diag_group_with_strings_at(diag_severity severity, int32_t number, const source_position* position,
                                    const char* string1, const char* string2) {
  return issue_with(number, position, severity, dk_group_head, -1, {.string1 = string1, .string2 = string2});
}

// The severity of the group is set here by its head; the notes added later are issued with
// ds_note.
int open_diag_group_error_at(int32_t number, const source_position* position) {
  return issue_with(number, position, ds_error, dk_group_head, -1, {});
}

int open_diag_group_error_with_string_at(int32_t number, const source_position* position, const char* string) {
  return issue_with(number, position, ds_error, dk_group_head, -1, {.string1 = string});
}

int open_diag_group_error_with_type_at(int32_t number, const source_position* position, const type_entry* type) {
  return issue_with(number, position, ds_error, dk_group_head, -1, {.type1 = type});
}

// The head takes both types as given, without checking whether its text has fill-ins.
int open_diag_group_error_with_types_at(int32_t number, const source_position* position, const type_entry* type1,
                                        const type_entry* type2) {
  return issue_with(number, position, ds_error, dk_group_head, -1, {.type1 = type1, .type2 = type2});
}

int open_diag_group_with_symbol_at(diag_severity severity, int32_t number, const source_position* position,
                                   const symbol_entry* symbol) {
  return issue_with(number, position, severity, dk_group_head, -1, {.symbol1 = symbol});
}

int open_diag_group_error_with_symbol_at(int32_t number, const source_position* position, const symbol_entry* symbol) {
  return issue_with(number, position, ds_error, dk_group_head, -1, {.symbol1 = symbol});
}

// The string and the symbol belong to the head alone: the first note clears the shared slots again
// and sets its own.
int open_diag_group_error_with_string_and_symbol_at(int32_t number, const source_position* position, const char* string,
                                                    const symbol_entry* symbol) {
  return issue_with(number, position, ds_error, dk_group_head, -1, {.string1 = string, .symbol1 = symbol});
}

// The warning form of a symbol head, to be closed like the others.
int open_diag_group_warning_with_symbol_at(int32_t number, const source_position* position,
                                           const symbol_entry* symbol) {
  return issue_with(number, position, ds_warning, dk_group_head, -1, {.symbol1 = symbol});
}

int diag_warning_with_symbols_at(int32_t number, const source_position* position, const symbol_entry* symbol1,
                                 const symbol_entry* symbol2) {
  return issue_with(number, position, ds_warning, dk_plain, -1, {.symbol1 = symbol1, .symbol2 = symbol2});
}

// A note has no position of its own, so null is passed; it belongs to the group opened before it
// and is valid only between the head and the close.
int add_diag_group_note_with_type(int32_t number, const type_entry* type) {
  return issue_with(number, nullptr, ds_note, dk_group_note, -1, {.type1 = type});
}

int add_diag_group_note_with_string(int32_t number, const char* string) {
  return issue_with(number, nullptr, ds_note, dk_group_note, -1, {.string1 = string});
}

int add_diag_group_note(int32_t number) { return issue_with(number, nullptr, ds_note, dk_group_note, -1, {}); }

// The position given here goes into the note's text; the position of the message itself stays
// null, as for the other notes.
int add_diag_group_note_with_position(int32_t number, const source_position* position) {
  return issue_with(number, nullptr, ds_note, dk_group_note, -1, {.position1 = position});
}

// The symbol goes to slot 0, although the head may have used that slot: each issue starts from
// cleared slots.
int add_diag_group_note_with_symbol(int32_t number, const symbol_entry* symbol) {
  return issue_with(number, nullptr, ds_note, dk_group_note, -1, {.symbol1 = symbol});
}

// Issues the message with typedefs_as_written switched on for this one call, whatever the setting
// was before.
int diag_with_position_and_types_at_if_enabled_forced(diag_severity severity, int32_t number, int32_t rule_index,
                                                      const source_position* position,
                                                      const source_position* position2, const type_entry* type1,
                                                      const type_entry* type2) {
  struct as_written {
    // The member initialiser stores the old value and sets the new one in a single step. The
    // destructor puts the old value back after the issuer has returned, and also if it leaves by
    // an exception. A setting that was already true is still true afterwards.
    bool saved = std::exchange(diag_settings.typedefs_as_written, true);
    ~as_written() { diag_settings.typedefs_as_written = saved; }
  } forced;
  return issue_with(number, position, severity, dk_plain, rule_index,
                    {.type1 = type1, .type2 = type2, .position1 = position2});
}

int diag_error_then_recover(int32_t number) {
  // The position is taken and the message issued before any token is skipped; after the skip the
  // current token could be a later one. The result is kept in a local so that the recovery can run
  // before it is returned.
  int issued = issue_with(number, diag_token_position(), ds_error, dk_plain, -1, {});
  skip_to_stop_tokens_after_error();
  return issued;
}

int diag_discretionary_at_if_strict(bool flag, const source_position* position, int32_t number) {
  // Issues only if flag is false and strict_mode is set. Otherwise it returns 0 without touching
  // the fill-in slots, so with flag true the mode makes no difference.
  if (flag || !strict_mode) return 0;
  return issue_with(number, position, ds_discretionary_error, dk_plain, -1, {});
}

// Passes number 0 and no position, because the close carries no text of its own. It goes through
// issue_with as well, so the slots are cleared here too.
int close_diag_group() { return issue_with(0, nullptr, ds_note, dk_group_close, -1, {}); }

// Opens a group at the fixed command-line position instead of a token, with the command-line
// severity. Unlike the command-line catastrophes it can return to its caller, who then adds notes
// and closes the group.
int command_line_diag_group_with_string(int32_t number, const char* string) {
  return issue_with(number, &command_line_position, ds_command_line, dk_group_head, -1, {.string1 = string});
}

// A command-line group closes like any other; the separate name lets callers pair it with its
// opening.
int close_command_line_diag_group() { return close_diag_group(); }
