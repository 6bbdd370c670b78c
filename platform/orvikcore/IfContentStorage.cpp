// The in-memory content storage.
#include "platform/orvikcore/IfContentStorage.h"

void IfContentStorage::Save(int storageClass, const std::string& key, int64_t value) { values_[key] = {storageClass, value}; }

int64_t IfContentStorage::Restore(const std::string& key, int64_t fallback) const {
  auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second.value;
}

int IfContentStorage::StorageClassOf(const std::string& key) const {
  auto found = values_.find(key);
  return found == values_.end() ? 0 : found->second.storageClass;
}
