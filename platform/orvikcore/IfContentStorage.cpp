// The in-memory content storage.
#include "platform/orvikcore/IfContentStorage.h"

// Keeps numbers and texts in one map under the same keys, so a later save replaces the whole
// entry, whichever kind it was. A key read as the other kind gives 0 or an empty text, not the
// fallback.
void IfContentStorage::Save(int storageClass, const std::string& key, int64_t value) {
  values_[key] = {storageClass, value, {}};
}

int64_t IfContentStorage::Restore(const std::string& key, int64_t fallback) const {
  auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second.value;
}

void IfContentStorage::SaveText(int storageClass, const std::string& key, const std::string& text) {
  values_[key] = {storageClass, 0, text};
}

std::string IfContentStorage::RestoreText(const std::string& key, const std::string& fallback) const {
  auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second.text;
}

// A key saved with class 0 gives the same answer as an absent one; Has tells them apart.
int IfContentStorage::StorageClassOf(const std::string& key) const {
  auto found = values_.find(key);
  return found == values_.end() ? 0 : found->second.storageClass;
}
