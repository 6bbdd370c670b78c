// The memory mapper: cells and bases of addresses and their classification.
#include "compiler_core/lowlevel/ect/tracker/EctMemoryMapper.h"

#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

namespace {

bool IsSum(const EctValueNumberRef& value) {
  return value.IsOperator(EctValueNumber::kAdd) || value.IsOperator(EctValueNumber::kSub);
}

// Only a constant second operand counts: `p + 8` and `p - 8` qualify, `p + i` does not.
bool IsConstantOffset(const EctValueNumberRef& value) { return IsSum(value) && value.SecondOperand().IsConstant(); }

}  // namespace

// Strips at most one constant offset and then looks for a sum starting at the base. For base `p`,
// both `p + i` and `(p + i) + 4` are indexed, while `p + 4` reduces to `p` and is not.
bool EctMemoryMapper::Base::IsIndexedAccess(const EctValueNumberRef& address) const {
  if (!Trackable()) return false;
  const EctValueNumberRef x = IsConstantOffset(address) ? address.FirstOperand() : address;
  return IsSum(x) && x.FirstOperand().SameValue(base);
}

EctMemoryMapper::EctMemoryMapper(const EctMemoryRules& rules, uint32_t space) : rules_(rules), space_(space) {
  uint8_t byteOrder = 0;
  rules_.LookUpSpace(space_, byteOrder, addressWidth_);
}

EctMemoryMapper::~EctMemoryMapper() = default;

// Numbers are handed out in order of first request. A new cell has no base yet, which is how
// MapAccess recognises one it must still classify.
EctMemoryMapper::Cell& EctMemoryMapper::GetCell(const EctValueNumberRef& address) {
  std::unique_ptr<Cell>& cell = cells_[address->Id()];
  if (cell) return *cell;
  cell = std::make_unique<Cell>(Cell{nextCell_++, address});
  if (cellTable_.size() <= cell->number) cellTable_.resize(cell->number + 1, nullptr);
  cellTable_[cell->number] = cell.get();
  return *cell;
}

// Constant offsets are peeled off recursively, so `(p + 8) + 4` ends at the base of `p`. The
// answer is kept per address and not revised later.
EctMemoryMapper::Base& EctMemoryMapper::GetBase(const EctValueNumberRef& address) {
  if (auto found = bases_.find(address->Id()); found != bases_.end()) return *found->second;
  Base* base = nullptr;
  if (IsConstantOffset(address)) {
    base = &GetBase(address.FirstOperand());
  } else if (IsSum(address)) {
    // A variable sum joins its first operand's base only if that operand was mapped before and is
    // trackable. Otherwise `p + i` becomes a base of its own, so the order of mapping matters.
    if (auto first = bases_.find(address.FirstOperand()->Id()); first != bases_.end() && first->second->Trackable())
      base = first->second;
  }
  if (!base) {
    auto made = std::make_unique<Base>();
    made->base = address;
    made->index = uint32_t(baseTable_.size());
    made->unknown = rules_.IsUnknownBase(space_, address);
    made->mayBeAliased = !rules_.IsPrivate(space_, address, addressWidth_);
    // A frame base gets a set of its own, because its cells are judged one by one instead of
    // sharing one answer.
    if (rules_.IsFrameBase(space_, address)) made->aliased = std::make_unique<SmallBitSet>();
    base = made.get();
    baseTable_.push_back(std::move(made));
  }
  bases_[address->Id()] = base;
  return *base;
}

namespace {

// Cells are keyed by the address's value number, so an address that is a location behind masks
// that keep it whole must be the location plus its offset: else a store through a register
// holding the masked address and a load at the location itself would be two objects.
EctValueNumberRef Canonical(const EctValueNumberRef& address) {
  PaLocation location = PaLocation::MakeDefault();
  EctValueNumberRef offset;
  if (address.IsLocation() || !address.SplitLocation(location, offset)) return address;
  EctValueNumberRef at = address;
  while (!at.IsLocation()) at = at.FirstOperand();
  return at + offset;
}

}  // namespace

// Maps one cell per byte: four bytes at `p + 8` give the cells of `p + 8` to `p + 11`. `bytes`
// keeps them in address order, which the set `cells` does not promise.
EctMemoryMapper::Access EctMemoryMapper::MapAccess(const EctValueNumberRef& given, uint32_t bytes) {
  const EctValueNumberRef address = Canonical(given);
  Access access;
  Base& base = GetBase(address);
  access.imprecise = base.unknown || base.IsIndexedAccess(address);
  access.aliased = base.mayBeAliased && !base.aliased;
  for (uint32_t k = 0; k < bytes; ++k) {
    const EctValueNumberRef at = k == 0 ? address : address + EctValueNumberRef::FromConstant(k);
    Cell& cell = GetCell(at);
    access.cells.Insert(cell.number);
    access.bytes.push_back(cell.number);
    // A cell is classified once and keeps its first base, even when a later access reaches it
    // through another. Only this access's aliased flag may still need raising.
    if (cell.base) {
      if (base.aliased && base.aliased->Contains(cell.number)) {
        access.aliased = true;
        aliased_.Insert(cell.number);
      }
      continue;
    }
    all_.Insert(cell.number);
    cell.base = &base;
    base.cells.Insert(cell.number);
    if (base.aliased) {
      // Privacy is asked for each byte's address, so one access can cover both kinds. A single
      // cell that is not private makes the whole access aliased, but only such cells enter the
      // aliased sets.
      if (!rules_.IsPrivate(space_, at, addressWidth_)) {
        base.aliased->Insert(cell.number);
        aliased_.Insert(cell.number);
        access.aliased = true;
      } else {
        base.aliased->Erase(cell.number);
      }
    } else if (base.mayBeAliased) {
      aliased_.Insert(cell.number);
    }
    if (access.imprecise) imprecise_.Insert(cell.number);
  }
  return access;
}

// A cell at a known place adds nothing, not even itself. The answer comes from the sets as they
// stand, so the same cells may expand to more once further accesses are mapped.
SmallBitSet EctMemoryMapper::ExpandAliases(const SmallBitSet& cells) {
  SmallBitSet out;
  SmallBitSet visited;
  for (uint32_t number : cells) {
    const Cell* cell = CellOf(number);
    if (!cell || !cell->base || !visited.Insert(cell->base->index)) continue;
    const Base& base = *cell->base;
    if (base.IsIndexedAccess(cell->address)) {
      // An unknown index can reach the cells of its own base; for a frame base, only those that
      // are not private.
      out.UnionWith(base.aliased ? *base.aliased : base.cells);
    } else if (base.unknown) {
      // Every aliased cell but the base's own private ones.
      SmallBitSet own = base.cells;
      if (base.aliased) own.Subtract(*base.aliased);
      out.UnionWith(SmallBitSet::Difference(aliased_, own));
    }
  }
  return out;
}
