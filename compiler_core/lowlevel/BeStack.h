// The back end's model of what the generated code has on a machine stack at the current
// point of emission: elements with a kind and a size, top first, so that the target can ask
// how far away an element is, pop down to an element of a kind, or release elements and pop
// them later. Every change of depth also goes to the function's stack-usage record, which
// keeps the current and the deepest depth of each stack.
#pragma once

#include "compiler_core/util/GeIndexMap.h"

#include <cstdint>
#include <list>

// Which machine stack is meant; its number indexes the depths of a usage record.
class BeStackKey {
public:
  explicit BeStackKey(uint32_t number) : number_(number) {}
  uint32_t Index() const { return number_; }

private:
  uint32_t number_;
};

// The stack usage of one function: current and deepest depth per stack (unsigned), the
// depths at entry and one word for the function's output data.
class BeStackUsage {
public:
  explicit BeStackUsage(const BeStackKey& identifier) : identifier_(identifier) {}

  const BeStackKey& Identifier() const { return identifier_; }
  const GeIndexMap& Current() const { return current_; }
  const GeIndexMap& Deepest() const { return deepest_; }
  const GeIndexMap& EntrySnapshot() const { return snapshot_; }
  uint32_t Word() const { return word_; }
  void SetWord(uint32_t word) { word_ = word; }

  void SetDepth(const BeStackKey& key, int32_t depth);
  void AddDepth(const BeStackKey& key, int32_t delta);
  void TakeSnapshot() { snapshot_ = current_; }

private:
  void RaiseDeepest(const BeStackKey& key);

  BeStackKey identifier_;
  GeIndexMap current_;
  GeIndexMap deepest_;
  GeIndexMap snapshot_;
  uint32_t word_ = 0;
};

class BeStack {
public:
  struct Element {
    // 0: released.
    uint16_t kind;
    uint32_t size;
    uint32_t word = 0;
  };
  using Position = std::list<Element>::iterator;

  // A null key stands for the usage record's identifier; with neither the stack is fatal.
  BeStack(const BeStackKey* key, BeStackUsage* usage);
  explicit BeStack(BeStackUsage* usage) : BeStack(nullptr, usage) {}
  BeStack(const BeStack&) = delete;
  BeStack& operator=(const BeStack&) = delete;
  // Elements left mean the pushes and pops of the target do not match: fatal.
  virtual ~BeStack() noexcept(false);

  virtual void Enter(int32_t depth);
  virtual void Leave();
  virtual Position Begin() { return elements_.begin(); }
  virtual Position End() { return elements_.end(); }
  virtual Position Push(uint16_t kind, uint32_t size);
  virtual uint32_t Pop();
  virtual uint32_t PopToElement(uint16_t kind);
  virtual uint32_t SizeToElement(uint16_t kind) const;
  virtual uint32_t Release(Position position);
  virtual void ReleaseToElement(uint16_t kind);
  virtual uint32_t PopReleased();
  virtual uint32_t SizeOfReleased() const;
  virtual uint32_t OffsetToElement(Position position) const;
  virtual int32_t Total() const { return total_; }

  // The depth without the checks and the snapshot of Enter.
  void Reset(int32_t depth);
  void AdjustDepth(int32_t delta);
  const BeStackKey& Key() const { return *key_; }

private:
  void ChangeDepth(int32_t delta);

  const BeStackKey* key_;
  BeStackUsage* usage_;
  std::list<Element> elements_;
  int32_t total_ = 0;
};
