// The KOBIN writer's description of the target's types for a debugger: the sizes of the basic
// types, the default memory attributes of pointers, and each memory attribute with its
// pointers and keywords.
#include "compiler_core/output/dwarf/types/OgBasicTypeCode.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/kobin/OgKobinModuleImpl.h"
#include "compiler_core/output/kobin/OgKobinRecords.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <bitset>

namespace {

constexpr uint32_t kPlainCharCode = 54;
constexpr uint32_t kAttributeCount = 256;

class KobinTypeSizes final : public PaBasicType::BasicTypeVisitor {
public:
  KobinTypeSizes(bool oldFormat, ByteVector& out) : oldFormat_(oldFormat), out_(out) {}

  // One record per basic type code: types that share a code share its record.
  bool Visit(PaBasicType& type) override {
    const uint32_t code = OgBasicTypeCode(&type, oldFormat_) & 0xFF;
    if (written_[code]) return true;
    written_.set(code);
    uint64_t size = type.Size();
    if (code == kPlainCharCode && type.IsSigned()) size += 0x80;
    out_.Push(kKobinTypeSize);
    OgKobinPutU8(code, out_);
    OgKobinPutU8(static_cast<uint32_t>(size), out_);
    return true;
  }

private:
  bool oldFormat_;
  ByteVector& out_;
  std::bitset<kAttributeCount> written_;
};

uint8_t PointedMemory(const PaPointerType* pointer) {
  return pointer ? pointer->PointedToType()->MemoryAttribute() : 0;
}

}  // namespace

void OgKobinModule::Impl::WriteTypeSizes() {
  KobinTypeSizes sizes(!Level(1), typeSizes);
  PaForEachBasicType(sizes);
}

void OgKobinModule::Impl::WriteDefaultMemoryAttributes(ByteVector& out) const {
  const uint8_t data = PointedMemory(PaVoidTypeOf()->PointerTo());
  out.Push(kKobinDefaultMemoryAttributes);
  for (int i = 0; i < 4; ++i) OgKobinPutU8(data, out);
  OgKobinPutU8(PaType::DefaultCodeMemoryAttribute(), out);
}

void OgKobinModule::Impl::WriteMemoryAttributes() {
  static constexpr uint32_t kSetFlags[] = {0x01, 0x02, 0x08, 0x04};
  for (uint32_t n = 0; n < kAttributeCount; ++n) {
    const char* keyword = PaType::MemoryAttributeName(static_cast<uint8_t>(n));
    if (!keyword) continue;
    PaType* target = PaVoidTypeOf()->WithMemoryAttribute(static_cast<uint8_t>(n));
    const PaPointerType* pointer = target->PointerTo();
    const PaPointerType* asIs = target->PointerToAsIs();
    PaType* index = asIs ? asIs->PointerIndexType() : nullptr;
    uint32_t flags = 0;
    for (size_t set = 0; set < 4; ++set)
      if (settings.MemoryAttributeSet(set)[n]) flags |= kSetFlags[set];
    const std::string_view text(keyword);
    memoryAttributes.Push(kKobinMemoryAttribute);
    OgKobinPutU16(static_cast<uint32_t>(text.size() + 8), memoryAttributes);
    OgKobinPutU8(n, memoryAttributes);
    OgKobinPutU8(pointer ? static_cast<uint32_t>(pointer->Size()) : 0, memoryAttributes);
    OgKobinPutU8(index ? OgBasicTypeCode(index, !Level(1)) : 0, memoryAttributes);
    OgKobinPutU32(flags, memoryAttributes);
    OgKobinPutString8(text, memoryAttributes);
  }
  if (!Level(1)) return;
  // Only the first keyword of a data type attribute is known to the adapter.
  for (uint32_t n = 0; n < kAttributeCount; ++n) {
    const char* keyword = PaType::DataTypeAttributeName(n);
    if (!keyword) continue;
    const std::string_view text(keyword);
    memoryAttributes.Push(kKobinAttributeKeyword);
    OgKobinPutU16(static_cast<uint32_t>(text.size() + 3), memoryAttributes);
    OgKobinPutU8(0, memoryAttributes);
    OgKobinPutU8(n, memoryAttributes);
    OgKobinPutString8(text, memoryAttributes);
  }
}
