// The code and data models of the run and what follows from them: the default pointer
// attributes, the model flags and macros; and the back end's memory settings record,
// which the setup fills per model.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// 17 optional memory-attribute slots, and two tables of attribute relations: the attribute
// that replaces another, and the attributes each attribute widens to.
struct BeMemorySettings {
  struct Slot {
    uint8_t present = 0;
    uint16_t attribute = 255;
  };
  static constexpr size_t kSlotCount = 17;
  // The slots the defaults of declarations and of types are read from; a type default that
  // is absent falls back to the declaration default.
  enum SlotRole : size_t { kDefaultData = 0, kDefaultFunction = 8, kTypeDefaultData = 15, kTypeDefaultFunction = 16 };
  enum Relation : size_t { kSubstitutions = 0, kWidenings = 1 };

  void Set(size_t slot, uint16_t attribute) { slots.at(slot) = {1, attribute}; }

  std::array<Slot, kSlotCount> slots;
  std::array<std::vector<std::pair<uint16_t, uint16_t>>, 2> relations;
};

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
