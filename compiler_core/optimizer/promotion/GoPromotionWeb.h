// The webs of scalar promotion: one per definition of a static or global scalar, with the
// loads that definition reaches, merged by union-find into groups that may share one
// temporary.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class GoBasicBlock;
class GoCvm;
class GoExprCvm;
class GoRootCvm;
class GoVar;

// (variable number, creation number of the definition + 1, or 0 for none): creation order, so
// that every walk over the webs is the same from one run to the next.
using GoWebKey = std::pair<int32_t, uint64_t>;

struct GoPromotionWeb {
  enum Flag : uint8_t {
    // Some access reads or writes only part of the variable, or with another type.
    kPartial = 0x01,
    // Something the web cannot see may read the value, or change it while it is live.
    kOpaque = 0x02,
    kPhi = 0x04,
    // A merge at a loop's head that the value enters from outside the loop.
    kLoopEntry = 0x08,
    kAbsorbedLoop = 0x10,
    // The value on entry, or a definition the scan did not see.
    kNoRoot = 0x20,
  };
  // The value another web hands this one's defining statement.
  struct Link {
    GoExprCvm* use = nullptr;
    // The side-effect statements between that value's definition and this one.
    int32_t distance = 0;
    uint32_t serial = 0;
  };
  template <typename Node>
  using ByCreation = std::map<uint64_t, Node*>;

  bool Has(uint8_t flag) const { return (flags & flag) != 0; }

  GoVar* variable = nullptr;
  ByCreation<GoRootCvm> stores;
  // The statement (a merge, a store through a pointer, a call) when the definition is not a
  // whole store of the variable.
  const GoCvm* defRoot = nullptr;
  ByCreation<GoExprCvm> uses;
  uint8_t flags = 0;
  std::map<GoWebKey, Link> links;
  int32_t count = 0;
  GoPromotionWeb* next = nullptr;
  const GoBasicBlock* block = nullptr;
  uint32_t serial = 0;
};

class GoPromotionWebMap {
public:
  static GoWebKey KeyOf(const GoVar& variable, const GoCvm* definition);

  // The web of the key, made (with the next serial) when there is none; `made` tells which.
  GoPromotionWeb& At(const GoWebKey& key, GoVar& variable, bool* made = nullptr);
  GoPromotionWeb* Find(const GoWebKey& key) const;
  // The root of the web's group; every web on the way is made to point to it.
  GoPromotionWeb* Root(GoPromotionWeb* web) const;
  // Merges the root web `other` into the root web `into`.
  void Absorb(GoPromotionWeb& into, GoPromotionWeb& other) const;

  void Exclude(const GoVar& variable);
  bool IsExcluded(const GoVar& variable) const;
  // The keys in the order their webs were made.
  const std::vector<GoWebKey>& Order() const { return order_; }

private:
  std::map<GoWebKey, std::unique_ptr<GoPromotionWeb>> webs_;
  std::vector<GoWebKey> order_;
  std::set<int32_t> excluded_;
};
