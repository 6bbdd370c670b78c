// Fresh labels for copied code: every label gets one copy, made the first time the label is
// met (with the label's flag and a copy of its loop pragma), or preset by the caller. The
// peeling and vectorizing makers copy through it; they differ only in how they are made.
#pragma once

#include "compiler_core/optimizer/makers/GoUnrollMaker.h"

#include <map>
#include <utility>
#include <vector>

using GoLabelPairs = std::vector<std::pair<GoRootCvm*, GoRootCvm*>>;

class GoLabelMapper {
public:
  GoLabelMapper(GoMakerBase& maker, const GoLabelPairs& preset, uint8_t extraFlag = 0);
  // Null stays null; a root that is no label is its own copy.
  GoRootCvm* Map(GoRootCvm* label);

private:
  GoMakerBase& maker_;
  uint8_t extraFlag_;
  // Looked up only, never walked.
  std::map<const GoRootCvm*, GoRootCvm*> copies_;
};

class GoPeelMaker final : public GoUnrollMaker {
public:
  static std::unique_ptr<GoPeelMaker> New(GoFunction* function, const std::vector<uint32_t>& instanceTable,
                                          const GoLabelPairs& preset);
  GoRootCvm* RemapLabel(GoRootCvm* root) override { return labels_.Map(root); }

private:
  GoPeelMaker(GoFunction* function, const std::vector<uint32_t>& instanceTable, const GoLabelPairs& preset)
      : GoUnrollMaker(function, nullptr, instanceTable, nullptr, false), labels_(*this, preset) {}

  GoLabelMapper labels_;
};

class GoVectorizingMaker final : public GoUnrollMaker {
public:
  // Copies steps through `mapper` (which may be null) and variables through `variables` first.
  static std::unique_ptr<GoVectorizingMaker> New(GoFunction* function, DiInlineMapper* mapper,
                                                 const std::vector<uint32_t>& instanceTable,
                                                 const GoLabelPairs& preset, const GoVariableMap* variables);
  GoRootCvm* RemapLabel(GoRootCvm* root) override { return labels_.Map(root); }

private:
  GoVectorizingMaker(GoFunction* function, const std::vector<uint32_t>& instanceTable, const GoLabelPairs& preset,
                     const GoVariableMap* variables)
      : GoUnrollMaker(function, nullptr, instanceTable, variables, false), labels_(*this, preset) {}

  GoLabelMapper labels_;
};

// Copies keep the variables they name, temporaries too, unless the map replaces them; the
// preset labels keep their targets, every other label gets a fresh one.
class GoBlockCopyMaker final : public GoUnrollMaker {
public:
  GoBlockCopyMaker(GoFunction* function, const std::vector<uint32_t>& instanceTable, const GoLabelPairs& preset,
                   const GoVariableMap* variables)
      : GoUnrollMaker(function, nullptr, instanceTable, variables, false), variables_(*variables),
        labels_(*this, preset) {}

  GoRootCvm* RemapLabel(GoRootCvm* root) override { return labels_.Map(root); }
  GoExprCvm* Clone(const GoVarAddrCvm* node) override;
  using GoUnrollMaker::Clone;

private:
  const GoVariableMap& variables_;
  GoLabelMapper labels_;
};
