// The evaluation-order reports and the tags of the front end's catalogue numbers.
#include "compiler_core/optimizer/reports/GoEvaluationOrder.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"

namespace {

// Catalogue numbers 2103-2234 are "Pa" messages, later ones "Pm" (MISRA C) messages.
MsgId PlainId(uint16_t number) { return MsgId('P', 'a', uint16_t(number - 2102)); }
// Maps 2235 to 1 and 2387 to 153. A number of 2234 or less does not belong here, as the unsigned
// result would be 0 or wrap.
MsgId MisraId(uint16_t number) { return MsgId('P', 'm', uint16_t(number - 2234)); }

constexpr uint16_t kIncrementSideEffect = 2387;

// The shared last step of the reports in this file, except for the plain one about `this`, which
// goes through the console's ReportStrings.
void Deliver(int32_t level, MsgId id, const DiSourceRange& range, const MsMessageArgs& args) {
  MsConsole& console = MsConsole::Instance();
  console.SendMessage(console.CreateMessage(MsConsole::Level(level), id, range, args));
}

}  // namespace

bool IsRuleActive(int32_t rule) { return CfmRuleActive(rule); }

// The text is passed as a bare pointer, so the string has to live until the message has been sent;
// the caller's reference holds it through the call.
void ReportWithText(int32_t level, MsgId id, int32_t rule, const DiSourceRange& range, const std::string& text) {
  Deliver(level, id, range,
          MsMessageArgs::FromFrontEnd(nullptr, nullptr, nullptr, nullptr, text.c_str(), nullptr, {}, 0, false, rule));
}

// `symbol` may be null: ReportEvaluationOrder passes it on that way when it picks the message
// without a name.
void ReportWithSymbol(int32_t level, MsgId id, int32_t rule, const DiSourceRange& range, const PaSymbol* symbol) {
  Deliver(level, id, range,
          MsMessageArgs::FromFrontEnd(nullptr, nullptr, symbol, nullptr, nullptr, nullptr, {}, 0, false, rule));
}

// For messages that need neither a name nor a text; the level is fixed to discretionary error.
void ReportNumber(MsgId id, int32_t rule, const DiSourceRange& range) {
  Deliver(MsConsole::kDiscretionaryError, id, range,
          MsMessageArgs::FromFrontEnd(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, 0, false, rule));
}

// Picks one of six numbers from the row: `misra` chooses the family, and the symbol chooses
// between the `this`, named and nameless form. With `misra` set and an ordinary symbol,
// `misraNamed` goes out as a discretionary error under the rule; without it, `plainNamed` goes out
// as a warning.
void ReportEvaluationOrder(const DiSourceRange& range, const PaSymbol* symbol, const GoEvaluationOrderRow& row,
                           bool misra) {
  // Tested before the named case, because a `this` parameter is also a non-null symbol but is
  // reported by the fixed word.
  bool isThis = symbol && symbol->IsThisParameter();
  MsConsole& console = MsConsole::Instance();
  if (misra) {
    constexpr int32_t kLevel = MsConsole::kDiscretionaryError;
    if (isThis) return ReportWithText(kLevel, MisraId(row.misraThis), go_evaluation_order_rule, range, "this");
    return ReportWithSymbol(kLevel, MisraId(symbol ? row.misraNamed : row.misraNone), go_evaluation_order_rule,
                            range, symbol);
  }
  if (isThis) return console.ReportStrings(MsConsole::kWarning, PlainId(row.plainThis), range, "this", "");
  // The rule argument is -1 here, as the plain warnings are not tied to a rule.
  Deliver(MsConsole::kWarning, PlainId(symbol ? row.plainNamed : row.plainNone), range,
          MsMessageArgs::FromFrontEnd(nullptr, nullptr, symbol, nullptr, nullptr, nullptr, {}, 0, false, -1));
}

// This and the next two differ only in the row they pass. Each asks at the time of the report
// whether the rule is active, so one problem yields either the MISRA message or the plain one, not
// both.
void ReportModifiedTwice(const DiSourceRange& range, const PaSymbol* symbol) {
  ReportEvaluationOrder(range, symbol, go_modified_twice, IsRuleActive(go_evaluation_order_rule));
}

void ReportReadAndModified(const DiSourceRange& range, const PaSymbol* symbol) {
  ReportEvaluationOrder(range, symbol, go_read_and_modified, IsRuleActive(go_evaluation_order_rule));
}

void ReportVolatileOrder(const DiSourceRange& range, const PaSymbol* symbol) {
  ReportEvaluationOrder(range, symbol, go_volatile_order, IsRuleActive(go_evaluation_order_rule));
}

// Has no plain counterpart to fall back on and does not ask IsRuleActive itself.
void ReportIncrementSideEffect(const DiSourceRange& range) {
  ReportNumber(MisraId(kIncrementSideEffect), go_increment_rule, range);
}
