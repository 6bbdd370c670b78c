// The name handler of a module's debug information: every named entity the writers ask for
// gets a dense index 0, 1, 2, ... in the order of the first request, and one deferred call of
// the name visitor that describes it. A replay (Accept) makes exactly one call per index, in
// index order, so that every index a record refers to is described once. An entity that
// refers to another is made after it, so its index is the larger.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "compiler_core/output/dwarf/types/OgNameHandlerVisitor.h"

class OgNameHandler {
 public:
  // The parent of a top-level name.
  static constexpr std::uint32_t kNoParent = OgNameHandlerVisitor::kNone;

  // The index of the text within the parent, made when new.
  std::uint32_t NameIndex(const std::string& text, std::uint32_t parent);
  // The same for a writer's second pass: the name must be known already, else the run stops.
  std::uint32_t ExistingNameIndex(const std::string& text, std::uint32_t parent) const;

  std::uint32_t Count() const { return static_cast<std::uint32_t>(calls_.size()); }
  void Accept(OgNameHandlerVisitor& visitor) const;

 private:
  using Call = std::function<void(OgNameHandlerVisitor&)>;
  // Keys order by parent (unsigned) first, then by text.
  using NameKey = std::pair<std::uint32_t, std::string>;

  std::uint32_t NewEntry(Call call);

  std::map<NameKey, std::uint32_t> names_;
  std::vector<Call> calls_;
};
