// The model settings of the run and the memory settings record.
#include "compiler_core/stm8/data/TaModel.h"

namespace {

enum Model : int32_t { kSmall = 0, kMedium = 1, kLarge = 2 };

Model Normalised(int32_t model) { return model == kSmall || model == kLarge ? Model(model) : kMedium; }

Model codeModel = kMedium;
Model dataModel = kMedium;

// Attribute numbers of the front end.
constexpr uint16_t kNearFunc = 1;
constexpr uint16_t kHugeFunc = 3;
constexpr uint16_t kNear = 5;
constexpr uint16_t kFar = 6;

const char* ModelMacro(Model model, const char* const (&macros)[3]) { return macros[model]; }

}  // namespace

void TaSetCodeModel(int32_t model) { codeModel = Normalised(model); }
void TaSetDataModel(int32_t model) { dataModel = Normalised(model); }

BeMemorySettings& TaMemorySettings() {
  static BeMemorySettings settings;
  return settings;
}

uint16_t TaDefaultDataPointerAttribute() { return dataModel == kLarge ? kFar : kNear; }
uint16_t TaDefaultFunctionPointerAttribute() { return codeModel == kSmall ? kNearFunc : kHugeFunc; }
bool TaIsSmallCodeModel() { return codeModel == kSmall; }
bool TaIsFarCodeModel() { return codeModel != kSmall; }
bool TaIsLargeDataModel() { return dataModel == kLarge; }

const char* TaCodeModelMacro() {
  return ModelMacro(codeModel, {"__SMALL_CODE_MODEL__", "__MEDIUM_CODE_MODEL__", "__LARGE_CODE_MODEL__"});
}

const char* TaDataModelMacro() {
  return ModelMacro(dataModel, {"__SMALL_DATA_MODEL__", "__MEDIUM_DATA_MODEL__", "__LARGE_DATA_MODEL__"});
}
