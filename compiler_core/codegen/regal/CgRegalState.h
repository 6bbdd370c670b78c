// The allocator's module state and the helpers its files share: the intrusive lists of
// vertices, value numbers, the recording of interferences and preferences. Private to the
// allocator's folder.
#pragma once

#include "compiler_core/codegen/regal/CgRegal.h"
#include "compiler_core/codegen/regal/CgRegalModule.h"
#include "compiler_core/codegen/regal/CgRegisterChooser.h"
#include "compiler_core/codegen/regal/CgRegisterFile.h"
#include "compiler_core/util/GeWordTable.h"
#include "compiler_core/util/SmallBitSet.h"

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace C01 {

// What lives only for one function; the interface, its description, the chooser and the
// register file are the module state's (CgRegalModule.h).
struct State {
  reg_node* queueHead = nullptr;
  reg_node* queueTail = nullptr;
  reg_node active{};  // the head of the live vertices, in activation order
  SmallBitSet liveVariables;
  int32_t nextNumber = 0;
  // Every vertex by its number.
  std::vector<reg_node*> vertices;
  // The unresolved saturated vertices, in no particular order: few even in a large graph, they
  // are all the coalescing test weighs.
  std::vector<reg_node*> constraining;
  // Hard interference: one bit per pair, in words of 64 partners keyed by the lower number and
  // the upper one's word (a value live across a large function fills whole words).
  GeWordTable hardWords;
  // Every soft entry by (owner number, partner number): the test of a soft partner is asked of
  // vertices whose lists grow long as others are coalesced into them.
  GeWordTable softEntries;
  // The live holders of values at a block's start (scratch of forget_values_C01).
  std::vector<reg_node*> holders;
  int64_t frequency = 1;
  uintptr_t currentNode = 0;

  // Per-function scratch of the colouring: tables stamped with a generation number.
  uint32_t generation = 0;
  std::vector<uint32_t> partnerStamp;
  std::vector<pref_node*> partnerEntry;
  std::vector<uint32_t> classStamp;
  std::vector<pref_node*> classEntry;
  std::vector<int64_t> scores;
  reg_node colourable{};
  // The colourable list indexed for the simplify choice, which would otherwise walk it all
  // while its first has a positive weight: each vertex's place (by number; the front counts
  // down and the end up, so places follow the list), the vertices of weight <= 0 by place,
  // the others by weight, then most room (degree - k smallest), then place.
  std::vector<int64_t> colourPlaceOf;
  int64_t colourFront = 0;
  int64_t colourBack = 0;
  std::set<std::pair<int64_t, int32_t>> simplifyFree;
  std::set<std::tuple<int32_t, int32_t, int64_t, int32_t>> simplifyByWeight;
  reg_node spill{};
  // The spill list's vertices in entry order (its list order: vertices only leave it), and
  // each one's place in it by vertex number.
  std::vector<reg_node*> spillEntries;
  std::vector<int32_t> spillEntryOf;
  // Register variables and reloads in the spill list by cost per pressure, then place: the
  // first is the spill choice. A vertex is keyed by the ratio it had when keyed
  // (`spillRatioOf`, by number), which is never above the one it has: it is keyed again only
  // when its ratio falls or when it comes first (a value live across a function loses
  // pressure, and so gains ratio, from each of thousands of partners).
  std::set<std::pair<double, int32_t>> spillByCost;
  std::vector<double> spillRatioOf;
  // The places of the spill list's vertices of each k, and per k how many of them left the
  // list from the front: the first of the largest k present ends the choice by k.
  std::vector<std::vector<int32_t>> spillByK;
  std::vector<size_t> spillByKLeft;
};

State& S();
inline CgRegalModuleState& M() { return CgRegalState(); }

[[noreturn]] void Fail(const char* place, const std::string& text);
void CheckVertex(const reg_node* node, const char* place);

// The table entries of the register description: how many registers of `registerClass` one
// value of `valueClass` can occupy, and the class of the registers two classes share.
int16_t Blocking(int32_t valueClass, int32_t registerClass);
// The same table taken once, for loops over many partners.
struct BlockingTable {
  const int16_t* cells;
  int32_t classCount;
  int16_t operator()(int32_t valueClass, int32_t registerClass) const {
    return cells[registerClass * classCount + valueClass];
  }
};
BlockingTable Blockings();
int16_t Meet(int32_t a, int32_t b);
// The registers of a class in the description, whatever the function reserved.
int32_t DescriptionCount(int32_t cls);
int32_t DescriptionRegister(int32_t cls, int32_t i);
bool RegistersOverlap(int32_t a, int32_t b);
bool Coloured(const reg_node* v);

// Circular doubly linked lists with a head node of kind 4.
void InitHead(reg_node& head);
bool Empty(const reg_node& head);
void IntoList(reg_node& head, reg_node* v);
void IntoFirst(reg_node& head, reg_node* v);
void OutOfList(reg_node* v);
reg_node* Succ(const reg_node& head, const reg_node* v);  // null at the end

// Vertices.
reg_node* NewNode(int32_t style, int32_t cls, bool activate);
reg_node* NewStructureNode(int32_t kind);
void IntoActiveList(reg_node* v);
void Die(reg_node* v);

// Values: creation, counting, parts and containment.
ValueNumber* NewLeaf();
void Hold(ValueNumber* value);
void Drop(ValueNumber* value);
ValueNumber* ValuePart(ValueNumber* value, int32_t path);
ValueNumber* BuildValueNumber(ValueNumber* old, int32_t path, ValueNumber* part);
// The path from `whole` down to `part` (0 when equal), or -1 when `whole` does not contain it.
int32_t ContainsPath(const ValueNumber* whole, const ValueNumber* part);
void KillValue(reg_node* n, int32_t path);

inline reg_node* Vertex(int32_t number) { return S().vertices[size_t(number)]; }
// After a change of the vertex's degree or resolution: puts it in the list of constraining
// vertices (unresolved and saturated) or takes it out.
void UpdateConstraining(reg_node* v);

// Interferences.
void Interference(reg_node* x, reg_node* y, bool soft, int32_t path);
bool FindHard(const reg_node* a, const reg_node* b);
inf_node* FindSoft(const reg_node* a, const reg_node* b);
// Every vertex of a node list in order; `place` names the caller in errors.
template <class Visit>
void ForEachInList(reg_node* list, const char* place, Visit visit);

}  // namespace C01

template <class Visit>
void C01::ForEachInList(reg_node* list, const char* place, Visit visit) {
  while (list) {
    if (list->kind == kVertex) {
      visit(list);
      return;
    }
    if (list->kind != kCell) Fail(place, "Illegal node type " + std::to_string(list->kind));
    if (list->first) visit(list->first);
    list = list->second;
  }
}
