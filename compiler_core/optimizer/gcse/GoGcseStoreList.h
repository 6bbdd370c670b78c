// The stores of one group in the order they were collected. Taking one out costs about the
// same wherever it stands: its place stays empty and the walks skip it, so the merges of a
// long if chain, each taking out the store right behind the first, stay linear.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

class GoDependentStoreCvm;

class GoGcseStoreList {
public:
  void Add(GoDependentStoreCvm* store);
  // A store not in the list (one the connector took out before deleting it) is left alone.
  void Remove(const GoDependentStoreCvm* store);
  void Clear();
  bool Contains(const GoDependentStoreCvm* store) const { return places_.count(store) != 0; }
  size_t Size() const { return places_.size(); }
  bool Empty() const { return places_.empty(); }

  // Places in collection order: the first that holds a store, the next after `place`, and
  // End() past the last.
  size_t First() const { return Standing(0); }
  size_t After(size_t place) const { return Standing(place + 1); }
  size_t End() const { return items_.size(); }
  GoDependentStoreCvm* At(size_t place) const { return items_[place]; }
  // The stores in the list, in order.
  std::vector<GoDependentStoreCvm*> Stores() const;

private:
  // The first place from `place` on that holds a store.
  size_t Standing(size_t place) const;

  std::vector<GoDependentStoreCvm*> items_;
  // Per place (and one past the end): itself while it holds a store, else a later place to
  // look at; the walks shorten the chains they follow.
  mutable std::vector<size_t> next_{0};
  // Lookups only: no order is ever taken from it.
  std::unordered_map<const GoDependentStoreCvm*, size_t> places_;
};
