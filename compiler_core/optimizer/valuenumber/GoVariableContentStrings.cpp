// The characters of array variables along the value-numbering walk: what a string copy of
// known data leaves in the destination, and what a comparison reads back.
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoVariableContentTable.h"
#include "compiler_core/optimizer/valuenumber/ValueNumberDictionary.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

const GoConstCvm* GoVariableContentTable::ByteConstantAt(int32_t variable, int32_t offset) const {
  auto place = current_.find(Place{variable, offset, 0});
  if (place == current_.end() || place->second.type->Size() != 1) return nullptr;
  return dictionary_.ConstantOf(place->second.number);
}

void GoVariableContentTable::StoreString(int32_t variable, const std::string& string, uint64_t count,
                                         PaType* element) {
  Forget(variable);
  for (uint64_t offset = 0; offset < count && offset <= string.size(); ++offset) {
    const int64_t character = offset < string.size() ? static_cast<uint8_t>(string[offset]) : 0;
    GoConstCvm* constant = function_.SimpleMaker().MakeConst(character, element);
    current_[Place{variable, static_cast<int32_t>(offset), 0}] = Content{Keep(constant), element};
    if (character == 0) break;
  }
}
