// Reports of expressions whose result depends on the order of evaluation, found while a
// routine is canonicalised: as the MISRA C rule's message when the rule is active, else as
// the front end's "undefined behavior" message.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsgId.h"

#include <cstdint>
#include <string>

class PaSymbol;

// The messages of one finding: front-end catalogue numbers of the MISRA and the plain forms,
// each without an object, with a named object and with the object "this".
struct GoEvaluationOrderRow {
  uint16_t misraNone, misraNamed, misraThis;
  uint16_t plainNone, plainNamed, plainThis;
};

inline constexpr GoEvaluationOrderRow go_modified_twice{2273, 2274, 2344, 2180, 2181, 2187};
inline constexpr GoEvaluationOrderRow go_read_and_modified{2275, 2276, 2345, 2182, 2183, 2188};
inline constexpr GoEvaluationOrderRow go_volatile_order{2277, 2278, 2346, 2184, 2185, 2189};

// The MISRA C rule that covers the order of evaluation, and the one about ++ and --.
inline constexpr int32_t go_evaluation_order_rule = 36;
inline constexpr int32_t go_increment_rule = 136;

bool IsRuleActive(int32_t rule);

void ReportWithText(int32_t level, MsgId id, int32_t rule, const DiSourceRange& range, const std::string& text);
void ReportWithSymbol(int32_t level, MsgId id, int32_t rule, const DiSourceRange& range, const PaSymbol* symbol);
void ReportNumber(MsgId id, int32_t rule, const DiSourceRange& range);

// `misra` tells whether the evaluation-order rule is active.
void ReportEvaluationOrder(const DiSourceRange& range, const PaSymbol* symbol, const GoEvaluationOrderRow& row,
                           bool misra);
void ReportModifiedTwice(const DiSourceRange& range, const PaSymbol* symbol);
void ReportReadAndModified(const DiSourceRange& range, const PaSymbol* symbol);
void ReportVolatileOrder(const DiSourceRange& range, const PaSymbol* symbol);
// Callers first check that the increment rule is active.
void ReportIncrementSideEffect(const DiSourceRange& range);
