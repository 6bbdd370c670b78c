// Taking objects into the program: COMDAT groups (the first of a signature is kept, later ones
// dropped with their sections) and global symbol resolution (a non-weak definition wins over
// weak ones, the first weak one when all are weak; two non-weak ones are an error).
#include "tools/stm8link/Program.h"

#include "tools/stm8link/LinkError.h"

namespace stm8link {

std::string DefinitionPlace(const ObjectFile& object, const Symbol& symbol) {
  if (symbol.section == kAbsoluteSection) return object.name + "(absolute)";
  return Place(object, symbol.section, 0, false);
}

GlobalSymbol* Program::Find(const std::string& name) {
  auto it = globalIndex_.find(name);
  return it == globalIndex_.end() ? nullptr : &globals_[it->second];
}

const GlobalSymbol* Program::Find(const std::string& name) const {
  auto it = globalIndex_.find(name);
  return it == globalIndex_.end() ? nullptr : &globals_[it->second];
}

// Finds or creates the global. The index holds positions and not pointers, because globals_ may
// move its elements as it grows. For the same reason a reference returned here, or a pointer from
// Find, must not be kept across a call that can add a name.
GlobalSymbol& Program::Entry(const std::string& name) {
  auto [it, added] = globalIndex_.emplace(name, globals_.size());
  if (added) globals_.emplace_back().name = name;
  return globals_[it->second];
}

void Program::Add(ObjectFile file, Diagnostics& diagnostics) {
  const size_t index = objects_.size();
  LinkedObject& object = objects_.emplace_back();
  object.file = std::move(file);
  object.dropped.assign(object.file.sections.size(), false);
  for (const Group& group : object.file.groups) {
    // The emplace succeeds only for the first group of a signature. A later one, even in the same
    // object, loses its group section and all its members.
    if (keptGroups_.emplace(group.signature, index).second) continue;
    object.dropped[group.section] = true;
    for (uint32_t member : group.members) object.dropped[member] = true;
  }
  const ObjectFile& f = objects_[index].file;
  for (uint32_t i = 1; i < f.symbols.size(); ++i) {
    const Symbol& symbol = f.symbols[i];
    if (symbol.binding == kStbLocal) continue;
    if (symbol.section == kCommonSection) {
      diagnostics.Error(f.name + ": symbol '" + symbol.name + "': common symbols are not supported");
      continue;
    }
    // A global defined in a dropped section is treated as a use of the name. Passing it to Define
    // would report every repeated COMDAT function as a duplicate definition.
    const bool inDroppedCopy = symbol.InSection() && objects_[index].dropped[symbol.section];
    if (symbol.Defined() && !inDroppedCopy) {
      Define(index, i, diagnostics);
      continue;
    }
    GlobalSymbol& global = Entry(symbol.name);
    global.referenced = true;
    // A dropped copy's definitions are the kept copy's; they are uses that pull nothing.
    if (symbol.binding != kStbWeak && !inDroppedCopy) global.strongReference = true;
  }
}

// Add calls this only for definitions in sections that are kept. A strong definition replaces a
// weak one and clears weakDefinition, so the next strong one is a duplicate. After that error the
// first definition stays in place and the link can go on to find more faults.
void Program::Define(size_t object, uint32_t index, Diagnostics& diagnostics) {
  const Symbol& symbol = objects_[object].file.symbols[index];
  GlobalSymbol& global = Entry(symbol.name);
  const bool weak = symbol.binding == kStbWeak;
  if (!global.definition) {
    global.definition = {object, index};
    global.weakDefinition = weak;
    return;
  }
  if (weak) return;
  if (global.weakDefinition) {
    global.definition = {object, index};
    global.weakDefinition = false;
    return;
  }
  const auto [firstObject, firstIndex] = *global.definition;
  const ObjectFile& first = objects_[firstObject].file;
  diagnostics.Error("duplicate definition of '" + symbol.name + "': " + DefinitionPlace(first, first.symbols[firstIndex]) +
                    " and " + DefinitionPlace(objects_[object].file, symbol));
}

bool Program::Needs(const ObjectFile& member) const {
  for (uint32_t i = 1; i < member.symbols.size(); ++i) {
    const Symbol& symbol = member.symbols[i];
    if (symbol.binding == kStbLocal || !symbol.Defined()) continue;
    const GlobalSymbol* global = Find(symbol.name);
    // Weak uses do not pull a member in, and neither does a name that has only a weak definition
    // so far, since it is already defined. Each member taken can add new strong uses, so the
    // answer for another member may change after an Add.
    if (global && !global->definition && global->strongReference) return true;
  }
  return false;
}

}  // namespace stm8link
