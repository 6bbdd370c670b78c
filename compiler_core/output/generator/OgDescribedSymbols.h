// Which labels of front-end symbols a list file introduces with a comment line holding the
// symbol's declaration: those whose declaration the listed source does not show beside them
// (declared in an included file, nowhere, or made by the compiler), and every further symbol
// of the declaration last described.
#pragma once

#include <string>

class PaSymbol;

class OgDescribedSymbols {
public:
  // The declaration text when the symbol is to be described, else empty. Every symbol asked
  // about becomes the last one, described or not.
  std::string Describe(const PaSymbol* symbol);

private:
  const PaSymbol* last_ = nullptr;
};
