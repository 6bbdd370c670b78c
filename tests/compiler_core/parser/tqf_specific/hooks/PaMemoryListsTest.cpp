// The memory lists: one memory per pointer representation (a memory with a heap preferred),
// memories the target cannot place void in or that are disabled left out, the heap memories,
// and the top memories no other memory's pointers convert beyond.
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaAllocationFunctionHooks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaFrontEndHooks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaMemoryLists.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const SsIntegralType two_bytes(16, false);

enum : uint8_t { kNear = near_memory, kFar, kTiny, kNearTwin, kFarWithHeap, kApart, kRefused, kDisabled };

// Places anything but void in the refused memory; pointers convert along `wider`.
class ListingTarget final : public CountingTargetControl {
public:
  PaType* MemoryAttributeType(PaType* type, uint8_t memory, const source_position*) override {
    return memory == kRefused ? nullptr : type->WithMemoryAttribute(memory);
  }
  PaType* DefaultMemoryPointee(PaType* type, const source_position*) override {
    return type->HasMemoryAttribute() ? type : type->WithMemoryAttribute(kNear);
  }
  bool PointerConvertible(PaType* from, PaType* to, ConversionMessage*) override {
    uint8_t source = from->PointedToType()->MemoryAttribute(), target = to->PointedToType()->MemoryAttribute();
    return source == target || wider[source].count(target) != 0;
  }

  std::map<uint8_t, std::set<uint8_t>> wider{{kTiny, {kNear, kFar, kFarWithHeap}}, {kNear, {kFar, kFarWithHeap}}};
};

class MemoryLists : public ObjectsFixture {
protected:
  MemoryLists() {
    PaTargetStuff::Install(listing);
    fe_adapter_hooks.apply_default_memory_attribute = PaDefaultMemoryPointee;
    struct Memory {
      uint8_t number;
      const char* keyword;
      uint16_t code;
      bool heap;
      bool enabled;
    } memories[] = {
        {kNear, "__near", 10, true, true},      {kFar, "__far", 11, false, true},
        {kTiny, "__tiny", 12, false, true},     {kNearTwin, "__twin", 10, false, true},
        {kFarWithHeap, "__farh", 11, true, true}, {kApart, "__apart", 13, false, true},
        {kRefused, "__refused", 14, true, true}, {kDisabled, "__disabled", 15, true, false},
    };
    for (const Memory& m : memories) {
      PaTypeToOther::Instance().RegisterMemoryAttribute(m.number, m.code, &two_bytes, 2, 1, false, m.enabled, m.heap);
      pa_register_memory_keyword(m.keyword, m.number, true, nullptr);
      PaPointerType::InsertIndexType(m.number, integer(ik_int)->AsInteger());
    }
    pa_reset_memory_lists();
  }
  ~MemoryLists() override {
    pa_reset_memory_lists();
    fe_adapter_hooks.apply_default_memory_attribute = nullptr;
  }

  ListingTarget listing;
};

TEST_F(MemoryLists, OneMemoryPerRepresentationAndTheTopOnes) {
  const PaMemoryLists& lists = pa_memory_lists();
  // The default memory first; the near twin shares its pointers and has no heap; the far memory
  // with a heap takes the place of the plain far one.
  EXPECT_EQ(lists.distinct, (std::vector<uint8_t>{kNear, kFarWithHeap, kTiny, kApart}));
  EXPECT_EQ(lists.heap, (std::vector<uint8_t>{kNear, kFarWithHeap}));
  EXPECT_EQ(lists.top, (std::vector<uint8_t>{kFarWithHeap, kApart}));
  EXPECT_EQ(pa_distinct_memory(3), kApart);
  EXPECT_EQ(pa_distinct_memory(4), 255);
  EXPECT_EQ(pa_top_memory(2), 255);
  EXPECT_EQ(pa_heap_memory(1), kFarWithHeap);
}

// What the allocation operators' names are checked against: a heap in the named memory, else
// the memory a plain pointer to void points into.
TEST_F(MemoryLists, AllocationOperatorMemories) {
  EXPECT_TRUE(PaMemoryHasHeap(kFarWithHeap));
  EXPECT_FALSE(PaMemoryHasHeap(kFar));
  EXPECT_EQ(PaDefaultDataMemoryAttribute(), kNear);
}

}  // namespace
