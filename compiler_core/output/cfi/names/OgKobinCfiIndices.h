// Register and frame numbers of encoded location code, resolved against a names table: the
// numbers are the table's indices. An unknown number answers an empty handle.
#pragma once

#include <cstdint>
#include <utility>

#include "compiler_core/output/cfi/names/OgCfiNames.h"

class OgKobinCfiIndices {
 public:
  explicit OgKobinCfiIndices(OgCfiNamesRef names) : names_(std::move(names)) {}

  OgCfiResourceRef ResourceByIndex(std::uint32_t index) const {
    return index < names_.ResourceCount() ? names_.Resource(index) : OgCfiResourceRef();
  }
  OgCfiFrameRef FrameByIndex(std::uint32_t index) const {
    return index < names_.FrameCount() ? names_.Frame(index) : OgCfiFrameRef();
  }

 private:
  OgCfiNamesRef names_;
};
