// The code of each debug block: from the statements recorded in each segment part, in code
// order, a block's stretch runs from the first statement inside it to the first one outside
// it again; the blocks still open at the end of the part run to the part's end.
#pragma once

#include "compiler_core/output/elf/writer/OgElfCodeRanges.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class DiBlock;

// A block of the code in the inlined instance it was met in (0: not inlined).
struct OgElfBlockKey {
  const DiBlock* block = nullptr;
  uint32_t instance = 0;
};

// By the block's creation, then the instance.
struct OgElfBlockKeyLess {
  bool operator()(const OgElfBlockKey& a, const OgElfBlockKey& b) const;
};

struct OgElfStatementRecord {
  OgElfBlockKey block;
  uint32_t offset = 0;
};

// The statements recorded in one segment part for one statement group.
struct OgElfStatementList {
  uint32_t segment = 0;
  uint32_t partSize = 0;
  std::vector<OgElfStatementRecord> records;
};

class OgElfBlockRanges {
public:
  // The block a block lies in; none above a function's own block.
  using Enclosing = std::function<std::optional<OgElfBlockKey>(const OgElfBlockKey&)>;
  using Map = std::map<OgElfBlockKey, std::vector<OgElfCodeRange>, OgElfBlockKeyLess>;

  explicit OgElfBlockRanges(Enclosing enclosing) : enclosing_(std::move(enclosing)) {}

  // An inner block's parent in the same instance.
  static std::optional<OgElfBlockKey> ParentInInstance(const OgElfBlockKey& key);

  // Lists are added in the order of their keys; each adds the stretches of its part.
  void Add(const OgElfStatementList& list);
  // Code that the statements of two or more functions lie in (code written once and entered
  // from each) is left out of every block of those functions: one address belongs to one
  // function at most. A function keeps its entry when all its code is shared.
  void ExcludeShared();
  // None for a block without code.
  const std::vector<OgElfCodeRange>* RangesOf(const OgElfBlockKey& key) const;
  const Map& All() const { return ranges_; }

private:
  OgElfBlockKey Outermost(OgElfBlockKey key) const;

  Enclosing enclosing_;
  Map ranges_;
};
