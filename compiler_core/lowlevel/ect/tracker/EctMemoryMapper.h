// The cells of one memory space: one per byte address (by the address's value number, so equal
// addresses share a cell), each with the base its address has without a constant offset, and
// the classification the memory rules give them: which cells other addresses may reach
// (aliased), which an access of unknown or indexed address made (imprecise), and which cells
// an access may overlap.
#pragma once

#include "compiler_core/lowlevel/ect/EctValueNumber.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class EctMemoryRules;

class EctMemoryMapper {
public:
  struct Base {
    EctValueNumberRef base;
    SmallBitSet cells;
    // Frame bases decide per cell: the aliased ones.
    std::unique_ptr<SmallBitSet> aliased;
    // In creation order.
    uint32_t index = 0;
    bool unknown = false;
    bool mayBeAliased = false;
    // Not unknown, and private or deciding per cell: indexed addresses join it.
    bool Trackable() const { return !unknown && (!mayBeAliased || aliased); }
    // The base plus a non-constant index (and perhaps a constant).
    bool IsIndexedAccess(const EctValueNumberRef& address) const;
  };
  struct Cell {
    uint32_t number;
    EctValueNumberRef address;
    Base* base = nullptr;
  };
  struct Access {
    SmallBitSet cells;
    // In address order.
    std::vector<uint32_t> bytes;
    bool imprecise = false;
    bool aliased = false;
  };

  static constexpr uint32_t kFirstCell = 2;

  EctMemoryMapper(const EctMemoryRules& rules, uint32_t space);
  EctMemoryMapper(const EctMemoryMapper&) = delete;
  EctMemoryMapper& operator=(const EctMemoryMapper&) = delete;
  ~EctMemoryMapper();

  Access MapAccess(const EctValueNumberRef& address, uint32_t bytes);
  Cell& GetCell(const EctValueNumberRef& address);
  Base& GetBase(const EctValueNumberRef& address);
  // Null for a number no cell has.
  const Cell* CellOf(uint32_t number) const { return number < cellTable_.size() ? cellTable_[number] : nullptr; }
  // The cells the given ones may overlap.
  SmallBitSet ExpandAliases(const SmallBitSet& cells);

  const SmallBitSet& AllCells() const { return all_; }
  const SmallBitSet& AliasedCells() const { return aliased_; }
  const SmallBitSet& ImpreciseCells() const { return imprecise_; }
  int32_t AddressWidth() const { return addressWidth_; }

private:
  const EctMemoryRules& rules_;
  uint32_t space_;
  int32_t addressWidth_ = 0;
  uint32_t nextCell_ = kFirstCell;
  // By value-number id, so that the numbers and all that follows from them repeat run by run.
  std::map<uint32_t, std::unique_ptr<Cell>> cells_;
  std::vector<Cell*> cellTable_;
  std::map<uint32_t, Base*> bases_;
  std::vector<std::unique_ptr<Base>> baseTable_;
  SmallBitSet all_;
  SmallBitSet aliased_;
  SmallBitSet imprecise_;
};
