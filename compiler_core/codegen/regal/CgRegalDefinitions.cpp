// What the selection rules tell the allocator during the allocation pass: part references,
// pairs and lists of vertices; definitions from a source value; uses and deaths; hard
// interferences and clobbers; preferences and costs.
#include "compiler_core/codegen/regal/CgRegalState.h"

using namespace C01;

namespace {

// Builds the interference and preference graph from the calls of the selection rules. A definition
// gives its target vertex a value number and puts it on the active list; a release may take it off
// again. Value numbers shared in between decide whether live vertices meet softly or hard, while
// preferences are kept beside them as weighted arcs. part_path_C01 reduces part references to a
// vertex and a path, so values and arcs attach to vertices alone. Temporaries die at their
// release, register variables only when their use count and flags allow it.
bool IsVertexOrPartRef(const reg_node* n) { return n && (n->kind == kVertex || n->kind == kPartRef); }

reg_node* PartReference(reg_node* node, int32_t side) {
  if (!IsVertexOrPartRef(node)) return nullptr;
  reg_node* ref = NewStructureNode(kPartRef);
  ref->first = node;
  ref->side = side;
  return ref;
}

// `value` becomes the part at `path` of the vertex's value.
void SetValue(reg_node* d, ValueNumber* value, int32_t path) {
  ValueNumber* updated = BuildValueNumber(d->value, path, value);
  // Held before KillValue and Drop let the old value go. KillValue also clears d->value, so the
  // Drop after it then meets null.
  Hold(updated);
  if (updated != d->value) KillValue(d, path);
  Drop(d->value);
  d->value = updated;
  // The vertex goes live only once it has its value, because IntoActiveList compares values to
  // choose between soft and hard interference.
  if (!(d->flags & kLive)) IntoActiveList(d);
  // Each definition of a register variable counts as a use, which a release_C01 has to balance.
  if (is_regvar_C01(d)) ++d->useCount;
}

// A source without a value gets a fresh leaf, so that a vertex defined from it carries the same
// value number.
ValueNumber* ValueOf(reg_node* n) {
  if (!n->value) {
    n->value = NewLeaf();
    Hold(n->value);
  }
  return n->value;
}

// Mirrors the tree of pairs as a tree of value numbers. An absent half stays null, and two absent
// halves give null. A newly made pair value is returned without a hold, so the caller takes one.
ValueNumber* CreateValueNumber(reg_node* node) {
  if (node->kind == kVertex) return ValueOf(node);
  if (node->kind != kPair) Fail("create_value_number", "Illegal node type " + std::to_string(node->kind));
  ValueNumber* left = node->first ? CreateValueNumber(node->first) : nullptr;
  ValueNumber* right = node->second ? CreateValueNumber(node->second) : nullptr;
  if (!left && !right) return nullptr;
  ValueNumber* value = NewLeaf();
  value->left = left;
  value->right = right;
  Hold(left);
  Hold(right);
  return value;
}

// Descends pair and target together: for a pair with first a and second b, a gets an arc to part 1
// of the target and b one to part 2.
void CreatePrefArcs(reg_node* target, reg_node* pair, int64_t weight) {
  if (!pair) return;
  if (pair->kind == kVertex) {
    pref_C01(pair, target, weight);
    return;
  }
  if (pair->kind != kPair) Fail("create_pref_arcs", "Illegal node2 type " + std::to_string(pair->kind));
  CreatePrefArcs(ref_node_C01(target), pair->first, weight);
  CreatePrefArcs(ref_node_right_C01(target), pair->second, weight);
}

void CheckRegvar(const reg_node* v, const char* place) {
  if (!is_regvar_C01(v)) Fail(place, "Not a register variable");
}

// The variable must be live, since Die unlinks it and OutOfList fails on an unlinked vertex. Die
// does not touch liveVariables, so the entry is erased here.
void KillVariable(reg_node* v) {
  S().liveVariables.Erase(uint32_t(v->owner));
  Die(v);
}

}  // namespace

// Packs the steps in base 4 with the one nearest the vertex in the lowest digit: part 2 of part 1
// of v gives 2, then 2 * 4 + 1 = 9. A plain vertex gives 0.
int32_t part_path_C01(reg_node* node, reg_node** vertex) {
  int32_t path = 0;
  while (node && node->kind == kPartRef) {
    path = path * 4 + node->side;
    node = node->first;
  }
  if (vertex) *vertex = node;
  return path;
}

reg_node* ref_node_C01(reg_node* node) { return PartReference(node, 1); }
reg_node* ref_node_right_C01(reg_node* node) { return PartReference(node, 2); }

// The right half is passed first, but left is stored in `first`, the half matched with part 1. A
// node that is neither vertex nor pair counts as absent.
reg_node* pair_node_C01(reg_node* right, reg_node* left) {
  auto part = [](reg_node* n) { return n && (n->kind == kVertex || n->kind == kPair) ? n : nullptr; };
  right = part(right);
  left = part(left);
  if (!right && !left) return nullptr;
  reg_node* pair = NewStructureNode(kPair);
  pair->first = left;
  pair->second = right;
  return pair;
}

// Joins in place: the cells of `a` are kept and `b` is hung behind the last one, so other holders
// of `a` see the longer list.
C01NodeList cons_C01(C01NodeList a, C01NodeList b) {
  if (!a) return b;
  if (a->kind == kVertex) {
    reg_node* cell = NewStructureNode(kCell);
    cell->first = a;
    cell->second = b;
    return cell;
  }
  if (a->kind != kCell) return b;
  reg_node* last = a;
  while (last->second && last->second->kind == kCell) last = last->second;
  // A bare vertex at the end becomes a cell of its own so that `b` can follow it.
  if (last->second) last = last->second = cons_C01(last->second, nullptr);
  last->second = b;
  return a;
}

// The sign of path tells which side is a part. Defining v from part 2 of s gives 2, and v takes
// that part of the value whole; defining part 2 of v from s gives -2, turned into 2 as the place
// inside v. Without a source the value is null.
void defines_C01(reg_node* d, reg_node* s, int64_t weight) {
  if (!IsVertexOrPartRef(d)) return;
  if (!IsVertexOrPartRef(s)) s = nullptr;
  int32_t path = 0;
  if (d->kind == kPartRef && s && s->kind == kPartRef)
    Fail("defines_C01", "Illegal node combination (" + node_name_C01(d) + ", " + node_name_C01(s) + ")");
  if (s && d->kind == kVertex) {
    // The arc is made while s is still the reference; part_path_C01 then replaces s by its vertex.
    if (weight != 0) pref_C01(d, s, weight);
    path = part_path_C01(s, &s);
  } else if (s) {
    if (weight != 0) pref_C01(s, d, weight);
    path = -part_path_C01(d, &d);
  }
  ValueNumber* value = nullptr;
  if (s) {
    value = ValueOf(s);
    if (path > 0) {
      value = ValuePart(value, path);
      path = 0;
    }
    path = path < 0 ? -path : path;
  } else {
    path = part_path_C01(d, &d);
  }
  SetValue(d, value, path);
}

void defines_pair_C01(reg_node* d, reg_node* pair, int64_t weight) {
  if (!IsVertexOrPartRef(d) || !pair) return;
  ValueNumber* value = CreateValueNumber(pair);
  Hold(value);
  CreatePrefArcs(d, pair, weight);
  int32_t path = part_path_C01(d, &d);
  SetValue(d, value, path);
  Drop(value);
}

// Former sharers of the value become hard partners first. A vertex not yet live then enters
// without a value, so it can meet no live vertex softly.
void activate_C01(reg_node* v) {
  CheckVertex(v, "activate_C01");
  KillValue(v, 0);
  if (!(v->flags & kLive)) IntoActiveList(v);
}

void release_C01(C01NodeList list) {
  ForEachInList(list, "release_C01", [](reg_node* v) {
    if (v->style > kMandatoryVariable || v->style < 0)
      Fail("release_C01", "Illegal allocation style " + std::to_string(v->style));
    if (v->style == kRegisterVariable || v->style == kMandatoryVariable) {
      if (--v->useCount < 0) Fail("release_C01", "Negative count");
      // Reaching zero kills only a variable marked by delayed_kill_C01; an unmarked one stays live
      // until kill_regvar_C01.
      if ((v->flags & kKillAtZero) && v->useCount == 0 && (v->flags & kLive)) KillVariable(v);
      return;
    }
    if (v->flags & kLive) Die(v);
  });
}

void interferes_C01(C01NodeList a, C01NodeList b) {
  auto checked = [](reg_node* n) {
    return !n || n->kind == kVertex || n->kind == kCell;
  };
  if (!checked(a) || !checked(b))
    Fail("interferes_C01", "Illegal node types (" + node_name_C01(a) + ", " + node_name_C01(b) + ")");
  // Interference ignores a vertex met with itself, so the two lists may overlap.
  ForEachInList(a, "interferes_C01", [&](reg_node* x) {
    ForEachInList(b, "interferes_C01", [&](reg_node* y) { Interference(x, y, false, 0); });
  });
}

void dynamic_C01(C01NodeList list) {
  if (list && list->kind != kVertex && list->kind != kCell)
    Fail("dynamic_C01", "Illegal node type " + std::to_string(list->kind));
  // Each vertex is live just long enough to meet everything on the active list. For a register
  // variable the release takes back the use that the definition counted.
  ForEachInList(list, "dynamic_C01", [](reg_node* v) {
    defines_C01(v, nullptr, 0);
    release_C01(v);
  });
}

// An arc towards a class has a null partner and no counterpart, unlike the paired arcs of
// pref_C01, whose cls is -1.
void add_pref_C01(reg_node* v, int32_t cls, int64_t weight) {
  if (!v || v->kind != kVertex || weight == 0) return;
  auto* e = static_cast<pref_node*>(pref_node::Pool().Allocate());
  e->path = 0;
  e->weight = weight * S().frequency;
  e->partner = nullptr;
  e->cls = cls;
  e->next = v->prefs;
  v->prefs = e;
  if (!v->prefsTail) v->prefsTail = e;
  v->prefWeight += e->weight;
  if (weight < 0) v->flags |= kNegativePreference;
}

// Arcs come in twos with opposite paths: p preferring part 2 of q gets path 2, and q gets path -2.
// A repeat with the same path adds its weight to both. Hard partners get no arc.
void pref_C01(reg_node* p, reg_node* q, int64_t c) {
  if (!p || p->kind != kVertex || !IsVertexOrPartRef(q) || c == 0) return;
  const int32_t d = part_path_C01(q, &q);
  if (!q || q->kind != kVertex || FindHard(p, q)) return;
  c *= S().frequency;
  p->prefWeight += c;
  q->prefWeight += c;
  auto find = [](reg_node* owner, reg_node* partner, int32_t path) -> pref_node* {
    for (pref_node* e = owner->prefs; e; e = e->next)
      if (e->partner == partner && e->path == path) return e;
    return nullptr;
  };
  if (pref_node* mine = find(p, q, d)) {
    pref_node* theirs = find(q, p, -d);
    if (!theirs) Fail("pref_C01", "pref-arc not found");
    mine->weight += c;
    theirs->weight += c;
    return;
  }
  auto add = [c](reg_node* owner, reg_node* partner, int32_t path) {
    auto* e = static_cast<pref_node*>(pref_node::Pool().Allocate());
    e->path = path;
    e->weight = c;
    e->partner = partner;
    e->cls = -1;
    e->next = owner->prefs;
    owner->prefs = e;
    if (!owner->prefsTail) owner->prefsTail = e;
    if (c < 0) owner->flags |= kNegativePreference;
  };
  add(p, q, d);
  add(q, p, -d);
}

// The sum starts at minus the threshold for a register variable: threshold 10, then weight 3 at
// frequency 4, gives -10 + 12 = 2.
void add_cost_C01(reg_node* v, int64_t weight) {
  if (is_regvar_C01(v)) v->cost += weight * S().frequency;
}

void increment_count_C01(reg_node* v) {
  CheckRegvar(v, "increment_count_C01");
  ++v->useCount;
}

// Only sets the mark. A count that is already zero does not end the variable here; kill_regvar_C01
// does that.
void delayed_kill_C01(reg_node* v) {
  CheckRegvar(v, "delayed_kill_C01");
  v->flags |= kKillAtZero;
}

void kill_regvar_C01(reg_node* v) {
  CheckRegvar(v, "kill_regvar_C01");
  if ((v->flags & kLive) && v->useCount == 0) KillVariable(v);
}

void unkill_regvar_C01(reg_node* v) {
  CheckRegvar(v, "unkill_regvar_C01");
  if (v->flags & kLive) {
    v->flags &= ~uint32_t(kKillAtZero);
    return;
  }
  // Die leaves the value attached, so the stale one must go before the variable re-enters the
  // active list, where it would be compared with live values.
  Drop(v->value);
  v->value = nullptr;
  IntoActiveList(v);
}

// Returns 0 when the style was tightened or there was nothing to change, 1 for a variable that is
// already mandatory and -2 for a plain temporary.
int32_t make_mandatory_C01(reg_node* v) {
  if (!v || v->kind != kVertex) return 0;
  switch (v->style) {
    case kRegisterVariable: v->style = kMandatoryVariable; return 0;
    case kOptionalTemporary: v->style = kTemporary; return 0;
    case kTemporary: return -2;
    case kMandatoryVariable: return 1;
  }
  return 0;
}

void make_spillable_C01(reg_node* v) {
  if (v && v->kind == kVertex) v->flags |= kSpillable;
}

bool is_regvar_C01(const reg_node* n) {
  return n && n->kind == kVertex && (n->style == kRegisterVariable || n->style == kMandatoryVariable);
}

void forget_values_C01() {
  State& s = S();
  // Only holders of values can share one; a block of a large function starts with hundreds of
  // vertices live, each pair of holders met in the active list's order.
  std::vector<reg_node*>& holders = s.holders;
  holders.clear();
  for (reg_node* u = Succ(s.active, &s.active); u; u = Succ(s.active, u))
    if (u->value) holders.push_back(u);
  // Pairs that share a value are made hard while the values still exist; once they are dropped
  // below, nothing would show that the two were related.
  for (size_t i = 0; i < holders.size(); ++i) {
    for (size_t j = i + 1; j < holders.size(); ++j) {
      reg_node* u = holders[i];
      reg_node* v = holders[j];
      if (ContainsPath(u->value, v->value) >= 0 || ContainsPath(v->value, u->value) >= 0)
        Interference(u, v, false, 0);
    }
  }
  for (reg_node* u = Succ(s.active, &s.active); u; u = Succ(s.active, u)) {
    Drop(u->value);
    u->value = nullptr;
  }
}
