#include "compiler_core/optimizer/makers/GoLabelMapper.h"

GoLabelMapper::GoLabelMapper(GoMakerBase& maker, const GoLabelPairs& preset, uint8_t extraFlag)
    : maker_(maker), extraFlag_(extraFlag) {
  for (const auto& [from, to] : preset) copies_[from] = to;
}

GoRootCvm* GoLabelMapper::Map(GoRootCvm* root) {
  if (!root) return nullptr;
  if (auto copy = copies_.find(root); copy != copies_.end()) return copy->second;
  const GoLabelCvm* label = root->AsLabel();
  if (!label) return root;
  GoLabelCvm* copy = maker_.MakeLabel(label->LabelFlag() | extraFlag_);
  if (label->Pragma()) copy->SetPragma(label->Pragma()->Clone());
  copies_[root] = copy;
  return copy;
}

std::unique_ptr<GoPeelMaker> GoPeelMaker::New(GoFunction* function, const std::vector<uint32_t>& instanceTable,
                                              const GoLabelPairs& preset) {
  return std::unique_ptr<GoPeelMaker>(new GoPeelMaker(function, instanceTable, preset));
}

std::unique_ptr<GoVectorizingMaker> GoVectorizingMaker::New(GoFunction* function, DiInlineMapper* mapper,
                                                            const std::vector<uint32_t>& instanceTable,
                                                            const GoLabelPairs& preset,
                                                            const GoVariableMap* variables) {
  std::unique_ptr<GoVectorizingMaker> maker(new GoVectorizingMaker(function, instanceTable, preset, variables));
  maker->SetMapper(mapper);
  return maker;
}

GoExprCvm* GoBlockCopyMaker::Clone(const GoVarAddrCvm* node) {
  GoVar* variable = node->Variable();
  if (variable && !variables_.count(variable)) KeepVariable(variable);
  return GoUnrollMaker::Clone(node);
}
