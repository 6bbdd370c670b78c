// The steps of a link: read the inputs, pull the archive members the program needs, check
// the runtime models, place, relocate and write.
#include "tools/stm8link/Linker.h"

#include "tools/sim/IntelHex.h"
#include "tools/stm8link/ArchiveReader.h"
#include "tools/stm8link/ExecutableWriter.h"
#include "tools/stm8link/Layout.h"
#include "tools/stm8link/LinkError.h"
#include "tools/stm8link/MapFile.h"
#include "tools/stm8link/Program.h"
#include "tools/stm8link/Relocate.h"

#include <map>
#include <sstream>

namespace stm8link {
namespace {

// A member is pulled while it defines a global that is still undefined and not only weakly
// used; the archives are gone through again until nothing changes, so their order does not
// matter.
void PullMembers(Program& program, std::vector<std::vector<ObjectFile>>& archives, Diagnostics& diagnostics) {
  std::vector<std::vector<bool>> pulled;
  for (const auto& members : archives) pulled.emplace_back(members.size(), false);
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t a = 0; a < archives.size(); ++a) {
      for (size_t m = 0; m < archives[a].size(); ++m) {
        if (pulled[a][m] || !program.Needs(archives[a][m])) continue;
        pulled[a][m] = true;
        changed = true;
        program.Add(std::move(archives[a][m]), diagnostics);
      }
    }
  }
}

// Every key's values must agree; "*" agrees with any value.
void CheckRuntimeModel(const Program& program) {
  struct Setting {
    std::string value;
    const ObjectFile* object;
  };
  std::map<std::string, Setting> settings;
  Diagnostics diagnostics;
  for (const LinkedObject& object : program.Objects()) {
    for (const auto& [key, value] : object.file.runtimeModel) {
      if (value == "*") continue;
      auto [it, added] = settings.emplace(key, Setting{value, &object.file});
      if (added || it->second.value == value) continue;
      diagnostics.Error("runtime model attribute '" + key + "' differs: '" + it->second.value + "' in " +
                        it->second.object->name + ", '" + value + "' in " + object.file.name);
    }
  }
  diagnostics.Check();
}

}  // namespace

LinkOutputs Link(const std::vector<InputFile>& inputs, const MemoryMap& map, const std::string& outputName) {
  Diagnostics diagnostics;
  Program program;
  std::vector<std::vector<ObjectFile>> archives;
  for (const InputFile& input : inputs) {
    if (IsArchive(*input.bytes))
      archives.push_back(ReadArchive(input.name, input.bytes));
    else
      program.Add(ReadObject(input.name, input.bytes, *input.bytes), diagnostics);
  }
  PullMembers(program, archives, diagnostics);
  diagnostics.Check();
  CheckRuntimeModel(program);
  Layout layout = PlaceProgram(program, map);
  RelocateProgram(program, layout);
  const std::vector<Segment> segments = LoadSegments(layout);
  LinkOutputs outputs;
  outputs.elf = WriteExecutable(program, layout, segments);
  outputs.image = LoadImage(segments);
  std::ostringstream hex;
  WriteIntelHex(hex, outputs.image);
  outputs.hex = hex.str();
  outputs.symbols = FinalSymbols(program);
  outputs.map = WriteMapFile(program, layout, map, outputName);
  return outputs;
}

}  // namespace stm8link
