// The model macros, in the order the front end receives them.
#include "compiler_core/stm8/data/TcPredefinedMacros.h"

#include "compiler_core/stm8/data/TaModel.h"

void TcDefinePredefinedMacros(TcSettings::MacroInitializer& macros) {
  macros.Define("__SMALL_CODE_MODEL__", "1");
  macros.Define("__MEDIUM_CODE_MODEL__", "2");
  macros.Define("__LARGE_CODE_MODEL__", "3");
  macros.Define("__SMALL_DATA_MODEL__", "1");
  macros.Define("__MEDIUM_DATA_MODEL__", "2");
  macros.Define("__LARGE_DATA_MODEL__", "3");
  macros.Define("__CODE_MODEL__", TaCodeModelMacro());
  macros.Define("__DATA_MODEL__", TaDataModelMacro());
  macros.Define("__STM8__", "1");
  macros.Define("__CORE__", "__STM8__");
  macros.Define("_RTSL_COMPARE_T", "unsigned char");
}
