// The affinity tables of data clustering and their greedy merging.
#include "compiler_core/optimizer/program/GoClusterTables.h"

#include "compiler_core/optimizer/program/GoCallGraphObjects.h"

#include <vector>

namespace go_cluster_tables {

// A cluster counts nothing here: its members' sizes are its own.
int64_t BaseSize(const GoCodeObject& object) { return object.size; }

}  // namespace go_cluster_tables

void GoClusterTables::Add(GoCodeObject& x, GoCodeObject& y, uint32_t count) {
  if (&x == &y) return;
  objects_[x.Serial()] = &x;
  objects_[y.Serial()] = &y;
  Set(x.Serial(), y.Serial(), Affinity(x, y) + count);
}

uint32_t GoClusterTables::Affinity(const GoCodeObject& x, const GoCodeObject& y) const {
  auto row = affinity_.find(x.Serial());
  if (row == affinity_.end()) return 0;
  auto found = row->second.find(y.Serial());
  return found == row->second.end() ? 0 : found->second;
}

void GoClusterTables::Erase(uint32_t a, uint32_t b) {
  auto row = affinity_.find(a);
  if (row == affinity_.end()) return;
  auto found = row->second.find(b);
  if (found == row->second.end()) return;
  auto counted = byCount_.find(found->second);
  if (counted != byCount_.end()) {
    counted->second.erase(Ordered(a, b));
    if (counted->second.empty()) byCount_.erase(counted);
  }
  row->second.erase(found);
  if (row->second.empty()) affinity_.erase(row);
  auto back = affinity_.find(b);
  if (back == affinity_.end()) return;
  back->second.erase(a);
  if (back->second.empty()) affinity_.erase(back);
}

void GoClusterTables::Set(uint32_t a, uint32_t b, uint32_t count) {
  Erase(a, b);
  affinity_[a][b] = count;
  affinity_[b][a] = count;
  byCount_[count].insert(Ordered(a, b));
}

GoClusterTables::Pair GoClusterTables::TakeBest() {
  const std::set<Pair>& pairs = byCount_.rbegin()->second;
  Pair best = *pairs.begin();
  int64_t smallest = INT64_MAX;
  for (const Pair& pair : pairs) {
    const int64_t size =
        go_cluster_tables::BaseSize(*objects_[pair.first]) + go_cluster_tables::BaseSize(*objects_[pair.second]);
    if (size < smallest) {
      smallest = size;
      best = pair;
    }
  }
  Erase(best.first, best.second);
  return best;
}

void GoClusterTables::Cluster(GoCallGraphObjects& program) {
  while (!byCount_.empty()) {
    const Pair pair = TakeBest();
    GoCodeObject* x = objects_[pair.first];
    GoCodeObject* y = objects_[pair.second];
    GoCodeObject* merged = x->MergeWith(*y, program, true);
    if (!merged) continue;
    objects_[merged->Serial()] = merged;
    std::map<uint32_t, uint32_t> partners;
    for (uint32_t from : {pair.first, pair.second}) {
      auto row = affinity_.find(from);
      if (row == affinity_.end()) continue;
      const std::vector<std::pair<uint32_t, uint32_t>> counts(row->second.begin(), row->second.end());
      for (const auto& [partner, count] : counts) {
        Erase(from, partner);
        if (partner != merged->Serial()) partners[partner] += count;
      }
    }
    for (const auto& [partner, count] : partners) Set(merged->Serial(), partner, count);
  }
  affinity_.clear();
  objects_.clear();
  program.DeleteObsoleteClusters();
}
