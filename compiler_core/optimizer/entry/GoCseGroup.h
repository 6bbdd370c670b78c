// What the target's CSE controller sees of global common-subexpression elimination: a group
// of equal expressions kept in one temporary with its dependent loads and their mark words,
// and the table of groups that the global CSE owns and the controller decides over.
#pragma once

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>

class GoCvm;
class GoDependentCvm;
class GoDependentLoadCvm;
class GoVarAddrCvm;

// Dependent nodes order as they were made, never by address.
bool GoDependentNodeLess(const GoDependentCvm* a, const GoDependentCvm* b);
struct GoDependentNodeOrder {
  bool operator()(const GoDependentCvm* a, const GoDependentCvm* b) const { return GoDependentNodeLess(a, b); }
};
using GoDependentLoadSet = std::set<GoDependentLoadCvm*, GoDependentNodeOrder>;

// The verdicts the controller gives a group while it decides.
enum GoCseVerdict : int32_t {
  go_cse_unclassified = 0,
  go_cse_rejected = 1,
  go_cse_classifying = 3,
  go_cse_worth = 4,
  go_cse_required = 5,
};

// Mark-word bits of a dependent load: made, kept by global CSE's own rules, marked by the
// controller, and the size-class bit of loads that need two of their kind.
inline constexpr uint32_t go_cse_mark_made = 0x1;
inline constexpr uint32_t go_cse_mark_controller = 0x2;
inline constexpr uint32_t go_cse_mark_kept = 0x4;
inline constexpr uint32_t go_cse_mark_pair = 0x8;

class GoCseGroup {
public:
  GoCseGroup(uint32_t valueNumber, GoVarAddrCvm* temporary);
  ~GoCseGroup();
  GoCseGroup(const GoCseGroup&) = delete;
  GoCseGroup& operator=(const GoCseGroup&) = delete;

  uint32_t ValueNumber() const { return valueNumber_; }
  GoVarAddrCvm* Temporary() const { return temporary_; }
  GoDependentLoadSet& Loads() { return loads_; }
  const GoDependentLoadSet& Loads() const { return loads_; }
  // Value number of another group -> how often one holds the other.
  std::map<uint32_t, int32_t>& Parents() { return parents_; }
  std::map<uint32_t, int32_t>& Children() { return children_; }
  int32_t TotalWeight() const;

  int32_t depth = 0;
  int32_t verdict = go_cse_unclassified;

  // A zero mask rejects the load.
  static void SetMask(GoDependentLoadCvm* load, uint32_t mask);
  static void AddMask(GoDependentLoadCvm* load, uint32_t bits);
  static uint32_t GetMask(const GoDependentLoadCvm* load);
  static GoCvmAdapter AdapterFor(const GoCvm* node) { return GoCvmAdapter(node); }

private:
  uint32_t valueNumber_;
  GoVarAddrCvm* temporary_;
  GoDependentLoadSet loads_;
  std::map<uint32_t, int32_t> parents_;
  std::map<uint32_t, int32_t> children_;
};

// 5 for bit 0x40 of a mark word down to 2 for bit 0x08, else 1: how many loads a store
// with such loads must serve.
int32_t SizeClassFromFlags(uint32_t flags);

// The global CSE as its controller sees it.
class GoCseTable {
public:
  virtual ~GoCseTable() = default;
  // Ascending value number.
  virtual std::map<uint32_t, std::unique_ptr<GoCseGroup>>& Groups() = 0;
  // The group of a dependent load; null for any other node.
  virtual GoCseGroup* GroupOf(const GoCvm* node) = 0;
  // Puts back the expression of every load whose mark is 0, with the nesting counts.
  virtual void UndoRejected() = 0;
  // Whether an address is a shared base the controller must keep in a temporary.
  virtual bool AddressQualifies(GoCvmAdapter address) = 0;
  // Whether the target's offset ranges of indirect accesses are used.
  virtual bool AllowsOffsetRanges() = 0;
};
