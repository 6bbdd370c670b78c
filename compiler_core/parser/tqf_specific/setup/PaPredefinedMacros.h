// The predefined macros that describe the target to the system's headers: sizes, limits and
// types of the integer and floating kinds, the standard integer type names, layout and version
// facts, the memories with their pointer, index and heap properties, and the memory lists as
// function-like macros. Computed from the recorded description alone, in definition order;
// the completion phase enters them into the front end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PaTargetDescription;

struct PaMacroDefinition {
  std::string name;
  std::string value;
  // A function-like macro has parameters (possibly none) and is marked so.
  bool functionLike = false;
  std::vector<std::string> parameters;
};

// What the front end and the parser add to the description.
struct PaMacroContext {
  bool assemblerMode = false;
  // The parser allows located declarations with initializers.
  bool locatedWithInit = false;
  // The top heap memories the front-end hook answers, in description order.
  std::vector<uint16_t> topHeapMemories;
};

std::vector<PaMacroDefinition> PaTargetMacros(const PaTargetDescription& description, const PaMacroContext& context);

// The default heap memory: the one heap memory whose heap lies in itself when there is exactly
// one such, else the memory holding the default data memory's heap; none without either.
std::optional<uint16_t> PaDefaultHeapMemory(const PaTargetDescription& description);

// The name of a type inside macro names: "short int" is SHORT, "long long int" LONG_LONG,
// any other name upper-cased with blanks as underscores.
std::string PaMacroTypeName(const std::string& typeName);
