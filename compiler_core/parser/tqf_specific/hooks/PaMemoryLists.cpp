// The memory lists: which memories pointers reach, which of them are on top, which have heaps.
#include "compiler_core/parser/tqf_specific/hooks/PaMemoryLists.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <algorithm>
#include <optional>

namespace {

constexpr uint8_t kPastTheEnd = 255;

std::optional<PaMemoryLists>& lists() {
  static std::optional<PaMemoryLists> computed;
  return computed;
}

// Whether the memory is enabled and the target places void in it; asked quietly.
bool memory_can_hold_void(uint8_t memory) {
  if (!PaTypeToOther::Instance().IsEnabled(memory)) return false;
  DeliveryModeGuard quiet(MsConsole::kQuiet);
  try {
    return PaTargetStuff::Instance().MemoryAttributeType(PaVoidTypeOf(), memory, nullptr) != nullptr;
  } catch (const PaTargetControl::Failure&) {
    return false;
  }
}

// The pointer to void in the memory, when it exists, is indexed and stays in that memory.
PaPointerType* void_pointer_in(uint8_t memory) {
  PaPointerType* pointer = PaVoidTypeOf()->WithMemoryAttribute(memory)->PointerTo();
  if (!pointer || !pointer->PointerIndexType()) return nullptr;
  PaType* pointee = pointer->PointedToType();
  return pointee->HasMemoryAttribute() && pointee->MemoryAttribute() == memory ? pointer : nullptr;
}

uint8_t memory_of(PaType* pointer) { return pointer->PointedToType()->MemoryAttribute(); }

// One pointer per representation: a later memory of the same representation replaces the
// earlier one only when it has a heap and the earlier one has none.
void collect(std::vector<PaType*>& pointers, PaType* candidate) {
  const PaTypeToOther& map = PaTypeToOther::Instance();
  uint8_t memory = memory_of(candidate);
  for (PaType*& kept : pointers) {
    if (kept->Parst() != candidate->Parst()) continue;
    if (map.HasHeap(memory) && !map.HasHeap(memory_of(kept))) kept = candidate;
    return;
  }
  pointers.push_back(candidate);
}

bool converts(PaType* from, PaType* to) { return from != to && from->IsConvertibleTo(to); }

// The pointers none of the others convert beyond: taken pass by pass from the working set, a
// pointer that converts into two or more of the top ones found so far that are not themselves
// ordered staying for the next pass.
std::vector<PaType*> top_pointers(std::vector<PaType*> working) {
  std::vector<PaType*> top;
  for (;;) {
    std::vector<PaType*> converting;
    size_t before = top.size();
    for (PaType* pointer : working) {
      bool any = std::any_of(working.begin(), working.end(), [&](PaType* other) { return converts(pointer, other); });
      (any ? converting : top).push_back(pointer);
    }
    if (top.size() == before) return top;
    std::vector<PaType*> next;
    for (PaType* pointer : converting) {
      std::vector<PaType*> reached;
      for (PaType* candidate : top)
        if (converts(pointer, candidate)) reached.push_back(candidate);
      if (reached.size() < 2) continue;
      size_t unordered = std::count_if(reached.begin(), reached.end(), [&](PaType* candidate) {
        return std::none_of(reached.begin(), reached.end(), [&](PaType* other) { return converts(other, candidate); });
      });
      if (unordered >= 2) next.push_back(pointer);
    }
    working = next;
  }
}

PaMemoryLists compute() {
  PaMemoryLists result;
  std::vector<PaType*> pointers;
  PaType* generic = PaVoidTypeOf()->PointerTo();
  if (generic && generic->PointedToType()->HasMemoryAttribute()) pointers.push_back(generic);
  for (unsigned memory = 0; memory < 256; ++memory) {
    if (!PaType::MemoryAttributeName(uint8_t(memory)) || !memory_can_hold_void(uint8_t(memory))) continue;
    if (PaType* pointer = void_pointer_in(uint8_t(memory))) collect(pointers, pointer);
  }
  for (PaType* pointer : pointers) {
    result.distinct.push_back(memory_of(pointer));
    if (PaTypeToOther::Instance().HasHeap(memory_of(pointer))) result.heap.push_back(memory_of(pointer));
  }
  for (PaType* pointer : top_pointers(pointers)) result.top.push_back(memory_of(pointer));
  return result;
}

uint8_t at(const std::vector<uint8_t>& list, size_t index) { return index < list.size() ? list[index] : kPastTheEnd; }

}  // namespace

const PaMemoryLists& pa_memory_lists() {
  if (!lists()) lists() = compute();
  return *lists();
}

void pa_reset_memory_lists() { lists().reset(); }

uint8_t pa_distinct_memory(size_t index) { return at(pa_memory_lists().distinct, index); }
uint8_t pa_top_memory(size_t index) { return at(pa_memory_lists().top, index); }
uint8_t pa_heap_memory(size_t index) { return at(pa_memory_lists().heap, index); }
