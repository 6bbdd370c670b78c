// What each variable holds while value numbering walks a function's blocks: for every
// variable written or read whole, and for every scalar part of one accessed at a known offset
// (an element at a constant index, a member) or at an address of a known number (an element at
// an index held in a variable), and for every scalar read or written through a pointer (at a
// constant offset from a numbered base address), the number of the value it holds and the type
// it was accessed with. What pointers read is forgotten at every write that may reach it: a
// call, a store through another base, a store to a variable a pointer may reach. A block starts from what all its predecessors agree on when it is entered
// after all of them (refined by the test that led into it when there is one), and from
// nothing when a predecessor is still to come (a loop entry) or is not a plain jump; a
// variable its predecessors hold different values of comes in with the number of its merge
// definition at the block (a part of one with a number of its own).
// Every write kills what the data flow says it may touch; without a data flow, everything.
// Read-only initialised data is never written: a load of it, whole or in part, takes the
// number of the constant its initializer holds there. What each walked block ends with stays
// for the questions asked after the walk: what a load would read at a block's end, and which
// values the variable read at a block's entry may hold there.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class GoBasicBlock;
class GoFunction;
class GoIndExprCvm;
class GoConstCvm;
class GoRootCvm;
class GoSwitchCvm;
class GoUseDef;
class GoVar;
class PaType;
class SmallBitSet;
class ValueNumberDictionary;

class GoVariableContentTable {
public:
  GoVariableContentTable(GoFunction& function, ValueNumberDictionary& dictionary);
  ~GoVariableContentTable();

  // With inheritance on, a variable or a part of one that the block does not know yet and
  // has not written takes the value it held at the end of the block's
  // immediate dominator when nothing on the way between may write the variable: equal reads
  // in blocks apart get one number. Global CSE numbers a function so; the rewriting modes do
  // not use it.
  void SetInheritance(bool on) { inheritance_ = on; }

  void EnterBlock(const GoBasicBlock* block);
  // Keeps what the block ends with for the blocks after it.
  void LeaveBlock(const GoBasicBlock* block);

  // Whether value numbering tracks the access's place: a non-volatile load or store of a whole
  // variable, of a scalar part at a known offset, or of a scalar part at a numbered address.
  bool IsTracked(const GoIndExprCvm& access) const;
  // The number of a load: what its variable holds, else its initial value's or a fresh number,
  // which it then holds.
  uint32_t LoadNumber(const GoIndExprCvm& load);
  // Whether the tracked store writes the number its variable already holds; never for a store
  // through a pointer.
  bool Holds(const GoIndExprCvm& store, uint32_t number) const;
  // Kills what the access, call or assembly node may write, then, for a tracked store,
  // records the number stored.
  void Write(const GoIndExprCvm& node, uint32_t number);
  // Kills what the node may write and records nothing.
  void Kill(const GoIndExprCvm& node);
  void KillAll() {
    current_.clear();
    killedAll_ = true;
  }

  // The byte constant the variable is known to hold at the offset at this point of the walk
  // (a one-byte part whose number stands for a constant); null when nothing is known there.
  const GoConstCvm* ByteConstantAt(int32_t variable, int32_t offset) const;
  // After a copy of `string` into the variable's bytes: the first `count` characters are known,
  // up to and including a NUL, and a NUL after the string when it ends before `count`; every
  // other part of the variable is forgotten. `element` is the one-byte type they are read with.
  void StoreString(int32_t variable, const std::string& string, uint64_t count, PaType* element);

  // After the walk: the number the access's place holds at the end of the block (with the
  // access's type); 0 when that end does not know it or the access is not tracked.
  uint32_t NumberAt(const GoIndExprCvm& access, const GoBasicBlock* block) const;
  // Whether the number stands for what a variable held when its block was entered: the value
  // its predecessors disagree on, or the block's first read of it before anything in the block
  // may have written it.
  bool IsEntryValue(uint32_t number) const { return entryValues_.count(number) != 0; }
  // The block an entry value belongs to, with what the variable holds at the end of each of its
  // predecessors, in the order of the label's uses; null when one of them does not know.
  const GoBasicBlock* EntryInputs(uint32_t number, const PaType* type,
                                  std::vector<std::pair<const GoBasicBlock*, uint32_t>>& inputs) const;
  // The numbers of the constants that the entry value `number` of a variable of type `type`
  // may be: the variable's contents at the ends of every predecessor of its block, in the
  // order of the label's uses. False when one of them is not a constant of that type or a
  // predecessor's end is not known.
  bool EntryCandidates(uint32_t number, const PaType* type, std::vector<uint32_t>& constants) const;

private:
  struct Content {
    uint32_t number;
    PaType* type;
    bool operator==(const Content& other) const { return number == other.number && type == other.type; }
  };
  // A variable's number, the offset of the part and, for a part at no known offset, the number
  // of its address (0 for the others). What is read through a pointer has variable -1, the
  // constant offset from its base address and the base address's number.
  using Place = std::tuple<int32_t, int32_t, uint32_t>;
  using State = std::map<Place, Content>;

  Place PlaceOf(const GoIndExprCvm& access) const;
  // Forgets every part of the variable.
  void Forget(int32_t variable);
  // Forgets the parts of the store's variable that the store may write: at known offsets those it
  // overlaps; a store at a numbered address may write any part, and any store may write the parts
  // at numbered addresses.
  void ForgetOverlapped(const GoIndExprCvm& store);
  // The variables a pointer may reach: what the alias answers call exposed, visible or
  // reachable indirectly.
  const SmallBitSet& PointerReachable();
  // Whether a write of the variable may change what some pointer reads: the variable, what
  // encloses it or the memory tied to them is reachable through pointers.
  bool ReachedThroughPointers(const GoVar& variable);

  // The uses of the block's label whose blocks' ends it starts from; false when it starts empty.
  bool Predecessors(const GoBasicBlock* block, std::vector<const GoUseDef*>& uses) const;
  // The number a whole variable comes into a merge block with when its predecessors hold
  // different values of it: the number of its merge definition there; 0 when it is dead there.
  uint32_t MergedNumber(const GoBasicBlock* block, const Place& place, PaType* type);
  // What the one way into the block says: x == c after a test, x == case after a switch.
  void Refine(const GoBasicBlock* block, const GoUseDef& use);
  void RefineBySwitch(const GoSwitchCvm& selector, const GoUseDef& use);
  // The number of the constant that read-only initialised data holds where the load reads it,
  // else a fresh number.
  uint32_t InitialNumber(const GoIndExprCvm& load);
  // The number of a constant the table keeps alive for the dictionary's records.
  uint32_t Keep(GoConstCvm* constant);
  // The inherited value of the place at the entry of the block; 0 when there is none.
  uint32_t Inherited(const Place& place, PaType* type, const GoBasicBlock* block);
  // The number standing for the place's unknown value at a block's entry (end: at its end).
  uint32_t Unknown(const Place& place, PaType* type, int32_t block, bool end);
  // What may be written on the paths from the end of `dominator` to the entry of `block`.
  const SmallBitSet& WrittenOnTheWay(const GoBasicBlock* dominator, const GoBasicBlock* block);
  // The same set by a backward walk over every block between.
  std::unique_ptr<SmallBitSet> WalkOnTheWay(const GoBasicBlock* dominator, const GoBasicBlock* block) const;
  // The same set from the sets of the blocks on its predecessors' dominator chains; null with
  // `missing` set to the first of those blocks whose own set is not known yet, or with
  // `missing` null when a chain leaves the tree.
  std::unique_ptr<SmallBitSet> ClimbOnTheWay(const GoBasicBlock* dominator, const GoBasicBlock* block,
                                             const GoBasicBlock*& missing) const;

  // A variable's value on entry to a block: the block's number and the variable's place.
  struct EntryValue {
    int32_t block;
    Place place;
    PaType* type;
  };

  GoFunction& function_;
  ValueNumberDictionary& dictionary_;
  State current_;
  // The current block, and what in it may have been written so far.
  const GoBasicBlock* block_ = nullptr;
  bool killedAll_ = false;
  std::unique_ptr<SmallBitSet> written_;
  std::map<uint32_t, EntryValue> entryValues_;
  std::vector<std::unique_ptr<State>> ends_;
  // The case values and initial values made into constants, which the dictionary's records
  // point at.
  std::vector<std::unique_ptr<GoConstCvm>> constants_;
  std::unique_ptr<SmallBitSet> pointerReachable_;
  bool inheritance_ = false;
  std::map<std::tuple<Place, PaType*, int32_t, bool>, uint32_t> unknowns_;
  std::map<int32_t, std::unique_ptr<SmallBitSet>> onTheWay_;
};
