// Objects registered under a name by registrations made at load and looked up
// by that name later. An object that goes leaves only its own entry, so a
// lookup never finds an object that no longer exists.
#pragma once

#include <map>
#include <string>

template <class T>
class GeNameRegistry {
public:
  // A later object of the same name replaces the earlier.
  void Assign(const std::string& name, T* object) { entries_[name] = object; }
  // The first object of a name stays.
  void InsertFirst(const std::string& name, T* object) { entries_.emplace(name, object); }
  void Leave(const std::string& name, const T* object) {
    auto found = entries_.find(name);
    if (found != entries_.end() && found->second == object) entries_.erase(found);
  }
  T* Find(const std::string& name) const {
    auto found = entries_.find(name);
    return found != entries_.end() ? found->second : nullptr;
  }

private:
  std::map<std::string, T*> entries_;
};
