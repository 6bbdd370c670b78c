// Where the code pass says variables live: described once however often defined, statics never
// "not available", symbol-less variables tracked silently, register parameters keeping their
// last description, the pending record waiting for the next synchronisation point, and the
// internal error for a variable the pass cannot describe.
#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/CgCallCvm.h"
#include "compiler_core/lowlevel/EbkSyncInfo.h"
#include "compiler_core/codegen/phases/CgCodegenPhase.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records its descriptions; a register allocator when asked to be one.
class DescribingAllocator final : public BeAutoStorageAllocator {
 public:
  explicit DescribingAllocator(bool registers) : BeAutoStorageAllocator(0), registers_(registers) {}
  bool IsRegisterAllocator() const override { return registers_; }
  bool IsFrameAllocator() const override { return !registers_; }
  void Reset() override {}
  bool FilterCandidates(CgLocationSet&) override { return true; }
  bool AssignStorage(CgLocationSet&) override { return true; }
  void PrepareAllocation(CgLocationSet&, const SmallBitSet&, uintptr_t) override {}
  bool CollectSpills(CgLocationSet&, CgLocationSet&) override { return false; }
  void DescribeLocation(EbkSyncInfo& record, const BeLocation&, uintptr_t variable, uintptr_t part) override {
    ++described;
    record.SetOwnLocation(reinterpret_cast<const DiVariable*>(variable), int32_t(part));
  }
  int described = 0;

 private:
  bool registers_;
};

// Keeps the records the pass hands over.
class SyncKeepingInterface final : public RecordingInterface {
 public:
  void EmitStatementSync(EbkSyncInfo& record) override { records.emplace_back(&record); }
  std::vector<std::unique_ptr<EbkSyncInfo>> records;
};

class CgVariableTrackingTest : public TreeFixture {
 protected:
  // Storage kind 2 is automatic, 1 static.
  PaSymbol* NewSymbol(uint8_t storageKind = 2) {
    variable_entry* record = alloc_variable(storageKind);
    record->type = byte->FrontEndType();
    return VariableSymbolFor(record);
  }
  CgVariableLocation* Named(BeAutoStorageAllocator* allocator) {
    CgVariableLocation* location = maker.MakeLocation(byte, true, NewSymbol(), 0, false, 0, nullptr);
    location->SetAllocator(allocator);
    return location;
  }
  void ExpectNeverNotAvailable(CgVariableLocation* s);
  // The entries of the record the next statement takes; none when nothing was pending.
  std::vector<EbkVariableLocationEntry> Flushed() {
    const size_t before = syncs.records.size();
    code.EndDebugRecords();
    if (syncs.records.size() == before) return {};
    return syncs.records.back()->Variables();
  }

  DescribingAllocator frame{false};
  DescribingAllocator registers{true};
  SyncKeepingInterface syncs;
  CgCodegenPhase code{syncs, table};
};

TEST_F(CgVariableTrackingTest, AVariableDefinedTwiceIsDescribedOnceAndNotAvailableAfterItDies) {
  CgVariableLocation* v = Named(&frame);
  code.Add(v);
  code.Add(v);
  EXPECT_EQ(frame.described, 1);
  EXPECT_EQ(Flushed().size(), 1u);
  code.Remove(v);
  const std::vector<EbkVariableLocationEntry> after = Flushed();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].kind, EbkVariableLocationEntry::kUnavailable);
  code.Remove(v);  // no longer located: nothing more
  EXPECT_TRUE(Flushed().empty());
}

TEST_F(CgVariableTrackingTest, AStaticIsNeverNotAvailable) {
  // A read-only static and a writable global: the table keeps the second as a variable that is
  // live into blocks, yet both stay at their symbols.
  for (CgVariableLocation* s : {static_cast<CgVariableLocation*>(table.StaticLocation(byte, NewSymbol(1), 0, 1)),
                                maker.MakeLocation(byte, false, NewSymbol(1), 0, false, 0, nullptr)}) {
    SCOPED_TRACE(s->Number());
    ExpectNeverNotAvailable(s);
  }
}

void CgVariableTrackingTest::ExpectNeverNotAvailable(CgVariableLocation* s) {
  SmallBitSet liveIn;
  liveIn.Insert(uint32_t(s->Number()));
  code.BeginBlock(liveIn, 0);
  const std::vector<EbkVariableLocationEntry> described = Flushed();
  ASSERT_EQ(described.size(), 1u);
  EXPECT_EQ(described[0].kind, EbkVariableLocationEntry::kOwnLocation);
  code.BeginBlock(SmallBitSet(), 0);  // leaves the live-in set: stays located
  code.BeginBlock(liveIn, 0);
  EXPECT_TRUE(Flushed().empty());  // still located: not described again
  code.Remove(s);  // dies: no entry, and live again it is its own location once more
  EXPECT_TRUE(Flushed().empty());
  code.BeginBlock(liveIn, 0);
  const std::vector<EbkVariableLocationEntry> again = Flushed();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].kind, EbkVariableLocationEntry::kOwnLocation);
}

TEST_F(CgVariableTrackingTest, WithoutSymbolAVariableIsTrackedSilently) {
  CgVariableLocation* t = Variable(byte);
  t->SetAllocator(&frame);
  code.Add(t);
  code.Remove(t);
  EXPECT_EQ(frame.described, 0);
  EXPECT_TRUE(Flushed().empty());
}

TEST_F(CgVariableTrackingTest, ARegisterParameterKeepsItsDescriptionWhenItDies) {
  CgVariableLocation* p = Named(&registers);
  p->SetParameterFlag();
  CgVariableLocation* q = Named(&frame);
  q->SetParameterFlag();
  code.Add(p);
  code.Add(q);
  EXPECT_EQ(Flushed().size(), 2u);
  code.Remove(p);
  code.Remove(q);  // a parameter in memory is not available after it dies
  const std::vector<EbkVariableLocationEntry> after = Flushed();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].kind, EbkVariableLocationEntry::kUnavailable);
}

TEST_F(CgVariableTrackingTest, ACallWithoutCallPointLeavesThePendingRecordForTheNextStatement) {
  std::unique_ptr<CgCallCvm> call(maker.MakeCall(3, byte, nullptr, maker.MakeBeginCall(nullptr), nullptr, nullptr, 0,
                                                 0, nullptr, 0, 0, 0, nullptr, CgAccessRef(), nullptr, false));
  code.Add(Named(&frame));
  std::array<void*, 3> record{};
  code.BeforeNode(*call, reinterpret_cast<CgTreeRewriter::Record*>(record.data()));
  code.AfterNode(*call, reinterpret_cast<CgTreeRewriter::Record*>(record.data()));
  EXPECT_EQ(Flushed().size(), 1u);
}

TEST_F(CgVariableTrackingTest, ACallWithCallAndReturnPointsTakesThePendingChanges) {
  constexpr uintptr_t kWord = 5;  // the callee's attribute word: no debug record
  constexpr uint32_t kReturnPoint = 3;
  std::unique_ptr<CgCallCvm> call(maker.MakeCall(3, byte, nullptr, maker.MakeBeginCall(nullptr), nullptr, nullptr, 0,
                                                 0, nullptr, 0, kWord, kReturnPoint, nullptr, CgAccessRef(), nullptr,
                                                 false));
  CgVariableLocation* before = Named(&frame);
  code.Add(before);
  std::array<void*, 3> record{};
  code.BeforeNode(*call, reinterpret_cast<CgTreeRewriter::Record*>(record.data()));
  code.Remove(before);
  code.AfterNode(*call, reinterpret_cast<CgTreeRewriter::Record*>(record.data()));
  ASSERT_NE(call->CallPoint(), nullptr);
  ASSERT_EQ(call->CallPoint()->Variables().size(), 1u);
  EXPECT_EQ(call->CallPoint()->Variables()[0].kind, EbkVariableLocationEntry::kOwnLocation);
  ASSERT_NE(call->ReturnPoint(), nullptr);
  ASSERT_EQ(call->ReturnPoint()->Variables().size(), 1u);
  EXPECT_EQ(call->ReturnPoint()->Variables()[0].kind, EbkVariableLocationEntry::kUnavailable);
  EXPECT_TRUE(Flushed().empty());
  // Neither record belongs to the call.
  delete call->CallPoint();
  delete call->ReturnPoint();
}

TEST_F(CgVariableTrackingTest, AVariableWithNeitherStorageAllocatorNorStaticPlaceStops) {
  CgVariableLocation* v = Named(nullptr);
  EXPECT_NE(Stopped([&] { code.Add(v); }).find("[CgCodegenPhase::Add]: Unknown location type"), std::string::npos);
}

}  // namespace
