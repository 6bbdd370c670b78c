// Coalescing before colouring: preferences are normalised (resolved, merged, sorted by
// weight), and two vertices that would like one register are merged when the merged vertex
// still finds a register whatever its partners take (a conservative test that knows which
// partners may share with it).
#include "compiler_core/codegen/regal/CgRegalState.h"

#include <algorithm>
#include <initializer_list>

using namespace C01;

namespace {

bool NegativeTowards(const reg_node* p, const reg_node* q) {
  for (pref_node* e = p->prefs; e; e = e->next)
    if (e->partner && resolve_C01(e->partner) == q && e->weight < 0) return true;
  return false;
}

bool Unresolved(const reg_node* x) { return !x->representative; }
bool Saturated(const reg_node* x) { return x->degree >= x->k; }

// The resources of `reg` outside its part at `path` (all of them when it has no such part).
std::vector<uint32_t> OutsidePart(int32_t reg, int32_t path) {
  const CgTableDescriptor& d = *M().description;
  std::vector<uint32_t> rest(d.registers[reg].mask, d.registers[reg].mask + d.maskWords);
  const int32_t sub = sub_register_C01(reg, path);
  if (sub >= 0)
    for (uint32_t i = 0; i < d.maskWords; ++i) rest[i] &= ~d.registers[sub].mask[i];
  return rest;
}

// Two vertices of one-register classes: whether q's partner x, at `path` from q, leaves p's
// register usable.
bool SingleRegistersFit(int32_t pReg, const reg_node* x, int32_t path, bool soft) {
  if (DescriptionCount(x->cls) != 1) return true;
  if (M().file->Count(x->cls) == 0) Fail("may_coalesce (C01)", "nDesc must not be zero");
  const int32_t xReg = M().file->NumberOf(M().file->Class(x->cls)[0]);
  if (path == 0) return !RegistersOverlap(pReg, xReg) || (soft && pReg == xReg);
  // A positive path makes x a part of the merged vertex: then p's register holds it.
  const int32_t container = path > 0 ? pReg : xReg;
  const int32_t other = path > 0 ? xReg : pReg;
  const std::vector<uint32_t> rest = OutsidePart(container, path > 0 ? path : -path);
  return !CgMasksOverlap(rest.data(), M().description->registers[other].mask, M().description->maskWords);
}

// Calls `visit` on each unresolved saturated hard partner of v, in no particular order, until it
// answers true; answers whether it did. Walks the shorter of v's list and the constraining list.
template <class Visit>
bool AnyConstrainingPartner(const reg_node* v, Visit visit) {
  const State& s = S();
  if (s.constraining.size() < size_t(v->hardCount)) {
    for (reg_node* x : s.constraining)
      if (FindHard(v, x) && visit(x)) return true;
    return false;
  }
  for (int32_t n : HardPartners(v->hard)) {
    reg_node* x = s.vertices[size_t(n)];
    if (Unresolved(x) && Saturated(x) && visit(x)) return true;
  }
  return false;
}

}  // namespace

void normalize_prefs_C01(reg_node* v) {
  State& s = S();
  ++s.generation;
  if (s.partnerStamp.size() < size_t(s.nextNumber)) {
    s.partnerStamp.resize(size_t(s.nextNumber), 0);
    s.partnerEntry.resize(size_t(s.nextNumber), nullptr);
  }
  if (s.classStamp.size() < size_t(M().file->ClassCount())) {
    s.classStamp.resize(size_t(M().file->ClassCount()), 0);
    s.classEntry.resize(size_t(M().file->ClassCount()), nullptr);
  }
  std::vector<pref_node*> kept;
  for (pref_node* e = v->prefs; e; e = e->next) {
    if (!e->partner) {
      if (Blocking(v->cls, e->cls) == 0) continue;
      if (s.classStamp[size_t(e->cls)] == s.generation) {
        s.classEntry[size_t(e->cls)]->weight += e->weight;
        continue;
      }
      s.classStamp[size_t(e->cls)] = s.generation;
      s.classEntry[size_t(e->cls)] = e;
      kept.push_back(e);
      continue;
    }
    reg_node* x = resolve_C01(e->partner);
    e->partner = x;
    if (x == v || Blocking(v->cls, x->cls) == 0 || FindHard(v, x)) continue;
    if (e->path == 0) {
      const size_t n = size_t(x->number);
      if (s.partnerStamp[n] == s.generation) {
        s.partnerEntry[n]->weight += e->weight;
        continue;
      }
      s.partnerStamp[n] = s.generation;
      s.partnerEntry[n] = e;
      kept.push_back(e);
      continue;
    }
    auto same = std::find_if(kept.begin(), kept.end(),
                             [&](pref_node* k) { return k->partner == x && k->path == e->path; });
    if (same != kept.end()) {
      (*same)->weight += e->weight;
      continue;
    }
    kept.push_back(e);
  }
  // Decreasing weight; an entry that moves forward goes in front of those of equal weight.
  for (size_t i = 1; i < kept.size(); ++i) {
    pref_node* e = kept[i];
    if (kept[i - 1]->weight >= e->weight) continue;
    size_t j = 0;
    while (kept[j]->weight > e->weight) ++j;
    std::move_backward(kept.begin() + long(j), kept.begin() + long(i), kept.begin() + long(i) + 1);
    kept[j] = e;
  }
  v->prefWeight = 0;
  v->flags &= ~uint32_t(kNegativePreference);
  v->prefs = v->prefsTail = nullptr;
  for (pref_node* e : kept) {
    v->prefWeight += e->weight;
    if (e->weight < 0) v->flags |= kNegativePreference;
    e->next = nullptr;
    if (v->prefsTail)
      v->prefsTail->next = e;
    else
      v->prefs = e;
    v->prefsTail = e;
  }
}

bool may_coalesce(reg_node* p, reg_node* q) {
  if (p->representative) Fail("may_coalesce (C01)", "Registers already coalesced R" + std::to_string(p->number));
  q = resolve_C01(q);
  if (p == q || Meet(q->cls, p->cls) != p->cls || FindHard(p, q)) return false;
  if ((p->flags & kNegativePreference) && (q->flags & kNegativePreference) && NegativeTowards(p, q)) return false;
  // Taken once: the walks below visit every partner of a vertex that may have most of the graph.
  const std::vector<reg_node*>& vertices = S().vertices;
  if (M().file->Count(p->cls) == 1) {
    const int32_t pReg = M().file->NumberOf(M().file->Class(p->cls)[0]);
    for (int32_t n : HardPartners(q->hard))
      if (!SingleRegistersFit(pReg, resolve_C01(vertices[size_t(n)]), 0, false)) return false;
    for (inf_node* e = q->soft; e; e = e->next)
      if (!SingleRegistersFit(pReg, resolve_C01(e->partner), e->path, true)) return false;
  }
  const int32_t k = p->k;
  if (p->degree + q->degree < k) return true;
  bool strict = !(p->style == kOptionalTemporary || (is_regvar_C01(p) && is_regvar_C01(q)));
  // A: registers p loses to partners that cannot share; S: those it might share with.
  // Only the unresolved saturated hard partners count, and in any order: the sums only grow,
  // strict only ends, and every change is checked.
  int32_t a = 0, shared = 0;
  const bool refused = AnyConstrainingPartner(q, [&](const reg_node* x) {
    const int32_t w = Blocking(x->cls, p->cls);
    if (w > 0 && !FindHard(x, p)) {
      strict = false;
      const inf_node* soft = FindSoft(p, x);
      if (soft && soft->path == 0) {
        shared += 1;
        a += w - 1;
      } else if (soft) {
        a += w;
      } else {
        shared += w;
      }
      return a + shared >= k;
    }
    a += w;
    return !strict && a + shared >= k;
  });
  if (refused) return false;
  for (inf_node* e = q->soft; e; e = e->next) {
    reg_node* x = e->partner;
    if (!Unresolved(x) || !Saturated(x) || x == p) continue;
    const int32_t w = Blocking(x->cls, p->cls);
    if (w > 0 && !FindHard(x, p)) {
      const inf_node* soft = FindSoft(p, x);
      if (soft) {
        a += soft->path == 0 ? w - 1 : w;
        if (!strict && a + shared >= k) return false;
        continue;
      }
      strict = false;
      shared += e->path == 0 ? w - 1 : w;
      if (a + shared >= k) return false;
      continue;
    }
    a += w;
    if (!strict && a + shared >= k) return false;
  }
  if (strict) return true;
  if (AnyConstrainingPartner(p, [&](const reg_node* x) {
        shared += Blocking(x->cls, p->cls);
        return shared >= k;
      }))
    return false;
  for (inf_node* e = p->soft; e; e = e->next) {
    if (e->partner == q || !Unresolved(e->partner) || !Saturated(e->partner)) continue;
    shared += e->partnerWeight;
    if (shared >= k) return false;
  }
  return true;
}

void coalesce(reg_node* p, reg_node* q, int64_t weight) {
  if (p->representative) Fail("coalesce (C01)", "Register already coalesced R" + std::to_string(p->number));
  if (p->style == kTemporary && is_regvar_C01(q)) {
    p->style = q->style;
    p->owner = q->owner;
    p->reg = -1;
    p->flags &= ~uint32_t(kHasRegister);
  } else if (p->style == kOptionalTemporary) {
    p->style = q->style;
  }
  p->cost += weight + q->cost;
  p->prefWeight += q->prefWeight - 2 * weight;
  for (int32_t n : HardPartners(q->hard)) {
    reg_node* r = Vertex(n);
    if (r->representative) continue;
    Interference(r, p, false, 0);
    r->degree -= Blocking(q->cls, r->cls);
    r->pressure -= Blocking(r->cls, q->cls);
    UpdateConstraining(r);
  }
  for (inf_node* e = q->soft; e; e = e->next) {
    reg_node* r = e->partner;
    if (r->representative) continue;
    if (!FindHard(r, p) && !FindSoft(r, p)) Interference(r, p, true, e->path);
    r->degree -= e->weight;
    r->pressure -= e->partnerWeight;
    UpdateConstraining(r);
  }
  p->flags |= q->flags & kNegativePreference;
  if (q->prefs) {
    if (p->prefsTail)
      p->prefsTail->next = q->prefs;
    else
      p->prefs = q->prefs;
    p->prefsTail = q->prefsTail;
  }
  q->prefs = q->prefsTail = nullptr;
  q->representative = p;
  UpdateConstraining(q);
}
