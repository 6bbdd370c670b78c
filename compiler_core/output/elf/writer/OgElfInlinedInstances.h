// The inlined instances of a module's code: the optimizer numbers the copies of an inlined body
// per function, so the writer gives each (function, number) a number of the module, and keeps
// for each instance the block it was called from and the position of the call.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/output/elf/writer/OgElfBlockRanges.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

class DiFunctionBlock;

class OgElfInlinedInstances {
public:
  // A function's own code begins: the instance numbers met next are its.
  void BeginFunction(const DiFunctionBlock& function);
  // The module's number of the function's instance `local` met in `segment`; 0 stays 0.
  uint32_t Number(uint32_t segment, uint32_t local);
  // Instance `instance` (a module number) is called from `caller` at `position`. A call that
  // would make the instance enclose itself is ignored.
  void Call(uint32_t instance, const OgElfBlockKey& caller, const DiSourcePosition& position);

  // The block around `key`: the parent of an inner block, the caller of an inlined function's
  // own block (its function when the call was never seen); none above a function.
  std::optional<OgElfBlockKey> Enclosing(const OgElfBlockKey& key) const;
  // The entry that holds the inlined instance `key`: the nearest block around it that gets an
  // entry (`hasEntry`), or a function or inlined instance. A call inside a lexical block goes
  // into that block's entry, as sibling entries must not share code.
  std::optional<OgElfBlockKey> Holder(const OgElfBlockKey& key,
                                      const std::function<bool(const OgElfBlockKey&)>& hasEntry) const;
  // None when the call was never seen.
  DiSourcePosition CallPosition(uint32_t instance) const;

private:
  struct Instance {
    const DiFunctionBlock* function = nullptr;  // whose code holds the instance
    std::optional<OgElfBlockKey> caller;
    DiSourcePosition position;
  };

  const DiFunctionBlock* function_ = nullptr;
  // By (segment, function's block number, the optimizer's number).
  std::map<std::tuple<uint32_t, uint32_t, uint32_t>, uint32_t> numbers_;
  std::vector<Instance> instances_;  // module number - 1
};
