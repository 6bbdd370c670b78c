// The storage rounds over an allocator chain: what the first allocator refuses moves on,
// a refused location with a master takes its parameter's storage, unreferenced locations
// leave the register allocator, and what the colouring gives up is served next round by the
// next allocator.
#include "tests/compiler_core/codegen/TreeFixture.h"

#include "compiler_core/codegen/BeAutoStorageAllocator.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Accepts every location but those it is told to refuse, and gives up those it is told to
// spill.
class ScriptedAllocator final : public BeAutoStorageAllocator {
 public:
  explicit ScriptedAllocator(bool registers) : BeAutoStorageAllocator(registers ? 0 : 1), registers_(registers) {}
  bool IsRegisterAllocator() const override { return registers_; }
  bool IsFrameAllocator() const override { return !registers_; }
  void Reset() override {}
  bool FilterCandidates(CgLocationSet& set) override { return Keep(set, refuseAtFilter); }
  bool AssignStorage(CgLocationSet& set) override { return !Keep(set, refuseAtStorage); }
  void PrepareAllocation(CgLocationSet&, const SmallBitSet&, uintptr_t) override {}
  bool CollectSpills(CgLocationSet& set, CgLocationSet& spills) override {
    reviewed.push_back(set.Numbers());
    for (uint32_t number : set.Numbers())
      if (spill.count(number)) spills.Insert(*set.Table().Location(number));
    spill.clear();
    return !spills.Numbers().Empty();
  }
  void DescribeLocation(EbkSyncInfo&, const BeLocation&, uintptr_t, uintptr_t) override {}

  std::set<uint32_t> refuseAtFilter, refuseAtStorage, spill;
  std::vector<SmallBitSet> reviewed;

 private:
  // Leaves the refused ones in the set; true when any was left.
  static bool Keep(CgLocationSet& set, const std::set<uint32_t>& refused) {
    SmallBitSet left;
    for (uint32_t number : set.Numbers())
      if (refused.count(number)) left.Insert(number);
    set.Assign(left);
    return !left.Empty();
  }
  bool registers_;
};

class CgVariableAssignmentTest : public TreeFixture {
 protected:
  CgVariableAssignmentTest() {
    table.AddAllocator(frame);
    table.AddAllocator(registers);  // goes in front of the frame allocator
  }
  SmallBitSet Numbers(std::initializer_list<CgVariableLocation*> locations) {
    SmallBitSet numbers;
    for (CgVariableLocation* location : locations) numbers.Insert(uint32_t(location->Number()));
    return numbers;
  }

  ScriptedAllocator* frame = new ScriptedAllocator(false);      // owned by the table
  ScriptedAllocator* registers = new ScriptedAllocator(true);  // owned by the table
};

TEST_F(CgVariableAssignmentTest, RefusedLocationsMoveOnOrTakeTheirMastersStorage) {
  CgVariableLocation* parameter = Variable(byte);
  parameter->SetParameterFlag();
  CgVariableLocation* kept = Variable(byte);
  CgVariableLocation* refused = Variable(byte);
  CgVariableLocation* copy = Variable(byte);
  EXPECT_NE(Stop([&] { table.SetMaster(copy, kept); }).find("Master location is not a parameter"), std::string::npos);
  table.SetMaster(copy, parameter);
  registers->refuseAtFilter = {uint32_t(parameter->Number()), uint32_t(refused->Number()), uint32_t(copy->Number())};
  table.AssignInitial();
  EXPECT_EQ(table.Served(0), Numbers({kept}));
  EXPECT_EQ(table.Served(1), Numbers({parameter, refused, copy}));
  EXPECT_EQ(copy->Representative(), parameter);
  EXPECT_EQ(copy->Allocator(), frame);
  EXPECT_EQ(kept->Allocator(), registers);
  EXPECT_EQ(refused->Allocator(), frame);
}

TEST_F(CgVariableAssignmentTest, AfterLiveRangesUnreferencedAndUnsuitableLocationsReachTheFrame) {
  CgVariableLocation* kept = Variable(byte);
  CgVariableLocation* unsuitable = Variable(byte);
  CgVariableLocation* unreferenced = Variable(byte);
  registers->refuseAtStorage = {uint32_t(unsuitable->Number())};
  table.AssignAfterLiveRanges(Numbers({kept, unsuitable}));  // assigns first: nothing was assigned yet
  EXPECT_EQ(table.Served(0), Numbers({kept}));
  // The frame keeps serving only referenced locations; an unreferenced one just names it.
  EXPECT_EQ(table.Served(1), Numbers({unsuitable}));
  EXPECT_EQ(unreferenced->Allocator(), frame);
  EXPECT_EQ(unsuitable->Allocator(), frame);
}

TEST_F(CgVariableAssignmentTest, WhatTheColouringGivesUpIsServedByTheNextAllocatorNextRound) {
  CgVariableLocation* kept = Variable(byte);
  CgVariableLocation* spilled = Variable(byte);
  table.AssignAfterLiveRanges(Numbers({kept, spilled}));
  registers->spill = {uint32_t(spilled->Number())};
  EXPECT_TRUE(table.Reallocate());
  EXPECT_EQ(spilled->Allocator(), frame);
  EXPECT_EQ(table.Served(0), Numbers({kept}));
  EXPECT_EQ(table.Served(1), Numbers({spilled}));
  // The frame allocator reviewed only what it had before this walk.
  EXPECT_TRUE(frame->reviewed.back().Empty());
  EXPECT_FALSE(table.Reallocate());
  EXPECT_EQ(frame->reviewed.back(), Numbers({spilled}));

  // A location handed back takes part in the next assignment again.
  table.HandBack(*spilled);
  EXPECT_EQ(spilled->Allocator(), nullptr);
  table.AssignAfterLiveRanges(Numbers({kept, spilled}));
  EXPECT_EQ(spilled->Allocator(), registers);
}

TEST_F(CgVariableAssignmentTest, TheFrameAllocatorMustBeTheOnlyOne) {
  EXPECT_EQ(table.GetDefaultFrameAllocator(), frame);
  table.AddAllocator(new ScriptedAllocator(false));  // owned by the table
  EXPECT_NE(Stop([&] { table.GetDefaultFrameAllocator(); }).find("No default frame allocator"), std::string::npos);
}

}  // namespace
