// The source-level names of an assembler file for KOBIN objects that name symbols otherwise
// than by their linkage names: every label the declarations register is kept under its name
// handler index, and at the end of the declarations the handler's names are replayed into
// SYMBOL and BLOCK lines. Only the lines a registered label needs are written, with the
// entries they hang under; an entry without a label of its own gets a placeholder name.
#pragma once

#include "compiler_core/output/dwarf/types/OgNameHandlerVisitor.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class OgNameHandler;
struct OgSymbolDescription;

class OgAsmListingNames {
public:
  struct Directives {
    std::string symbol, block;
    // The column the directives of the SYMBOL and BLOCK lines begin in.
    size_t nameColumn = 20;
  };
  // What the replay found: the lines for the body, and whether some entry is a name only C++
  // has (a function named with its type) or a kind of entry only C++ has (templates).
  struct Result {
    std::string text;
    bool cplusplusNames = false;
    bool cplusplusKinds = false;
  };

  // `labelText` puts a label name in the form the assembler reads back.
  OgAsmListingNames(OgNameHandler& names, Directives directives,
                    std::function<std::string(const std::string&)> labelText)
      : names_(names), directives_(std::move(directives)), labelText_(std::move(labelText)) {}

  // Keeps the label under the index of what it stands for; false for a label that stands for
  // no front-end symbol.
  bool Register(const std::string& labelName, const OgSymbolDescription& symbol);
  Result Run();

private:
  class Visitor;

  OgNameHandler& names_;
  Directives directives_;
  std::function<std::string(const std::string&)> labelText_;
  // The distinct labels of each index, in registration order.
  std::map<std::uint32_t, std::vector<std::string>> labels_;
};
