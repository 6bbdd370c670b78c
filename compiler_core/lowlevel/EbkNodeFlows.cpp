// The flows of a node: both ends of every flow, the capacity classes of the growing lists and
// the two fixed slots of a code node.
#include "compiler_core/lowlevel/EbkNode.h"

#include "compiler_core/diag/MsConsole.h"

#include <algorithm>

namespace {

[[noreturn]] void Fail(const char* where, const char* text) {
  MsConsole::Instance().InternalError(where, text);
  __builtin_unreachable();
}

uint32_t IndexOf(EbkNode* const* array, uint32_t count, const EbkNode* node) {
  return static_cast<uint32_t>(std::find(array, array + count, node) - array);
}

// Takes the entry out, moving the later ones down.
void RemoveAt(EbkNode** array, uint32_t count, uint32_t index) {
  std::copy(array + index + 1, array + count, array + index);
}

}  // namespace

EbkNode::~EbkNode() { FreeFlowArrays(); }

void EbkNode::FreeFlowArrays() {
  if (fixedSlots_) return;
  delete[] to_;
  delete[] from_;
  to_ = from_ = nullptr;
  toCapacity_ = fromCapacity_ = 0;
}

void EbkNode::UseFixedFlowSlots(EbkNode** to, EbkNode** from) {
  FreeFlowArrays();
  fixedSlots_ = true;
  to_ = to;
  from_ = from;
  toCapacity_ = fromCapacity_ = 2;
}

uint32_t EbkNode::ActualAllocated(uint32_t n) {
  if (n == 0) return 0;
  for (uint32_t capacity : {2u, 16u, 64u, 256u, 1024u, 8192u, 65536u, 524288u})
    if (n <= capacity) return capacity;
  Fail("EbkNode::ActualAllocated", "too large number");
}

void EbkNode::Resize(EbkNode**& array, uint32_t& capacity, uint32_t oldCount, uint32_t count) {
  const uint32_t wanted = ActualAllocated(count);
  if (wanted == capacity) return;
  EbkNode** resized = wanted ? new EbkNode*[wanted] : nullptr;
  std::copy(array, array + std::min(oldCount, count), resized);
  delete[] array;
  array = resized;
  capacity = wanted;
}

bool EbkNode::HasSuccessor(const EbkNode* node) const { return IndexOf(to_, toCount_, node) < toCount_; }
bool EbkNode::HasPredecessor(const EbkNode* node) const { return IndexOf(from_, fromCount_, node) < fromCount_; }

void EbkNode::AddFlow(EbkNode* to) {
  if (!to) return;
  const bool forward = HasSuccessor(to);
  const bool backward = to->HasPredecessor(this);
  if (forward && backward) return;
  if (forward) Fail("EbkNode::AddFlow", "to node exists, but not from");
  if (backward) Fail("EbkNode::AddFlow", "from node exists, but not to");
  ReallocFlowIncTo(to);
  to->ReallocFlowIncFrom(this);
}

void EbkNode::ReallocFlowIncTo(EbkNode* node) {
  if (fixedSlots_) {
    if (toCount_ == 2) Fail("EbkNode::ReallocFlowIncTo", "too many 'to' code flows");
  } else {
    Resize(to_, toCapacity_, toCount_, toCount_ + 1);
  }
  to_[toCount_++] = node;
}

void EbkNode::ReallocFlowIncFrom(EbkNode* node) {
  if (fixedSlots_) {
    if (fromCount_ == 1) Fail("EbkNode::ReallocFlowIncFrom", "too many 'from' code flows");
  } else {
    Resize(from_, fromCapacity_, fromCount_, fromCount_ + 1);
  }
  from_[fromCount_++] = node;
}

void EbkNode::RemoveFlow(EbkNode* to) {
  if (toCount_ == 0 || !to || to->fromCount_ == 0) Fail("EbkNode::RemoveFlow", "no flow");
  const uint32_t forward = IndexOf(to_, toCount_, to);
  if (forward == toCount_) Fail("EbkNode::RemoveFlow", "to node not found");
  const uint32_t backward = IndexOf(to->from_, to->fromCount_, this);
  if (backward == to->fromCount_) Fail("EbkNode::RemoveFlow", "from node not found");
  RemoveAt(to_, toCount_, forward);
  if (!fixedSlots_) Resize(to_, toCapacity_, toCount_, toCount_ - 1);
  --toCount_;
  RemoveAt(to->from_, to->fromCount_, backward);
  if (!to->fixedSlots_) Resize(to->from_, to->fromCapacity_, to->fromCount_, to->fromCount_ - 1);
  --to->fromCount_;
}

void EbkNode::ClearFlows() {
  toCount_ = fromCount_ = 0;
  FreeFlowArrays();
}
