// Both views follow the register table's number order, so a names table's indices and the
// description's columns agree for the target's own registers.
#include "compiler_core/output/cfi/CfiTargetNames.h"

#include <map>

// Turns one register table into two views, a resource description and a root names table. Both
// walk Registers(), a map sorted by number, and both take the stack frame from the special
// registers.
ElfResourceNames DescribeCfiResources(const CfiRegisterTable& registers, std::int32_t returnAddress) {
  ElfResourceNames description(returnAddress);
  for (const auto& [number, reg] : registers.Registers())
    description.AddResource(static_cast<std::int32_t>(number), reg.name, reg.bits);
  const auto [stackPointer, segmentType] = registers.SpecialRegisters();
  description.SetStackFrame(static_cast<std::int32_t>(stackPointer), static_cast<std::int32_t>(segmentType));
  return description;
}

OgCfiNamesRef RootCfiNames(const CfiRegisterTable& registers) {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  std::map<std::uint32_t, OgCfiResourceRef> byNumber;
  for (const auto& [number, reg] : registers.Registers())
    byNumber[number] = names.AddResource(reg.name, static_cast<std::uint8_t>(reg.bits));
  // A second pass, because a part may have a higher number than its whole and needs its handle
  // first.
  for (const auto& [number, reg] : registers.Registers())
    for (std::uint32_t part : reg.parts) names.AddPart(byNumber[number], byNumber[part]);
  const auto [stackPointer, segmentType] = registers.SpecialRegisters();
  // at() throws if the stack pointer's number was never added as a register.
  names.AddStackFrame(byNumber.at(stackPointer), static_cast<std::int32_t>(segmentType));
  return names;
}
