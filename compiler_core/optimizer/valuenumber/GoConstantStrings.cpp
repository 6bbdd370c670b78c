// Known character data: C strings read from static initializers, characters from the
// contents of array variables.
#include "compiler_core/optimizer/valuenumber/GoConstantStrings.h"

#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/valuenumber/GoVariableContentTable.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstring>
#include <limits>

void GoInitializerStringExtractor::Bytes(uint64_t size, const uint8_t* data, uint16_t charWidth) {
  // Characters of another width are no C string of this target.
  if (charWidth != 8) {
    Fail();
    return;
  }
  const void* nul = size ? std::memchr(data, 0, size) : nullptr;
  const uint64_t length = nul ? static_cast<uint64_t>(static_cast<const uint8_t*>(nul) - data) : size;
  string_.assign(reinterpret_cast<const char*>(data), length);
  ++runs_;
}

bool GoIsConstantData(PaSymbol* symbol) {
  PaVariableSymbol* data = symbol ? symbol->AsVariableSymbol() : nullptr;
  // A weak definition may give way to another unit's, with another value.
  return data && data->IsConstantObject() && data->HasInitializer() && data->Initializer() && !symbol->IsWeak();
}

bool GoSingleRunString(PaSymbol* symbol, std::string& string) {
  PaDataSymbol* data = symbol ? symbol->AsDataSymbol() : nullptr;
  PaInitializer* initializer = data ? data->Initializer() : nullptr;
  if (!initializer) return false;
  GoInitializerStringExtractor extractor;
  initializer->TraverseBasicTypes(extractor);
  // Several runs are several members: the first one's string may run on into the next.
  if (!extractor.IsSingleRun()) return false;
  string = extractor.String();
  return true;
}

bool GoConstantString(PaSymbol* symbol, std::string& string) {
  return GoIsConstantData(symbol) && GoSingleRunString(symbol, string);
}

bool LiteralHolder::CharAt(uint64_t position, uint8_t& character) const {
  if (position > string_.size()) return false;
  character = position == string_.size() ? 0 : static_cast<uint8_t>(string_[position]);
  return true;
}

bool ArrayContentHolder::CharAt(uint64_t position, uint8_t& character) const {
  if (position > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
  const GoConstCvm* constant = contents_.ByteConstantAt(variable_, static_cast<int32_t>(position));
  if (!constant) return false;
  character = static_cast<uint8_t>(constant->ValueStorage().ToValue(0));
  return true;
}
