// The macros drivers offer to the kernel's macro system, in order of
// registration, and how the kernel calls one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::kernel {

struct RegisteredMacro {
  int32_t pluginId;
  std::string name;
  std::string parameters;
  int32_t argumentCount;
  const void* row;
};

class MacroTable {
public:
  std::vector<RegisteredMacro> macros;
  // The kernel values that results were copied into, by result slot.
  std::vector<int32_t> resultSlots;

  const RegisteredMacro* Find(const std::string& name) const;
  void Clear() {
    macros.clear();
    resultSlots.clear();
  }
};

}  // namespace platform::kernel
