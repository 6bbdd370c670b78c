// The allocator's tests: register descriptions built in the test (or the test target T8's),
// a target interface over them with chosen reserved registers and policy answers, and a
// fixture that starts a function and an iteration and hands the memory back afterwards.
#pragma once

#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgTable.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "compiler_core/codegen/regal/CgRegisterFile.h"
#include "tests/compiler_core/codegen/CodegenConsoleFixture.h"
#include "tests/compiler_core/codegen/t8/T8SelectionTable.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A register file described by units: a register occupies its units and those of its halves.
class BuiltDescription {
 public:
  struct Register {
    std::vector<int32_t> units;
    int32_t low = -1;
    int32_t high = -1;
  };

  BuiltDescription(std::vector<Register> registers, std::vector<std::vector<int32_t>> classes)
      : registers_(std::move(registers)), classes_(std::move(classes)) {
    words_ = 1;
    for (const Register& r : registers_)
      for (int32_t u : r.units) words_ = std::max(words_, uint32_t(u / 32 + 1));
    masks_.assign(registers_.size() * words_, 0);
    for (size_t r = 0; r < registers_.size(); ++r) Collect(r, &masks_[r * words_]);
    for (size_t r = 0; r < registers_.size(); ++r) entries_.push_back({nullptr, nullptr, &masks_[r * words_], 0});
    for (size_t r = 0; r < registers_.size(); ++r) {
      if (registers_[r].low >= 0) entries_[r].low = &entries_[size_t(registers_[r].low)];
      if (registers_[r].high >= 0) entries_[r].high = &entries_[size_t(registers_[r].high)];
    }
    const size_t n = classes_.size();
    for (const auto& c : classes_) {
      std::vector<const CgRegisterEntry*> list;
      for (int32_t r : c) list.push_back(&entries_[size_t(r)]);
      lists_.push_back(list);
      counts_.push_back(int16_t(c.size()));
      spill_.push_back(int16_t(&c - classes_.data()));
      weights_.push_back(1);
    }
    for (auto& l : lists_) listPointers_.push_back(l.data());
    blocking_.assign(n * n, 0);
    meet_.assign(n * n, -1);
    for (size_t x = 0; x < n; ++x) {
      for (size_t y = 0; y < n; ++y) {
        // One value of class x: the most registers of class y it can overlap (row y, column x,
        // as the generated descriptions hold it).
        int16_t most = 0;
        for (int32_t value : classes_[x]) {
          int16_t count = 0;
          for (int32_t reg : classes_[y]) count += Overlap(value, reg) ? 1 : 0;
          most = std::max(most, count);
        }
        blocking_[y * n + x] = most;
        std::set<int32_t> common;
        for (int32_t r : classes_[x])
          if (std::count(classes_[y].begin(), classes_[y].end(), r)) common.insert(r);
        for (size_t c = 0; c < n && !common.empty(); ++c)
          if (std::set<int32_t>(classes_[c].begin(), classes_[c].end()) == common) {
            meet_[x * n + y] = int16_t(c);
            break;
          }
      }
    }
    descriptor_.registers = entries_.data();
    descriptor_.registerCount = int32_t(entries_.size());
    descriptor_.classCount = int32_t(n);
    descriptor_.classLists = listPointers_.data();
    descriptor_.classCounts = counts_.data();
    descriptor_.blocking = blocking_.data();
    descriptor_.meet = meet_.data();
    descriptor_.spillClasses = spill_.data();
    descriptor_.spillWeights = weights_.data();
    descriptor_.maskWords = words_;
  }

  const CgTableDescriptor& Descriptor() const { return descriptor_; }
  bool Overlap(int32_t a, int32_t b) const {
    for (uint32_t i = 0; i < words_; ++i)
      if (masks_[size_t(a) * words_ + i] & masks_[size_t(b) * words_ + i]) return true;
    return false;
  }

  // `count` registers of one unit each, all in class 0.
  static BuiltDescription Flat(int32_t count) {
    std::vector<Register> registers;
    std::vector<int32_t> all;
    for (int32_t i = 0; i < count; ++i) {
      registers.push_back({{i}});
      all.push_back(i);
    }
    return BuiltDescription(registers, {all});
  }

 private:
  void Collect(size_t r, uint32_t* mask) const {
    std::vector<size_t> pending{r};
    while (!pending.empty()) {
      const Register& reg = registers_[pending.back()];
      pending.pop_back();
      for (int32_t u : reg.units) mask[u / 32] |= 1u << (u % 32);
      if (reg.low >= 0) pending.push_back(size_t(reg.low));
      if (reg.high >= 0) pending.push_back(size_t(reg.high));
    }
  }

  std::vector<Register> registers_;
  std::vector<std::vector<int32_t>> classes_;
  uint32_t words_;
  std::vector<uint32_t> masks_;
  std::vector<CgRegisterEntry> entries_;
  std::vector<std::vector<const CgRegisterEntry*>> lists_;
  std::vector<const CgRegisterEntry* const*> listPointers_;
  std::vector<int16_t> counts_, spill_, weights_, blocking_, meet_;
  CgTableDescriptor descriptor_{};
};

// A selection table that only carries a register description.
class DescriptionTable final : public CgTable {
 public:
  explicit DescriptionTable(const CgTableDescriptor& d) : CgTable(&d) {}
  int32_t Transition2(int32_t, int32_t, int32_t) const override { return -1; }
  int32_t Transition1(int32_t, int32_t) const override { return -1; }
  int32_t Transition0(int32_t) const override { return -1; }
  int32_t Rule(int32_t, int32_t, int32_t&, int32_t&) const override { return -1; }
  int32_t InnerRule(int32_t) const override { return -1; }
  int32_t RuleAction(int32_t) const override { return -1; }
};

class RegalTarget final : public CgInterface {
 public:
  explicit RegalTarget(const CgTable* table) : CgInterface(table, OgCfiNamesRef()) {}
  int32_t Terminal(BeCvm&, const DiSourceRange&) override { return -1; }
  void EmitStatementSync(EbkSyncInfo&) override {}
  void RegisterTuple(std::vector<int32_t>&, int32_t) override {}
  void ReservedRegisters(std::vector<int32_t>& registers) override { registers = reserved; }
  bool AllowEmptyRegisterClasses() override { return allowEmpty; }
  bool ShareValuesOfAllNodes() override { return shareAll; }

  std::vector<int32_t> reserved;
  bool allowEmpty = false;
  bool shareAll = false;
};

class RegalFixture : public CodegenConsoleFixture {
 protected:
  ~RegalFixture() override {
    release_regal_memory_C01();
    shutdown_regal_C01();
  }

  // A function and its first iteration over the table's register description.
  void Start(const CgTable* table, int32_t estimate = 32) {
    target = std::make_unique<RegalTarget>(table);
    Restart(estimate);
  }
  void Restart(int32_t estimate = 32) {
    setup_regal_C01(target.get(), nullptr, 2, 0);
    release_regal_memory_C01();
    init_regal_C01(estimate, *target, function);
  }
  void StartT8(int32_t estimate = 32) { Start(&T8SelectionTable(), estimate); }
  // "[place]: text" of the internal error the action stopped with; empty when it went on.
  std::string Stop(const std::function<void()>& action) {
    std::string text = Stopped(action);
    const std::string prefix = "Internal error: ", suffix = " Fatal error detected, aborting.";
    if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
    if (text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
      text.erase(text.size() - suffix.size());
    return text;
  }

  std::unique_ptr<RegalTarget> target;
  CgFunctionInfo function{CgFunctionInfo::Fields{}};
};

// The vertices the colouring left without register, as it told them.
struct RecordedFailures final : CgRegalFailureRecord {
  void NoRegister(C01::reg_node* v) override { told.push_back(v); }
  std::vector<C01::reg_node*> told;
};

// T8's register numbers and classes.
namespace t8 {
inline constexpr int32_t A = 0, XL = 1, XH = 2, X = 5, Y = 6, B0 = 7, B1 = 8, W0 = 15;
inline constexpr int32_t kBytes = 0, kWords = 1, kA = 2, kX = 3, kY = 4, kXL = 5, kB0 = 6, kW0 = 7;
}  // namespace t8
