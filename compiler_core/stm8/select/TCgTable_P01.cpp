// The one STM8 selection table of the run.
#include "compiler_core/stm8/select/TCgTable_P01.h"

const TCgTable_P01& TCgTable_P01::Instance() {
  static const TCgTable_P01 table;
  return table;
}
