// What each variable holds while value numbering walks a function's blocks: for every
// variable written or read whole, and for every scalar part of one accessed at a known offset
// (an element at a constant index, a member), the number of the value it holds and the type it
// was accessed with. A block starts from what all its predecessors agree on when it is entered
// after all of them (refined by the test that led into it when there is one), and from
// nothing when a predecessor is still to come (a loop entry) or is not a plain jump.
// Every write kills what the data flow says it may touch; without a data flow, everything.
// Read-only initialised data is never written: a load of it, whole or in part, takes the
// number of the constant its initializer holds there.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class GoBasicBlock;
class GoFunction;
class GoIndExprCvm;
class GoConstCvm;
class GoRootCvm;
class GoSwitchCvm;
class GoUseDef;
class PaType;
class ValueNumberDictionary;

class GoVariableContentTable {
public:
  GoVariableContentTable(GoFunction& function, ValueNumberDictionary& dictionary);
  ~GoVariableContentTable();

  void EnterBlock(const GoBasicBlock* block);
  // Keeps what the block ends with for the blocks after it.
  void LeaveBlock(const GoBasicBlock* block);

  // Whether value numbering tracks the access's place: a non-volatile load or store of a whole
  // variable or of a scalar part at a known offset.
  bool IsTracked(const GoIndExprCvm& access) const;
  // The number of a load: what its variable holds, else its initial value's or a fresh number,
  // which it then holds.
  uint32_t LoadNumber(const GoIndExprCvm& load);
  // Whether the tracked store writes the number its variable already holds.
  bool Holds(const GoIndExprCvm& store, uint32_t number) const;
  // Kills what the access, call or assembly node may write, then, for a tracked store,
  // records the number stored.
  void Write(const GoIndExprCvm& node, uint32_t number);
  // Kills what the node may write and records nothing.
  void Kill(const GoIndExprCvm& node);
  void KillAll() { current_.clear(); }

private:
  struct Content {
    uint32_t number;
    PaType* type;
    bool operator==(const Content& other) const { return number == other.number && type == other.type; }
  };
  // A variable's number and the offset of the part.
  using Place = std::pair<int32_t, int32_t>;
  using State = std::map<Place, Content>;

  static Place PlaceOf(const GoIndExprCvm& access);
  // Forgets every part of the variable; of a tracked store's own variable only the parts it overlaps.
  void Forget(int32_t variable);
  void ForgetOverlapped(const GoIndExprCvm& store);

  // The uses of the block's label whose blocks' ends it starts from; false when it starts empty.
  bool Predecessors(const GoBasicBlock* block, std::vector<const GoUseDef*>& uses) const;
  // What the one way into the block says: x == c after a test, x == case after a switch.
  void Refine(const GoBasicBlock* block, const GoUseDef& use);
  void RefineBySwitch(const GoSwitchCvm& selector, const GoUseDef& use);
  // The number of the constant that read-only initialised data holds where the load reads it,
  // else a fresh number.
  uint32_t InitialNumber(const GoIndExprCvm& load);
  // The number of a constant the table keeps alive for the dictionary's records.
  uint32_t Keep(GoConstCvm* constant);

  GoFunction& function_;
  ValueNumberDictionary& dictionary_;
  State current_;
  std::vector<std::unique_ptr<State>> ends_;
  // The case values and initial values made into constants, which the dictionary's records
  // point at.
  std::vector<std::unique_ptr<GoConstCvm>> constants_;
};
