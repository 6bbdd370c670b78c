// The STM8 selection table: the generated STM8 automaton, register file and rule routines behind
// the code generator's table interface. One object serves the whole run.
#pragma once

#include "compiler_core/codegen/CgGeneratedTable.h"
#include "compiler_core/stm8/select/Stm8Table.h"

class TCgTable_P01 : public CgGeneratedTable {
public:
  TCgTable_P01() : CgGeneratedTable(&kStm8Descriptor, &kStm8Automaton) {}

  // A terminal the grammar has no rules for yet stops, naming its number.
  int32_t Transition2(int32_t terminal, int32_t firstState, int32_t secondState) const override;
  int32_t Transition1(int32_t terminal, int32_t childState) const override;
  int32_t Transition0(int32_t terminal) const override;

  static const TCgTable_P01& Instance();
};
