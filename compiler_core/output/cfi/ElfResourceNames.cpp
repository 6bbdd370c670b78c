// Register lookup by name and size, and the column translation built over it.
#include "compiler_core/output/cfi/ElfResourceNames.h"

#include <algorithm>
#include <cctype>

bool ElfResourceNames::KeyLess::operator()(const Key& a, const Key& b) const {
  const auto upper = [](char c) { return static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c))); };
  const bool nameLess = std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                                     [&](char x, char y) { return upper(x) < upper(y); });
  if (nameLess) return true;
  const bool nameGreater = std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(),
                                                        [&](char x, char y) { return upper(x) < upper(y); });
  if (nameGreater) return false;
  return a.bitSize < b.bitSize;
}

void ElfResourceNames::AddResource(std::int32_t number, const std::string& name, std::uint32_t bitSize) {
  resources_.emplace(Key{name, bitSize}, number);
}

void ElfResourceNames::SetStackFrame(std::int32_t baseNumber, std::int32_t segmentType) {
  cfaBase_ = baseNumber;
  cfaSegmentType_ = segmentType;
}

ElfResourceNames::LookupResult ElfResourceNames::Lookup(const std::string& name) const {
  const auto first = resources_.lower_bound(Key{name, 0});
  if (first == resources_.end() || first->first.name != name) return {};
  return {true, first->first.bitSize, name == "?RET"};
}

bool ElfResourceNames::IsCfaBase(const std::string& name, std::int32_t& segmentType) const {
  const LookupResult found = Lookup(name);
  if (!found.found) return false;
  segmentType = cfaSegmentType_;
  return ColumnOf(name, found.bitSize) == cfaBase_;
}

std::int32_t ElfResourceNames::ColumnOf(const std::string& name, std::uint32_t bitSize) const {
  const auto found = resources_.find(Key{name, bitSize});
  return found == resources_.end() ? -1 : found->second;
}

ElfResourceIndexTranslator::ElfResourceIndexTranslator(const OgCfiNamesRef& names,
                                                       const ElfResourceNames* description) {
  auto impl = std::make_shared<Impl>();
  impl->columns.assign(names.ResourceCount(), -1);
  if (description) {
    for (std::uint32_t index = 0; index < impl->columns.size(); ++index) {
      const OgCfiResourceRef resource = names.Resource(index);
      impl->columns[index] = description->ColumnOf(resource.StoredName(), resource.BitSize());
    }
    impl->returnAddressColumn = description->ReturnAddress();
  }
  impl_ = std::move(impl);
}

std::int32_t ElfResourceIndexTranslator::ColumnByIndex(std::uint32_t index) const {
  return index < impl_->columns.size() ? impl_->columns[index] : -1;
}
