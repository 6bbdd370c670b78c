// The IDE framework's content storage: what a window keeps of its state between sessions, as
// keyed numbers and texts. Each value is saved with a storage class number that the framework uses to
// decide how widely it is kept; the stand-in keeps all in memory and remembers the class.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class IfContentStorage {
public:
  void Save(int storageClass, const std::string& key, int64_t value);
  // The stored value, or `fallback` when the key was never saved.
  int64_t Restore(const std::string& key, int64_t fallback) const;
  void SaveText(int storageClass, const std::string& key, const std::string& text);
  std::string RestoreText(const std::string& key, const std::string& fallback) const;
  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  // The class the key was saved with; 0 when it was not.
  int StorageClassOf(const std::string& key) const;

private:
  struct Entry {
    int storageClass;
    int64_t value;
    std::string text;
  };
  std::map<std::string, Entry> values_;
};
