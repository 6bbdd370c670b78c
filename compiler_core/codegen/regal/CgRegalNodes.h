// The register allocator's pooled nodes: vertices (one per virtual register), part
// references, pairs and list cells share one node type; interference and preference entries,
// value numbers and spill records have their own. Paths name parts of registers and values:
// base-4 digits from the least significant, 1 the left part, 2 the right part, 0 the end.
#pragma once

#include "compiler_core/codegen/regal/CgRegalMemoryPool.h"

#include <cstdint>

namespace C01 {

struct reg_node;

enum NodeKind : int32_t { kVertex = 0, kPartRef = 1, kPair = 2, kCell = 3, kListHead = 4 };

enum Style : int32_t {
  kTemporary = 0,          // must get a register
  kRegisterVariable = 1,   // may stay in memory
  kOptionalTemporary = 2,  // the reload of a spilled value; may stay without register
  kMandatoryVariable = 3,  // a register variable that must get a register
};

enum Flags : uint32_t {
  kLive = 0x1,
  kColourable = 0x2,
  kSpillList = 0x4,
  kHasRegister = 0x8,
  kKillAtZero = 0x20,
  kNegativePreference = 0x40,
  kSpillable = 0x80,
  // Unresolved and saturated: in the state's list of constraining vertices.
  kConstraining = 0x100,
};

// A value made somewhere (a leaf) or made of two parts; shared and counted.
struct ValueNumber : CgRegalPooledObject<ValueNumber, 127> {
  int32_t count;
  ValueNumber* left;
  ValueNumber* right;
};

// One side of a soft interference; every interference is recorded in both vertices.
struct inf_node : CgRegalPooledObject<inf_node, 1000> {
  inf_node* next;
  reg_node* partner;
  int32_t path;           // a positive path makes the partner our part
  int32_t weight;         // how many of the partner's registers we can block
  int32_t partnerWeight;  // how many of ours the partner can block
};

// Hard partners by vertex number, the latest first: a vertex of a large function meets
// hundreds of thousands of others, and the weights of a hard pair follow from the two
// classes. The chunk at the head fills; the others are full.
struct hard_chunk : CgRegalPooledObject<hard_chunk, 1023> {
  static constexpr int32_t kPartners = 13;
  hard_chunk* next;
  int32_t count;
  int32_t partners[kPartners];
};

// The numbers of a vertex's hard partners, the latest first.
class HardPartners {
 public:
  explicit HardPartners(const hard_chunk* head) : head_(head) {}
  class Iterator {
   public:
    explicit Iterator(const hard_chunk* chunk) : chunk_(chunk), at_(chunk ? chunk->count - 1 : 0) {}
    int32_t operator*() const { return chunk_->partners[at_]; }
    Iterator& operator++() {
      if (--at_ < 0) {
        chunk_ = chunk_->next;
        at_ = chunk_ ? chunk_->count - 1 : 0;
      }
      return *this;
    }
    bool operator!=(const Iterator& other) const { return chunk_ != other.chunk_ || at_ != other.at_; }

   private:
    const hard_chunk* chunk_;
    int32_t at_;
  };
  Iterator begin() const { return Iterator(head_); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  const hard_chunk* head_;
};

// A wish to share a register with a partner, or (partner null) to get one of a class. A
// positive path toward a partner makes us the partner's part at that path.
struct pref_node : CgRegalPooledObject<pref_node, 127> {
  pref_node* next;
  int32_t path;
  int64_t weight;
  reg_node* partner;
  int32_t cls;
};

struct reg_node : CgRegalPooledObject<reg_node, 127> {
  int32_t kind;
  reg_node* queue;  // the next vertex in creation order
  reg_node* next;   // links in the active list or a colouring work list
  reg_node* prev;
  ValueNumber* value;
  reg_node* representative;  // the vertex this one was coalesced into
  // Read of every partner in the colouring, so next to the link that resolves it.
  uint32_t flags;
  int32_t reg;
  int32_t number;
  int32_t style;
  int32_t cls;
  int64_t cost;
  int64_t prefWeight;
  int32_t degree;
  // The length of the hard-partner list, and the place in the constraining list when in it.
  int32_t hardCount;
  int32_t constrainingAt;
  int32_t pressure;
  int32_t k;
  int32_t useCount;
  pref_node* prefs;
  pref_node* prefsTail;
  hard_chunk* hard;
  inf_node* soft;
  uintptr_t owner;  // the tree node current at creation, or a register variable's key
  // Part references: the node referred to and the side (1 left, 2 right). Pairs: the two
  // parts. Cells: the element and the rest.
  reg_node* first;
  reg_node* second;
  int32_t side;
};

}  // namespace C01

struct spill_node_C01 : CgRegalPooledObject<spill_node_C01, 127> {
  spill_node_C01* next;
  C01::reg_node* spilled;
  C01::reg_node* reload;
  C01::reg_node* replacement;
  C01::reg_node** word;  // the list word that held the spilled vertex
  int32_t path;
  int32_t cls;
  uintptr_t spillAnswer;  // the target's answer to the spill request, from the code pass
  void* fixedFrame;       // the spill's fixed frame location, when the frame gives one
};
