// How segment parts and the built-in assembler look up labels, segment parts and label
// distances of the module being written.
#pragma once

#include <cstdint>
#include <string>

class OgAsmLabelConcrete;
class PaSymbol;

class OgLabelFinder {
public:
  struct Found {
    bool isAbsolute = false;
    bool isExternal = false;
    // The absolute value, the defining part's id, or an external's index.
    uint32_t partOrValue = 0;
    uint32_t offset = 0;
    int32_t functionNumber = -1;
  };

  virtual ~OgLabelFinder() = default;
  // False when no label of that name is defined or external.
  virtual bool FindLabel(const std::string& name, Found& found) = 0;
  virtual OgAsmLabelConcrete* FindByName(const std::string& name) = 0;
  virtual OgAsmLabelConcrete* LabelForSymbol(const PaSymbol& symbol) = 0;
  // Whether a part of that name exists; stores its part number when asked.
  virtual bool FindSegmentPart(const std::string& name, int32_t* partNumber) = 0;
  // The segment is declared among the module's nested outputs.
  virtual void ReferenceSegment(const std::string& name) = 0;
  virtual std::string DirectiveName(size_t index) const = 0;
  // The distance from part A to part B when it is fixed at compile time, else 0.
  virtual int32_t LabelDistance(uint32_t partIdA, uint32_t partIdB) const = 0;
};
