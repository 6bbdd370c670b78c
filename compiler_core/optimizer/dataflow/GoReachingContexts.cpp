// The simple and the detailed context of the reaching-definition scan. Both answer the last
// full definition and the latest clobber alike for the same history, and both keep what each
// change replaced, so that the scan goes back to a block's end for its next dominator child
// instead of copying the state of every variable for each.
#include "compiler_core/optimizer/dataflow/GoReachingContexts.h"

#include "compiler_core/optimizer/ir/GoCvm.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <optional>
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
    undo_.push_back({number, lastFull_[number], lastClobber_[number]});
    lastFull_[number] = node;
    lastClobber_[number] = nullptr;
  }
  void Clobber(const SmallBitSet& set, const GoCvm* node) override {
    const GoRootCvm* root = RootOf(node);
    for (uint32_t number : set)
      if (number < lastClobber_.size()) {
        undo_.push_back({number, lastFull_[number], lastClobber_[number]});
        lastClobber_[number] = root;
      }
  }
  size_t Mark() const override { return undo_.size(); }
  void UndoTo(size_t mark) override {
    for (; undo_.size() > mark; undo_.pop_back()) {
      lastFull_[undo_.back().number] = undo_.back().full;
      lastClobber_[undo_.back().number] = undo_.back().clobber;
    }
  }

private:
  struct Undo {
    uint32_t number;
    const GoCvm* full;
    const GoRootCvm* clobber;
  };

  std::vector<const GoCvm*> lastFull_;
  std::vector<const GoRootCvm*> lastClobber_;
  std::vector<Undo> undo_;
};

class DetailedContext final : public GoReachingDef::Context {
public:
  explicit DetailedContext(uint32_t count) : lists_(count, std::deque<const GoCvm*>{nullptr}) {}
  const std::deque<const GoCvm*>& DefinitionList(uint32_t number) const override { return lists_[number]; }
  const GoRootCvm* LastFullDefinition(uint32_t number) const override { return RootOf(lists_[number].front()); }
  const GoRootCvm* LatestClobber(uint32_t number) const override {
    return lists_[number].size() < 2 ? nullptr : RootOf(lists_[number].back());
  }
  void Define(uint32_t number, const GoCvm* node) override {
    undo_.push_back({number, std::move(lists_[number])});
    lists_[number] = {node};
  }
  void Clobber(const SmallBitSet& set, const GoCvm* node) override {
    for (uint32_t number : set)
      if (number < lists_.size()) {
        lists_[number].push_back(node);
        undo_.push_back({number, std::nullopt});
      }
  }
  size_t Mark() const override { return undo_.size(); }
  void UndoTo(size_t mark) override {
    for (; undo_.size() > mark; undo_.pop_back()) {
      Undo& last = undo_.back();
      if (last.replaced) lists_[last.number] = std::move(*last.replaced);
      else lists_[last.number].pop_back();
    }
  }

private:
  // A definition keeps the list it replaced; a clobber only added one entry.
  struct Undo {
    uint32_t number;
    std::optional<std::deque<const GoCvm*>> replaced;
  };

  std::vector<std::deque<const GoCvm*>> lists_;
  std::vector<Undo> undo_;
};

}  // namespace

std::unique_ptr<GoReachingDef::Context> GoNewReachingContext(uint32_t variableCount, bool detailed) {
  if (detailed) return std::make_unique<DetailedContext>(variableCount);
  return std::make_unique<SimpleContext>(variableCount);
}
