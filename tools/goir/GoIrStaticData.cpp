// The interpreter's static data: every data object of the module gets its place first, so
// that an initializer may hold the address of any of them, and is then filled from its
// initializer (zeros without one).
#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"
#include "tools/goir/GoIrInterpreter.h"

#include <algorithm>
#include <stdexcept>

// The pieces of one initializer, written one after the other from the object's start.
class GoIrStaticData final : public PaInitializerBasicType {
public:
  GoIrStaticData(GoIrInterpreter& interpreter, uint32_t base) : interpreter_(interpreter), at_(base) {}

  void Begin() override {}
  uint64_t End() override { return 0; }
  void Uninitialized(uint64_t size) override { at_ += static_cast<uint32_t>(size); }
  void Zeros(uint64_t size) override { at_ += static_cast<uint32_t>(size); }
  void Bytes(uint64_t size, const uint8_t* data, uint16_t) override { Put(data, size); }
  // The elements come in the target's order already.
  void WideBytes(uint64_t size, const uint8_t* data, uint32_t, uint16_t) override { Put(data, size); }
  void SymbolAddress(PaType* type, PaSymbol* symbol, const SsValue& offset) override { Address(type, symbol, offset); }
  void SymbolAddressOffset(PaType* type, PaSymbol* symbol, const SsValue& offset) override {
    Address(type, symbol, offset);
  }
  void Integer(PaType* type, const SsValue& value) override { Scalar(type, value); }
  void Float(PaType* type, const SsValue& value) override { Scalar(type, value); }
  void FixedPoint(PaType* type, const SsValue& value) override { Scalar(type, value); }
  void IntegerAsPointer(PaType* type, const SsValue& value) override { Scalar(type, value); }

private:
  void Put(const uint8_t* data, uint64_t size) {
    if (!interpreter_.memory_.WriteBytes(at_, static_cast<uint32_t>(size), data))
      throw std::runtime_error("an initializer runs past its object");
    at_ += static_cast<uint32_t>(size);
  }
  // The value's bytes, most significant first, go into memory in the target's order.
  void Scalar(PaType* type, const SsValue& value) {
    uint8_t bytes[16] = {};
    value.ToTargetBytes(bytes);
    const uint32_t size = static_cast<uint32_t>(type->Size());
    uint64_t bits = 0;
    for (uint32_t i = 0; i < size && i < 8; ++i) bits = bits << 8 | bytes[i];
    Word(size, bits);
  }
  void Address(PaType* type, PaSymbol* symbol, const SsValue& offset) {
    uint64_t base = 0;
    if (symbol && symbol->AsFunctionSymbol()) {
      base = interpreter_.FunctionAddress(symbol);
    } else if (auto found = interpreter_.statics_.find(symbol); found != interpreter_.statics_.end()) {
      base = found->second;
    } else {
      interpreter_.Stop(GoIrRunResult::Status::error,
                        "an initializer holds the address of " + (symbol ? symbol->UniqueName() : "_") +
                            ", which the unit does not define",
                        nullptr, true);
    }
    Word(static_cast<uint32_t>(type->Size()), base + static_cast<int64_t>(static_cast<int32_t>(offset.ToValue(0))));
  }
  void Word(uint32_t size, uint64_t bits) {
    if (!interpreter_.memory_.Write(at_, size, bits)) throw std::runtime_error("an initializer runs past its object");
    at_ += size;
  }

  GoIrInterpreter& interpreter_;
  uint32_t at_;
};

namespace {

uint32_t AllocatedSizeOf(PaSymbol* symbol) {
  PaDataSymbol* object = symbol->AsDataSymbol();
  return object ? static_cast<uint32_t>(object->AllocatedSize()) : 0;
}

// Data whose address is a one-byte pointer.
bool IsTiny(PaSymbol* symbol) {
  PaType* type = symbol->Type();
  PaType* pointer = type ? type->PointerToAsIs() : nullptr;
  return pointer && pointer->Size() == 1;
}

}  // namespace

uint32_t GoIrInterpreter::PlaceStatic(PaSymbol* symbol) {
  PaDataSymbol* object = symbol->AsDataSymbol();
  const uint32_t address =
      memory_.AllocateStatic(symbol->UniqueName(), static_cast<uint32_t>(object->AllocatedSize()), IsTiny(symbol));
  statics_[symbol] = address;
  GoIrStaticData pieces(*this, address);
  object->Initializer()->TraverseBasicTypes(pieces);
  return address;
}

void GoIrInterpreter::PlaceStatics(const std::vector<PaSymbol*>& data, const std::vector<GoIrCluster>& clusters) {
  std::vector<PaSymbol*> placed;
  for (PaSymbol* symbol : data) {
    statics_[symbol] = memory_.AllocateStatic(symbol->UniqueName(), AllocatedSizeOf(symbol), IsTiny(symbol));
    placed.push_back(symbol);
  }
  // A cluster is one object, named by its first member, so that an access through the base
  // reaches every member's bytes.
  for (const GoIrCluster& cluster : clusters) {
    if (cluster.empty()) continue;
    uint32_t size = 0;
    for (auto [member, offset] : cluster) size = std::max(size, offset + AllocatedSizeOf(member));
    PaSymbol* first = cluster.front().first;
    const uint32_t base = memory_.AllocateStatic(first->UniqueName(), size, IsTiny(first));
    for (auto [member, offset] : cluster) {
      statics_[member] = base + offset;
      placed.push_back(member);
    }
  }
  for (PaSymbol* symbol : placed) {
    PaDataSymbol* object = symbol->AsDataSymbol();
    PaInitializer* initializer = object && object->HasInitializer() ? object->Initializer() : nullptr;
    if (!initializer) continue;
    GoIrStaticData pieces(*this, statics_[symbol]);
    initializer->TraverseBasicTypes(pieces);
  }
}
