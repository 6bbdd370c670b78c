// The built-in assembler's view of the module's labels while it measures or assembles a line
// of a segment part: names resolve to the label finder's externals (by extern index), labels
// (by segment part id and offset) and absolute values, and the names a line uses are marked
// used so that the module declares them.
#pragma once

#include "compiler_core/assembler/AssemblerSymbolResolver.h"

class OgLabelFinder;

class OgLabelResolver final : public AssemblerSymbolResolver {
public:
  explicit OgLabelResolver(OgLabelFinder& finder) : finder_(finder) {}

  bool Resolve(const std::string& name, Symbol& symbol) override;
  void NoteNameUse(const std::string& name) override;
  bool FindSegment(const std::string& name, int32_t& number) override;
  void NoteSegmentUse(const std::string& name) override;

private:
  OgLabelFinder& finder_;
};
