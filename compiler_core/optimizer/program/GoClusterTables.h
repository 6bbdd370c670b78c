// The affinity of code objects for clustering: how often two objects are used by the same
// functions, and the greedy merging that joins the most used pairs first. Objects are known by
// their serials, so every walk is in creation order.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>

class GoCallGraphObjects;
class GoCodeObject;

class GoClusterTables {
public:
  // Adds to the affinity of the pair (both orders).
  void Add(GoCodeObject& x, GoCodeObject& y, uint32_t count = 1);
  uint32_t Affinity(const GoCodeObject& x, const GoCodeObject& y) const;
  bool Empty() const { return affinity_.empty(); }
  // Merges pairs, highest affinity first and of equal affinity the smaller pair first; a
  // merged pair's partners keep their counts with the result (summed for common partners).
  // The tables are empty afterwards.
  void Cluster(GoCallGraphObjects& program);

private:
  using Pair = std::pair<uint32_t, uint32_t>;
  static Pair Ordered(uint32_t a, uint32_t b) { return a < b ? Pair(a, b) : Pair(b, a); }
  void Set(uint32_t a, uint32_t b, uint32_t count);
  void Erase(uint32_t a, uint32_t b);
  // The pair of the highest count with the smallest size, taken out of the tables.
  Pair TakeBest();

  // By serial: the partners and their counts; both orders are kept.
  std::map<uint32_t, std::map<uint32_t, uint32_t>> affinity_;
  std::map<uint32_t, std::set<Pair>> byCount_;
  std::map<uint32_t, GoCodeObject*> objects_;
};
