// Sets of a function's variable locations, held as their numbers in the variable table. The
// optimizer's output hands such sets to the tree factory, the storage allocators receive them,
// and access records are made from them. A set made from one location remembers that it still
// is exactly that location until it changes. Iteration is in number order.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>

class BeLocation;
class CgVariableTab;

class BeLocationSet {
 public:
  class ItorImpl {
   public:
    virtual ~ItorImpl() = default;
    virtual ItorImpl* Clone() const = 0;
    virtual BeLocation* Current() const = 0;
    virtual void Next() = 0;
    virtual bool Equal(const ItorImpl& other) const = 0;
  };

  virtual ~BeLocationSet() = default;
  virtual bool Contains(const BeLocation& location) const = 0;
  virtual void UnionWith(const BeLocationSet& other) = 0;
  virtual void Insert(const BeLocation& location) = 0;
  virtual bool Erase(const BeLocation& location) = 0;
  // Both owned by the caller.
  virtual ItorImpl* Begin() const = 0;
  virtual ItorImpl* End() const = 0;
};

class CgLocationSet final : public BeLocationSet {
 public:
  class CgItorImpl final : public ItorImpl {
   public:
    CgItorImpl(const CgLocationSet* set, int64_t current) : set_(set), current_(current) {}
    ItorImpl* Clone() const override { return new CgItorImpl(set_, current_); }
    BeLocation* Current() const override;
    void Next() override;
    bool Equal(const ItorImpl& other) const override;
    bool IsEnd() const;

   private:
    const CgLocationSet* set_;
    int64_t current_;  // -1 at the end
  };

  explicit CgLocationSet(const CgVariableTab& table) : table_(&table) {}
  CgLocationSet(const CgVariableTab& table, const BeLocation& location);
  CgLocationSet(const CgVariableTab& table, const SmallBitSet& numbers) : table_(&table), numbers_(numbers) {}
  CgLocationSet(const CgLocationSet& other) = default;
  CgLocationSet& operator=(const CgLocationSet&) = delete;

  bool Contains(const BeLocation& location) const override;
  void UnionWith(const BeLocationSet& other) override;
  void Insert(const BeLocation& location) override;
  bool Erase(const BeLocation& location) override;
  ItorImpl* Begin() const override;
  ItorImpl* End() const override { return new CgItorImpl(nullptr, -1); }

  void Assign(const SmallBitSet& numbers);
  bool IsSingleton() const { return singleton_; }
  const SmallBitSet& Numbers() const { return numbers_; }
  const CgVariableTab& Table() const { return *table_; }

 private:
  const CgVariableTab* table_;
  SmallBitSet numbers_;
  bool singleton_ = false;
};

// The number of a location in a set; a location the table has not numbered is an error.
uint32_t CgLocationNumber(const BeLocation& location);
