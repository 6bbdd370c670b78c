// The interference graph as the allocation pass builds it: a vertex that becomes live meets
// every live vertex, softly when their values are equal or one holds the other (they may share
// registers as the path between them says), hard otherwise; an overwritten value makes its
// sharers hard partners.
#include "compiler_core/codegen/regal/CgRegalState.h"

namespace C01 {
namespace {

// The word of a pair's bit and the bit in it.
uint64_t HardKey(const reg_node* a, const reg_node* b, uint32_t* bit) {
  const uint32_t lo = uint32_t(a->number < b->number ? a->number : b->number);
  const uint32_t hi = uint32_t(a->number < b->number ? b->number : a->number);
  *bit = hi % 64;
  return uint64_t(lo) << 32 | hi / 64;
}

void AddHardPartner(reg_node* owner, const reg_node* partner) {
  hard_chunk* head = owner->hard;
  if (!head || head->count == hard_chunk::kPartners) {
    head = static_cast<hard_chunk*>(hard_chunk::Pool().Allocate());
    head->next = owner->hard;
    head->count = 0;
    owner->hard = head;
  }
  head->partners[head->count++] = partner->number;
  ++owner->hardCount;
}

void RecordHard(reg_node* x, reg_node* y) {
  AddHardPartner(y, x);
  AddHardPartner(x, y);
  uint32_t bit;
  const uint64_t key = HardKey(x, y, &bit);
  S().hardWords.At(key) |= uint64_t(1) << bit;
}

uint64_t DirectedKey(const reg_node* owner, const reg_node* partner) {
  return uint64_t(uint32_t(owner->number)) << 32 | uint32_t(partner->number);
}

void NewSoftEntry(reg_node* owner, reg_node* partner, int32_t path, int32_t weight, int32_t partnerWeight) {
  auto* e = static_cast<inf_node*>(inf_node::Pool().Allocate());
  e->partner = partner;
  e->path = path;
  e->weight = weight;
  e->partnerWeight = partnerWeight;
  e->next = owner->soft;
  owner->soft = e;
  S().softEntries.At(DirectedKey(owner, partner)) = reinterpret_cast<uintptr_t>(e);
}

void Unlink(reg_node* owner, const reg_node* partner) {
  for (inf_node** at = &owner->soft; *at; at = &(*at)->next) {
    if ((*at)->partner != partner) continue;
    *at = (*at)->next;
    S().softEntries.At(DirectedKey(owner, partner)) = 0;
    return;
  }
  Fail("make_hard (C01)", "Register not found");
}

void MakeHard(reg_node* x, reg_node* y) {
  Unlink(x, y);
  Unlink(y, x);
  RecordHard(x, y);
}

// A vertex without partners, as every new one is, needs no look-up of its pairs.
bool Unpaired(const reg_node* v) { return !v->hard && !v->soft; }

}  // namespace

bool FindHard(const reg_node* a, const reg_node* b) {
  if (a->representative || b->representative) Fail("find_hard_interference (C01)", "Nodes are coalesced");
  uint32_t bit;
  const uint64_t key = HardKey(a, b, &bit);
  return (S().hardWords.Find(key) >> bit) & 1;
}

inf_node* FindSoft(const reg_node* a, const reg_node* b) {
  if (a->representative || b->representative) Fail("find_soft_interference (C01)", "Nodes are coalesced");
  return reinterpret_cast<inf_node*>(uintptr_t(S().softEntries.Find(DirectedKey(a, b))));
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
  if (x == y || w <= 0) return;
  if (x->representative || y->representative) Fail("find_hard_interference (C01)", "Nodes are coalesced");
  const bool paired = !Unpaired(x) && !Unpaired(y);
  if (paired && FindHard(x, y)) return;
  if (paired && FindSoft(y, x)) {
    if (!soft) MakeHard(x, y);
    if (soft) return;
  } else if (soft) {
    NewSoftEntry(y, x, path, w, w2);
    NewSoftEntry(x, y, -path, w2, w);
  } else {
    RecordHard(x, y);
  }
  y->pressure += w;
  x->degree += w;
  x->pressure += w2;
  y->degree += w2;
  UpdateConstraining(x);
  UpdateConstraining(y);
}

void UpdateConstraining(reg_node* v) {
  const bool now = !v->representative && v->degree >= v->k;
  if (now == bool(v->flags & kConstraining)) return;
  v->flags ^= kConstraining;
  std::vector<reg_node*>& list = S().constraining;
  if (now) {
    v->constrainingAt = int32_t(list.size());
    list.push_back(v);
    return;
  }
  list.back()->constrainingAt = v->constrainingAt;
  list[size_t(v->constrainingAt)] = list.back();
  list.pop_back();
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
