// Numbering of the symbols and types named by vendor records, and the table that resolves them.
#include "compiler_core/output/elf/writer/OgElfExtraDebugInfoHelper.h"

namespace {

constexpr uint8_t kAddressEntry = 1, kDebugEntry = 2;

}  // namespace

template <typename T>
uint32_t OgElfExtraDebugInfoHelper::Numbering<T>::Of(const T* item) {
  auto [place, added] = index.emplace(item, static_cast<uint32_t>(inOrder.size() + 1));
  if (added) inOrder.push_back(item);
  return place->second;
}

uint32_t OgElfExtraDebugInfoHelper::SymbolIndex(const void* symbol) const {
  return symbol ? symbols_.Of(static_cast<const PaSymbol*>(symbol)) : 0;
}

uint32_t OgElfExtraDebugInfoHelper::TypeIndex(const PaType* type) const {
  if (!type) return 0;
  owner_->TypeEntry(*type);
  return types_.Of(type);
}

uint32_t OgElfExtraDebugInfoHelper::ExtraSize() const {
  return static_cast<uint32_t>(8 + 5 * symbols_.inOrder.size() + 4 * types_.inOrder.size());
}

void OgElfExtraDebugInfoHelper::WriteExtra(ElfObject::Section section) const {
  ElfSectionBytes& out = section.Data();
  out.PutU32(static_cast<uint32_t>(symbols_.inOrder.size()));
  for (const PaSymbol* symbol : symbols_.inOrder) {
    if (ElfDebugInfoWriter::EntryRef entry = owner_->FunctionEntryOf(*symbol)) {
      out.PutByte(kDebugEntry);
      owner_->WriteEntryReference(section, entry);
      continue;
    }
    out.PutByte(kAddressEntry);
    if (ElfObject::Symbol* at = owner_->LabelSymbol(*symbol)) section.AddRelocHere(owner_->AbsoluteRelocationType(), at, 0);
    out.PutU32(0);
  }
  out.PutU32(static_cast<uint32_t>(types_.inOrder.size()));
  for (const PaType* type : types_.inOrder) owner_->WriteEntryReference(section, owner_->TypeEntry(*type));
}
