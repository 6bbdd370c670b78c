// What the static-data phase offers one function to turn into automatic variables of its own,
// and what the functions' conversions hand back: each static they converted with the function
// that made it its own, so that the stores other functions make into it can be redirected.
#pragma once

#include <unordered_map>
#include <vector>

class GoFunction;
class PaSymbol;

struct GoStaticUseLists {
  // Stored by some function and loaded by none.
  std::vector<PaSymbol*> writtenOnly;
  // Loaded by some function and stored by none.
  std::vector<PaSymbol*> readOnly;
  // Loaded by this function alone, which also stores it.
  std::vector<PaSymbol*> ownRead;
};

struct GoStaticSharedSet {
  // Looked up only: the data objects are walked in their own order.
  std::unordered_map<const PaSymbol*, GoFunction*> converted;
};
