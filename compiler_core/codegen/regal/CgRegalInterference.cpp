// The interference graph as the allocation pass builds it: a vertex that becomes live meets
// every live vertex, softly when their values are equal or one holds the other (they may share
// registers as the path between them says), hard otherwise; an overwritten value makes its
// sharers hard partners.
#include "compiler_core/codegen/regal/CgRegalState.h"

namespace C01 {
namespace {

uint64_t PairKey(const reg_node* a, const reg_node* b) {
  const uint32_t lo = uint32_t(a->number < b->number ? a->number : b->number);
  const uint32_t hi = uint32_t(a->number < b->number ? b->number : a->number);
  return uint64_t(hi) << 32 | lo;
}

// A pair's bit lies in the row of its lower-numbered vertex, which holds the partners up to
// the band's width above it: the bit of distance d is d - 1.
bool InBand(const reg_node* a, const reg_node* b, const reg_node** lo, uint32_t* bit) {
  *lo = a->number < b->number ? a : b;
  *bit = uint32_t(a->number < b->number ? b->number - a->number : a->number - b->number) - 1;
  return *bit < S().band;
}

void NewEntry(reg_node* partner, int32_t path, int32_t weight, int32_t partnerWeight, inf_node*& list) {
  auto* e = static_cast<inf_node*>(inf_node::Pool().Allocate());
  e->partner = partner;
  e->path = path;
  e->weight = weight;
  e->partnerWeight = partnerWeight;
  e->next = list;
  list = e;
}

void RecordHard(reg_node* x, reg_node* y, int32_t w, int32_t w2) {
  NewEntry(x, 0, w, w2, y->hard);
  NewEntry(y, 0, w2, w, x->hard);
  const reg_node* lo;
  uint32_t bit;
  if (InBand(x, y, &lo, &bit))
    lo->bits[bit / 32] |= 1u << (bit % 32);
  else
    S().farHard.insert(PairKey(x, y));
}

uint64_t DirectedKey(const reg_node* owner, const reg_node* partner) {
  return uint64_t(uint32_t(owner->number)) << 32 | uint32_t(partner->number);
}

void NewSoftEntry(reg_node* owner, reg_node* partner, int32_t path, int32_t weight, int32_t partnerWeight) {
  NewEntry(partner, path, weight, partnerWeight, owner->soft);
  S().softEntries[DirectedKey(owner, partner)] = owner->soft;
}

void Unlink(reg_node* owner, const reg_node* partner) {
  for (inf_node** at = &owner->soft; *at; at = &(*at)->next) {
    if ((*at)->partner != partner) continue;
    *at = (*at)->next;
    S().softEntries.erase(DirectedKey(owner, partner));
    return;
  }
  Fail("make_hard (C01)", "Register not found");
}

void MakeHard(reg_node* x, reg_node* y, int32_t w, int32_t w2) {
  Unlink(x, y);
  Unlink(y, x);
  RecordHard(x, y, w, w2);
}

}  // namespace

bool FindHard(const reg_node* a, const reg_node* b) {
  if (a->representative || b->representative) Fail("find_hard_interference (C01)", "Nodes are coalesced");
  const reg_node* lo;
  uint32_t bit;
  if (InBand(a, b, &lo, &bit)) return (lo->bits[bit / 32] >> (bit % 32)) & 1;
  return S().farHard.count(PairKey(a, b)) != 0;
}

inf_node* FindSoft(const reg_node* a, const reg_node* b) {
  if (a->representative || b->representative) Fail("find_soft_interference (C01)", "Nodes are coalesced");
  const auto found = S().softEntries.find(DirectedKey(a, b));
  return found == S().softEntries.end() ? nullptr : found->second;
}

void Interference(reg_node* x, reg_node* y, bool soft, int32_t path) {
  if (!x || !y) Fail("interference (C01)", "Node is NULL");
  if (x->kind != kVertex || y->kind != kVertex) Fail("interference (C01)", "Illegal node type");
  // w: how many registers of X's class one value of Y's class can take, and w' the converse.
  int32_t w = Blocking(y->cls, x->cls);
  int32_t w2 = Blocking(x->cls, y->cls);
  if (soft && path == 0) {
    // Two holders of one value may share a register: each can take one fewer of the other's.
    if (w > 0 && x->k > 1) --w;
    if (w2 > 0) --w2;
  }
  if (x == y || w <= 0 || FindHard(x, y)) return;
  if (FindSoft(y, x)) {
    if (!soft) MakeHard(x, y, w, w2);
    if (soft) return;
  } else if (soft) {
    NewSoftEntry(y, x, path, w, w2);
    NewSoftEntry(x, y, -path, w2, w);
  } else {
    RecordHard(x, y, w, w2);
  }
  y->pressure += w;
  x->degree += w;
  x->pressure += w2;
  y->degree += w2;
}

void IntoActiveList(reg_node* v) {
  State& s = S();
  for (reg_node* u = Succ(s.active, &s.active); u; u = Succ(s.active, u)) {
    bool soft = false;
    int32_t path = 0;
    if (v->value && u->value) {
      const int32_t down = ContainsPath(v->value, u->value);
      const int32_t up = down < 0 ? ContainsPath(u->value, v->value) : -1;
      if (down >= 0 || up >= 0) {
        const bool bothVariables = is_regvar_C01(u) && is_regvar_C01(v);
        soft = M().shareValuesOfAllNodes || !bothVariables;
        path = down >= 0 ? down : -up;
      }
    }
    Interference(u, v, soft, soft ? path : 0);
  }
  IntoList(s.active, v);
  v->flags |= kLive;
  v->flags &= ~uint32_t(kKillAtZero);
  if (is_regvar_C01(v)) s.liveVariables.Insert(uint32_t(v->owner));
}

void Die(reg_node* v) {
  v->flags &= ~uint32_t(kLive);
  OutOfList(v);
}

void KillValue(reg_node* n, int32_t path) {
  if (n->kind == kPartRef) {
    if (path != 0) Fail("kill_value_C01", "Illegal path and part combination");
    path = part_path_C01(n, &n);
  }
  if (!n->value) return;
  ValueNumber* overwritten = ValuePart(n->value, path);
  State& s = S();
  for (reg_node* u = Succ(s.active, &s.active); u; u = Succ(s.active, u)) {
    if (u == n || !u->value) continue;
    if (ContainsPath(u->value, overwritten) >= 0 || ContainsPath(overwritten, u->value) >= 0)
      Interference(u, n, false, 0);
  }
  Drop(n->value);
  n->value = nullptr;
}

}  // namespace C01

bool interfere_hard_C01(C01::reg_node* a, C01::reg_node* b) { return C01::FindHard(a, b); }

C01::inf_node* soft_interference_C01(C01::reg_node* a, C01::reg_node* b) { return C01::FindSoft(a, b); }
