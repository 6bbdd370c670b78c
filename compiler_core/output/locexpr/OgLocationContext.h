// What evaluating a location needs of a target state, and where the pieces of a value are
// reported. Errors of encoded location code are runtime errors carrying a fixed text.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "compiler_core/output/cfi/names/OgCfiNames.h"

class OgLocationEvalContext {
 public:
  virtual ~OgLocationEvalContext() = default;
  virtual std::uint64_t RegisterValue(OgCfiResourceRef resource) = 0;
  virtual std::uint64_t FrameAddress(OgCfiFrameRef frame) = 0;
  virtual std::uint64_t Load(std::uint64_t address, std::uint8_t size, std::int32_t segmentType) = 0;
};

class OgLocationPieceSink {
 public:
  virtual ~OgLocationPieceSink() = default;
  virtual void ResourcePiece(OgCfiResourceRef resource, std::uint32_t bitSize, std::uint32_t bitOffset) = 0;
  virtual void MemoryPiece(std::uint64_t address, std::int32_t segmentType, std::uint64_t bitSize,
                           std::uint64_t bitOffset) = 0;
};

class OgLocationRuntimeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
