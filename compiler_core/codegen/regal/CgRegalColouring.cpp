// Colouring the interference graph: one-register classes are precoloured and merged, the
// preferences coalesced conservatively, the vertices simplified by preference weight and
// slack or chosen for spilling by cost per pressure, and the registers chosen in reverse.
#include "compiler_core/codegen/regal/CgRegalState.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

using namespace C01;

namespace {

bool InWorkList(const reg_node* v) { return (v->flags & (kColourable | kSpillList)) != 0; }

bool SpillCandidate(const reg_node* v) { return v->style == kRegisterVariable || v->style == kOptionalTemporary; }

double SpillRatio(const reg_node* v) { return double(v->cost) / double(v->pressure > 1 ? v->pressure : 1); }

std::pair<double, int32_t> SpillCostKey(const reg_node* v) {
  const State& s = S();
  return {s.spillRatioOf[size_t(v->number)], s.spillEntryOf[size_t(v->number)]};
}

void KeyBySpillRatio(reg_node* v) {
  State& s = S();
  s.spillRatioOf[size_t(v->number)] = SpillRatio(v);
  s.spillByCost.insert(SpillCostKey(v));
}

// The spill list's indexes follow every vertex that enters or leaves it.
void EnterSpillList(reg_node* v) {
  State& s = S();
  v->flags |= kSpillList;
  IntoList(s.spill, v);
  const int32_t place = int32_t(s.spillEntries.size());
  s.spillEntries.push_back(v);
  s.spillEntryOf[size_t(v->number)] = place;
  if (SpillCandidate(v)) KeyBySpillRatio(v);
  s.spillByK[size_t(v->k)].push_back(place);
}

void LeaveSpillList(reg_node* v) {
  if ((v->flags & kSpillList) && SpillCandidate(v)) S().spillByCost.erase(SpillCostKey(v));
}

void LowerSpillPressure(reg_node* x, int32_t by) {
  x->pressure -= by;
  if (!(x->flags & kSpillList) || !SpillCandidate(x)) return;
  if (SpillRatio(x) >= S().spillRatioOf[size_t(x->number)]) return;
  S().spillByCost.erase(SpillCostKey(x));
  KeyBySpillRatio(x);
}

// The first by the ratios vertices have now: one keyed by its own ratio comes before every
// other's, as their keys are at most their ratios.
reg_node* FirstByCost() {
  State& s = S();
  while (!s.spillByCost.empty()) {
    const auto first = s.spillByCost.begin();
    reg_node* v = s.spillEntries[size_t(first->second)];
    if (SpillRatio(v) == first->first) return v;
    s.spillByCost.erase(first);
    KeyBySpillRatio(v);
  }
  return nullptr;
}

// The first vertex of the largest k still in the spill list, or null.
reg_node* FirstSpillOfLargestK() {
  State& s = S();
  for (size_t k = s.spillByK.size(); k-- > 0;) {
    const std::vector<int32_t>& places = s.spillByK[k];
    size_t& left = s.spillByKLeft[k];
    while (left < places.size() && !(s.spillEntries[size_t(places[left])]->flags & kSpillList)) ++left;
    if (left < places.size()) return s.spillEntries[size_t(places[left])];
  }
  return nullptr;
}

std::tuple<int32_t, int32_t, int64_t, int32_t> SimplifyKey(const reg_node* v) {
  return {v->prefWeight, v->degree - v->k, S().colourPlaceOf[size_t(v->number)], v->number};
}

// A vertex of the colourable list leaves its index (`enter` false) before its weight or
// degree changes and enters it again after.
void Reindex(const reg_node* v, bool enter) {
  State& s = S();
  auto apply = [enter](auto& set, const auto& key) { enter ? void(set.insert(key)) : void(set.erase(key)); };
  if (v->prefWeight <= 0)
    apply(s.simplifyFree, std::pair<int64_t, int32_t>{s.colourPlaceOf[size_t(v->number)], v->number});
  else
    apply(s.simplifyByWeight, SimplifyKey(v));
}

void Unindex(const reg_node* v) { Reindex(v, false); }
void Index(const reg_node* v) { Reindex(v, true); }

void EnterColourable(reg_node* v, bool front) {
  State& s = S();
  if (front)
    IntoFirst(s.colourable, v);
  else
    IntoList(s.colourable, v);
  s.colourPlaceOf[size_t(v->number)] = front ? --s.colourFront : ++s.colourBack;
  Index(v);
}

// What choose_simplify_C01 finds by its walk of the colouring's own list: the first of weight
// <= 0 (the walk stops there), else the lightest, the roomiest, the first.
reg_node* FirstToSimplify() {
  const State& s = S();
  if (!s.simplifyFree.empty()) return s.vertices[size_t(s.simplifyFree.begin()->second)];
  if (!s.simplifyByWeight.empty()) return s.vertices[size_t(std::get<3>(*s.simplifyByWeight.begin()))];
  return nullptr;
}

void MoveToColourable(reg_node* x, bool front) {
  LeaveSpillList(x);
  OutOfList(x);
  x->flags = (x->flags & ~uint32_t(kSpillList)) | kColourable;
  EnterColourable(x, front);
}

std::vector<reg_node*> GraphVertices() {
  std::vector<reg_node*> graph;
  for (reg_node* v = S().queueHead; v; v = v->queue)
    if (!v->representative) graph.push_back(v);
  return graph;
}

void Precolour() {
  std::vector<reg_node*> single(size_t(M().file->ClassCount()), nullptr);
  for (reg_node* v : GraphVertices()) {
    if (v->representative || (v->style != kTemporary && v->style != kMandatoryVariable)) continue;
    if (M().file->Count(v->cls) != 1) continue;
    reg_node*& first = single[size_t(v->cls)];
    if (!first) {
      first = v;
      v->reg = M().file->NumberOf(M().file->Class(v->cls)[0]);
      v->flags |= kHasRegister;
      continue;
    }
    if (FindHard(first, v)) {
      // A variable bound to the register while another holds it cannot have it: the colouring
      // leaves it without one, which its owner reports (an assembler operand's constraints).
      if (v->style == kMandatoryVariable) continue;
      Fail("assign_colors_C01", "Cannot coalesce physical registers R" + std::to_string(v->cls));
    }
    coalesce(first, v, 0);
  }
}

void CoalescePass(bool sameClassOnly) {
  for (reg_node* p : GraphVertices()) {
    if (p->representative) continue;
    bool merged = false;
    // Entries appended by a merge are visited too: their partners resolve like the others.
    for (pref_node* e = p->prefs; e; e = e->next) {
      if (!e->partner || e->path != 0) continue;
      reg_node* q = resolve_C01(e->partner);
      if (sameClassOnly && q->cls != p->cls) continue;
      if (!may_coalesce(p, q)) continue;
      coalesce(p, q, e->weight);
      merged = true;
    }
    if (merged) normalize_prefs_C01(p);
  }
}

}  // namespace

namespace C01 {
bool Coloured(const reg_node* v) { return (v->flags & kHasRegister) && v->reg >= 0; }
}  // namespace C01

void out_of_graph(reg_node* colourable, reg_node* v) {
  if (!InWorkList(v)) Fail("out_of_graph (C01)", "Vertex not in graph");
  v->flags &= ~uint32_t(kColourable | kSpillList);
  const std::vector<reg_node*>& vertices = S().vertices;
  const BlockingTable blocking = Blockings();
  const bool indexed = colourable == &S().colourable;
  auto leave = [indexed](reg_node* x, int32_t weight, int32_t partnerWeight) {
    if (!InWorkList(x)) return;
    const bool listed = indexed && (x->flags & kColourable);
    if (listed) Unindex(x);
    x->degree -= weight;
    UpdateConstraining(x);
    if (listed) Index(x);
    LowerSpillPressure(x, partnerWeight);
    if ((x->flags & kSpillList) && x->degree < x->k) MoveToColourable(x, false);
  };
  for (int32_t n : HardPartners(v->hard)) {
    reg_node* x = vertices[size_t(n)];
    leave(x, blocking(v->cls, x->cls), blocking(x->cls, v->cls));
  }
  for (inf_node* e = v->soft; e; e = e->next) leave(e->partner, e->weight, e->partnerWeight);
  for (pref_node* e = v->prefs; e; e = e->next) {
    if (!e->partner) continue;
    reg_node* x = resolve_C01(e->partner);
    const bool listed = indexed && (x->flags & kColourable);
    if (listed) Unindex(x);
    x->prefWeight -= e->weight;
    if ((x->flags & kColourable) && x->prefWeight <= 0) {
      OutOfList(x);
      if (indexed) {
        EnterColourable(x, true);
        continue;
      }
      IntoFirst(*colourable, x);
    }
    if (listed) Index(x);
  }
}

reg_node* choose_simplify_C01(reg_node* colourable) {
  if (colourable == &S().colourable) return FirstToSimplify();
  reg_node* best = Succ(*colourable, colourable);
  if (!best) return nullptr;
  for (reg_node* v = Succ(*colourable, best); v && best->prefWeight > 0; v = Succ(*colourable, v)) {
    const bool lighter = v->prefWeight < best->prefWeight;
    const bool roomier = v->prefWeight == best->prefWeight && v->k - v->degree > best->k - best->degree;
    if (lighter || roomier) best = v;
  }
  return best;
}

reg_node* choose_spill_C01(reg_node* spill) {
  State& s = S();
  // The colouring's own list keeps its vertices ordered by cost per pressure and by k.
  if (spill == &s.spill) {
    reg_node* first = FirstByCost();
    return first ? first : FirstSpillOfLargestK();
  }
  reg_node* best = nullptr;
  double bestRatio = 0;
  for (reg_node* v = Succ(*spill, spill); v; v = Succ(*spill, v)) {
    if (!SpillCandidate(v)) continue;
    const double ratio = SpillRatio(v);
    if (!best || ratio < bestRatio) {
      best = v;
      bestRatio = ratio;
    }
  }
  if (best) return best;
  for (reg_node* v = Succ(*spill, spill); v; v = Succ(*spill, v))
    if (!best || v->k > best->k) best = v;
  return best;
}

int32_t assign_colors_C01(CgRegalFailureRecord* failures) {
  State& s = S();
  Precolour();
  for (reg_node* v : GraphVertices())
    if (v->prefs) normalize_prefs_C01(v);
  CoalescePass(true);
  CoalescePass(false);

  M().file->ClearHandedOut();
  InitHead(s.colourable);
  InitHead(s.spill);
  int32_t largestClass = 0;
  for (int32_t c = 0; c < M().file->ClassCount(); ++c) largestClass = std::max(largestClass, M().file->Count(c));
  s.spillEntries.clear();
  s.spillEntryOf.assign(size_t(s.nextNumber), -1);
  s.spillByCost.clear();
  s.spillRatioOf.assign(size_t(s.nextNumber), 0);
  s.spillByK.assign(size_t(largestClass) + 1, {});
  s.spillByKLeft.assign(size_t(largestClass) + 1, 0);
  s.colourPlaceOf.assign(size_t(s.nextNumber), 0);
  s.colourFront = s.colourBack = 0;
  s.simplifyFree.clear();
  s.simplifyByWeight.clear();
  for (reg_node* v : GraphVertices()) {
    if (v->kind != kVertex) Fail("assign_colors_C01", "Not a register node");
    if (v->degree < v->k) {
      v->flags |= kColourable;
      EnterColourable(v, v->prefWeight <= 0);
    } else {
      EnterSpillList(v);
    }
  }

  std::vector<reg_node*> stack;
  while (!Empty(s.colourable) || !Empty(s.spill)) {
    reg_node* v = !Empty(s.colourable) ? choose_simplify_C01(&s.colourable) : choose_spill_C01(&s.spill);
    if (v->flags & kColourable) Unindex(v);
    LeaveSpillList(v);
    OutOfList(v);
    out_of_graph(&s.colourable, v);
    stack.push_back(v);
  }

  std::vector<uint32_t> scratch(M().file->Words());
  int32_t result = 0;
  bool resultSet = false;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    reg_node* v = *it;
    const int32_t reg = pick_register_C01(v, scratch.data());
    if (reg >= 0) {
      M().file->HandOut(reg);
      v->reg = reg;
      v->flags |= kHasRegister;
      continue;
    }
    v->reg = -1;
    v->flags &= ~uint32_t(kHasRegister);
    switch (v->style) {
      case kRegisterVariable:
        result = 1;
        resultSet = true;
        break;
      case kOptionalTemporary: break;
      case kTemporary:
      case kMandatoryVariable:
        if (v->flags & kSpillable) {
          if (failures) failures->NoRegister(v);
          result = 2;
          resultSet = true;
          break;
        }
        if (!resultSet) Fail("assign_colors_C01", "Coloring failed");
        break;
      default: Fail("assign_colors_C01", "Illegal alloc-style " + std::to_string(v->style));
    }
  }
  return result;
}
