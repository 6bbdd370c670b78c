// The program being linked: the objects taken in (the command line's, then archive members
// in the order they were pulled), the COMDAT groups kept, and the global symbols. Each
// object's sections later receive their place in the output.
#pragma once

#include "tools/stm8link/ObjectFile.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace stm8link {

class Diagnostics;

constexpr int32_t kNoOutput = -1;

struct LinkedObject {
  ObjectFile file;
  std::vector<bool> dropped;  // per section: a later copy of a COMDAT group already kept
  // Per section, set by the layout: the output section holding it and its address there (for
  // a debug section, its offset in the merged section).
  std::vector<int32_t> output;
  std::vector<uint32_t> address;
};

struct GlobalSymbol {
  std::string name;
  // The definition that won: the object and its symbol index.
  std::optional<std::pair<size_t, uint32_t>> definition;
  bool weakDefinition = false;
  bool referenced = false;        // some object uses it undefined
  bool strongReference = false;   // and one of those uses is not weak
  bool linkerDefined = false;     // a range symbol the layout gave a value
  uint32_t value = 0;             // final, once the layout is done
  int32_t outputSection = kNoOutput;
  bool absolute = false;

  bool Defined() const { return definition.has_value() || linkerDefined; }
};

class Program {
public:
  // Takes the object in: drops its later COMDAT copies and enters its globals. Duplicate
  // definitions and common symbols are reported to `diagnostics`.
  void Add(ObjectFile object, Diagnostics& diagnostics);
  // Whether the archive member defines a global that is still undefined and used not weakly.
  bool Needs(const ObjectFile& member) const;

  std::vector<LinkedObject>& Objects() { return objects_; }
  const std::vector<LinkedObject>& Objects() const { return objects_; }
  // In the order they were first seen.
  std::vector<GlobalSymbol>& Globals() { return globals_; }
  const std::vector<GlobalSymbol>& Globals() const { return globals_; }
  GlobalSymbol* Find(const std::string& name);
  const GlobalSymbol* Find(const std::string& name) const;

private:
  GlobalSymbol& Entry(const std::string& name);
  void Define(size_t object, uint32_t index, Diagnostics& diagnostics);

  std::vector<LinkedObject> objects_;
  std::vector<GlobalSymbol> globals_;
  std::unordered_map<std::string, size_t> globalIndex_;
  std::unordered_map<std::string, size_t> keptGroups_;  // signature to the object that kept it
};

// "a.o(.text)" or "a.o(absolute)": where a symbol is defined.
std::string DefinitionPlace(const ObjectFile& object, const Symbol& symbol);

}  // namespace stm8link
