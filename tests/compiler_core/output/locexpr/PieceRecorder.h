// A piece sink for the location tests: each piece as one line of text.
#pragma once

#include <string>
#include <vector>

#include "compiler_core/output/locexpr/OgLocationContext.h"

class PieceRecorder : public OgLocationPieceSink {
 public:
  std::vector<std::string> seen;

  void ResourcePiece(OgCfiResourceRef r, std::uint32_t size, std::uint32_t offset) override {
    seen.push_back(r.Name() + " " + std::to_string(size) + " " + std::to_string(offset));
  }
  void MemoryPiece(std::uint64_t address, std::int32_t type, std::uint64_t size, std::uint64_t offset) override {
    seen.push_back(std::to_string(address) + " in " + std::to_string(type) + " " + std::to_string(size) + " " +
                   std::to_string(offset));
  }
};
