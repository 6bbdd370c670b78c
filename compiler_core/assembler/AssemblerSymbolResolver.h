// How the compiler's output side answers the built-in assembler's questions about the names
// an inline-assembler statement uses: symbols (externs and labels) and segments.
#pragma once

#include <cstdint>
#include <string>

class AssemblerSymbolResolver {
public:
  struct Symbol {
    bool isExtern = false;
    // An extern's output symbol number, or a label's segment.
    int32_t number = 0;
    // A label's offset in its segment, or a constant's value.
    int32_t offset = 0;
    // The segment the output places the symbol in; -1 when none.
    int32_t segment = -1;
    // A constant: its value is the offset.
    bool isAbsolute = false;
  };

  virtual ~AssemblerSymbolResolver() = default;
  virtual bool Resolve(const std::string& name, Symbol& symbol) = 0;
  // The size pass tells which names a statement uses.
  virtual void NoteNameUse(const std::string& name) = 0;
  virtual bool FindSegment(const std::string& name, int32_t& number) = 0;
  virtual void NoteSegmentUse(const std::string& name) = 0;
};
