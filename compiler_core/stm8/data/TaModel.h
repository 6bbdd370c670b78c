// The code and data models of the run and what follows from them: the default pointer
// attributes, the model flags and macros; and the back end's memory settings record,
// which the setup fills per model.
#pragma once

#include "compiler_core/codegen/base/MemoryAttributeDefaults.h"

#include <cstdint>

// The memory-attribute defaults of the models chosen for this run.
using BeMemorySettings = MemoryAttributeDefaults;

// Model values: 0 small, 1 medium, 2 large; any other value counts as medium. Both models
// are medium until set.
void TaSetCodeModel(int32_t model);
void TaSetDataModel(int32_t model);

BeMemorySettings& TaMemorySettings();
uint16_t TaDefaultDataPointerAttribute();
uint16_t TaDefaultFunctionPointerAttribute();
bool TaIsSmallCodeModel();
bool TaIsFarCodeModel();
bool TaIsLargeDataModel();
// "__SMALL_CODE_MODEL__", "__MEDIUM_CODE_MODEL__" or "__LARGE_CODE_MODEL__"; the same for data.
const char* TaCodeModelMacro();
const char* TaDataModelMacro();
