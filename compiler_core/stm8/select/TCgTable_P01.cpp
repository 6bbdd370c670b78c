// The one STM8 selection table of the run; a terminal the grammar has no rows for stops by name
// rather than as a broken table (the labelling answers none of them).
#include "compiler_core/stm8/select/TCgTable_P01.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

void RequireRules(int32_t terminal) {
  if (terminal < 0 || terminal >= kStm8Listing.terminalCount) return;  // the table reports it
  if (kStm8Listing.terminalNames[terminal][0] == '\0')
    FatalGeneralErrorF("TCgTable_P01: terminal %d has no rules in the STM8 grammar", terminal);
}

}  // namespace

int32_t TCgTable_P01::Transition2(int32_t terminal, int32_t firstState, int32_t secondState) const {
  RequireRules(terminal);
  return CgGeneratedTable::Transition2(terminal, firstState, secondState);
}

int32_t TCgTable_P01::Transition1(int32_t terminal, int32_t childState) const {
  RequireRules(terminal);
  return CgGeneratedTable::Transition1(terminal, childState);
}

int32_t TCgTable_P01::Transition0(int32_t terminal) const {
  RequireRules(terminal);
  return CgGeneratedTable::Transition0(terminal);
}

const TCgTable_P01& TCgTable_P01::Instance() {
  static const TCgTable_P01 table;
  return table;
}
