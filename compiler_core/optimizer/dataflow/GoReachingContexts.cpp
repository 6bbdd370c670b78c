// The simple and the detailed context of the reaching-definition scan. Both answer the last
// full definition and the latest clobber alike for the same history.
#include "compiler_core/optimizer/dataflow/GoReachingContexts.h"

#include "compiler_core/optimizer/ir/GoCvm.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <vector>

namespace {

const GoRootCvm* RootOf(const GoCvm* node) { return node ? node->RootOfOrNull() : nullptr; }

class SimpleContext final : public GoReachingDef::Context {
public:
  explicit SimpleContext(uint32_t count) : lastFull_(count, nullptr), lastClobber_(count, nullptr) {}
  const std::deque<const GoCvm*>& DefinitionList(uint32_t) const override {
    FatalGeneralError("GoReachingDef SimpleContext should not be called");
  }
  const GoRootCvm* LastFullDefinition(uint32_t number) const override { return RootOf(lastFull_[number]); }
  const GoRootCvm* LatestClobber(uint32_t number) const override { return lastClobber_[number]; }
  void Define(uint32_t number, const GoCvm* node) override {
    lastFull_[number] = node;
    lastClobber_[number] = nullptr;
  }
  void Clobber(const SmallBitSet& set, const GoCvm* node) override {
    const GoRootCvm* root = RootOf(node);
    for (uint32_t number : set)
      if (number < lastClobber_.size()) lastClobber_[number] = root;
  }
  std::unique_ptr<Context> Clone() const override { return std::make_unique<SimpleContext>(*this); }

private:
  std::vector<const GoCvm*> lastFull_;
  std::vector<const GoRootCvm*> lastClobber_;
};

class DetailedContext final : public GoReachingDef::Context {
public:
  explicit DetailedContext(uint32_t count) : lists_(count, std::deque<const GoCvm*>{nullptr}) {}
  const std::deque<const GoCvm*>& DefinitionList(uint32_t number) const override { return lists_[number]; }
  const GoRootCvm* LastFullDefinition(uint32_t number) const override { return RootOf(lists_[number].front()); }
  const GoRootCvm* LatestClobber(uint32_t number) const override {
    return lists_[number].size() < 2 ? nullptr : RootOf(lists_[number].back());
  }
  void Define(uint32_t number, const GoCvm* node) override { lists_[number] = {node}; }
  void Clobber(const SmallBitSet& set, const GoCvm* node) override {
    for (uint32_t number : set)
      if (number < lists_.size()) lists_[number].push_back(node);
  }
  std::unique_ptr<Context> Clone() const override { return std::make_unique<DetailedContext>(*this); }

private:
  std::vector<std::deque<const GoCvm*>> lists_;
};

}  // namespace

std::unique_ptr<GoReachingDef::Context> GoNewReachingContext(uint32_t variableCount, bool detailed) {
  if (detailed) return std::make_unique<DetailedContext>(variableCount);
  return std::make_unique<SimpleContext>(variableCount);
}
