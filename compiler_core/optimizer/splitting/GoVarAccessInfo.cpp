// The records of one variable's accesses: writes and reads by block, escaping addresses, and the
// direct accesses by interval.
#include "compiler_core/optimizer/splitting/GoVarAccessInfo.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>

// A part of another variable is tracked whatever its own type, so a scalar member gets intervals
// while a scalar that stands alone does not.
bool GoIsTrackedVariable(const GoVar& variable) {
  PaType* type = variable.Type();
  if (variable.EnclosingVariable()) return true;
  return type && (type->AsStruct() || type->AsUnion() || type->AsArray() || type->AsPointer());
}

bool GoIsScalarType(PaType* type) { return type && type->AsScalar() != nullptr; }

bool GoHasStaticStorage(const GoVar& variable) {
  PaSymbol* symbol = variable.Symbol();
  const PaDataSymbol* data = symbol ? symbol->AsDataSymbol() : nullptr;
  return data && data->HasStaticStorage();
}

// Offset and size together form the key: a 4-byte and a 2-byte access at offset 0 land in separate
// intervals, {0, 4} and {0, 2}, although they overlap. Callers check HasOffset first.
void GoVarAccessInfo::Append(GoIndExprCvm& node) {
  IntervalAt(node.Offset(), static_cast<int32_t>(node.Type()->Size())).nodes.push_back(&node);
}

// A store of part of a variable is recorded as a read and a write.
void GoVarAccessInfo::Note(GoIndExprCvm& node) {
  // Only the last entry is compared, so the two records of one node collapse only when they come
  // back to back.
  if (accesses_.empty() || accesses_.back() != &node) accesses_.push_back(&node);
}

// The reference points into a std::map: later insertions leave it valid, but erasing or clearing
// the interval does not.
GoAccessInterval& GoVarAccessInfo::IntervalAt(int32_t offset, int32_t size) {
  auto [entry, made] = intervals_.try_emplace({offset, size});
  if (made) {
    entry->second.offset = offset;
    entry->second.size = size;
  }
  return entry->second;
}

// The first write block, the write-once answer, the opaque mark and the address records keep their
// values.
void GoVarAccessInfo::ForgetAccesses() {
  intervals_.clear();
  accesses_.clear();
}

void GoVarAccessInfo::RecordWrite(const GoBasicBlock* block, GoIndExprCvm& node, bool tracked) {
  Note(node);
  // A second write clears writtenOnce_ even in the same block; a variable without a write still
  // answers true.
  if (firstWriteBlock_)
    writtenOnce_ = false;
  else
    firstWriteBlock_ = block;
  if (!tracked || node.Kind() == go_volatile_use) return;
  // A volatile store must stay a store of the variable's own memory.
  if (node.HasOffset() && !node.IsVolatileAccess())
    Append(node);
  else
    opaque_ = true;
}

void GoVarAccessInfo::RecordRead(const GoBasicBlock* block, GoIndExprCvm& node, bool tracked) {
  Note(node);
  // Until a write is recorded firstWriteBlock_ is null, so a read recorded earlier clears the
  // flag, and nothing sets it again.
  if (block != firstWriteBlock_) readInFirstWriteBlock_ = false;
  if (!tracked) return;
  const bool isVolatile = node.IsVolatileAccess();
  if (!isVolatile && node.Kind() == go_load && node.HasOffset())
    Append(node);
  else if (isVolatile || node.Kind() == go_load)
    opaque_ = true;
}

void GoVarAccessInfo::RecordAddressUse(const GoVarAddrCvm& address) {
  // After DropAddressUses the next use starts a new list here.
  if (!addressUses_) {
    addressUses_ = std::make_unique<std::vector<const GoVarAddrCvm*>>();
    addressTaken_ = true;
    readInFirstWriteBlock_ = false;
  }
  addressUses_->push_back(&address);
}

void GoVarAccessInfo::RemoveAccess(const GoIndExprCvm& node) {
  accesses_.erase(std::remove(accesses_.begin(), accesses_.end(), &node), accesses_.end());
  auto found = intervals_.find({node.Offset(), static_cast<int32_t>(node.Type()->Size())});
  if (found == intervals_.end()) return;
  std::vector<GoIndExprCvm*>& nodes = found->second.nodes;
  nodes.erase(std::remove(nodes.begin(), nodes.end(), &node), nodes.end());
  // An interval left without nodes would still look like an accessed range.
  if (nodes.empty()) intervals_.erase(found);
}
