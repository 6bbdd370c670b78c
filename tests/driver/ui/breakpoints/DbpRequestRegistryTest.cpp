// The request registry: physical breakpoints shared per address, kind and mask; failed
// placements leave nothing; one call per handler per stop and the stop's verdict;
// immediate events; deletions and unregistrations from inside a handler; system breaks
// and the usage lines.
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/DbpBreakHandler.h"
#include "driver/ui/breakpoints/DbpRequestRegistry.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/breakpoints/BreakTargetFake.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A handler double whose action runs inside the registry's dispatch, before the answer is
// returned. That lets a test change registrations while the registry is still working through an
// event.
struct CountingHandler : Dbp::BreakHandler {
  explicit CountingHandler(int answer = Dbp::kStop) : answer(answer) {}
  int OnBreak() override {
    ++calls;
    // An empty std::function throws when called, so handlers without an action skip the call.
    if (action)
      action();
    return answer;
  }
  int answer;
  int calls = 0;
  std::function<void()> action;
};

// The request covers count addresses in a row from address: Request(TduBreakWrite, 0x10, 3, ...)
// means 0x10, 0x11 and 0x12. The handler is passed as a plain pointer and stays owned by the test.
BpRequest Request(uint32_t kind, uint64_t address, uint32_t count, Dbp::BreakHandler* handler, uint64_t mask = 0) {
  BpRequest request;
  request.location = DkLocation(0, address);
  request.kind = kind;
  request.count = count;
  request.handler = handler;
  request.mask = mask;
  return request;
}

TduBreakEvent Event(uint32_t kind, uint64_t address, uint64_t mask = 0) { return {{0, address}, kind, mask}; }

// Drives the registry directly with hand-made events on bare addresses, so no program is loaded.
// What reaches the hardware side is read from target.log.
class RequestRegistryTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Bind();
    registry.SetTarget(&target);
  }
  // One stop with the given events.
  int Stop(std::initializer_list<TduBreakEvent> events) {
    // Starts a new stop: the verdict returns to kGoOn and handlers may be called again. Without it
    // a kStop from an earlier call would still show in the next result.
    registry.ResetForStop();
    for (const TduBreakEvent& event : events)
      registry.DispatchBreak(event);
    // Read after the last event, because each event can still raise the verdict.
    return registry.GetVerdict();
  }

  // Members are destroyed in reverse order, so the target outlives the registry that was given its
  // address.
  BreakTargetFake target;
  DbpRequestRegistry registry;
  CountingHandler handler;
};

TEST_F(RequestRegistryTest, OverlappingRangesShareThePhysicalBreakpointsOfTheOverlap) {
  BpRequest first = Request(TduBreakWrite, 0x10, 3, &handler);
  BpRequest second = Request(TduBreakWrite, 0x11, 3, &handler);
  ASSERT_TRUE(registry.RegisterRequest(first));
  ASSERT_TRUE(registry.RegisterRequest(second));
  // A log entry is the kind's number and the address in hex, so 2 is TduBreakWrite here. The
  // requests cover 0x10 to 0x12 and 0x11 to 0x13: six addresses asked for, four placed, because
  // 0x11 and 0x12 are shared.
  EXPECT_THAT(target.log, ElementsAre("add 2@10", "add 2@11", "add 2@12", "add 2@13"));
  target.log.clear();
  ASSERT_TRUE(registry.UnregisterRequest(first));
  // 0x11 and 0x12 stay placed, since the second request still uses them.
  EXPECT_THAT(target.log, ElementsAre("remove 2@10"));
  ASSERT_TRUE(registry.UnregisterRequest(second));
  // The log was not cleared in between, so its first entry is still the removal made for the first
  // request.
  EXPECT_THAT(target.log, ElementsAre("remove 2@10", "remove 2@11", "remove 2@12", "remove 2@13"));
  EXPECT_FALSE(registry.UnregisterRequest(second)) << "a request unregisters once";
}

TEST_F(RequestRegistryTest, KindAndMaskEachNeedTheirOwnPhysicalBreakpoint) {
  BpRequest code = Request(TduBreakFetch, 0x8024, 1, &handler);
  BpRequest read = Request(TduBreakRead, 0x8024, 1, &handler);
  BpRequest logged = Request(TduBreakRead, 0x8024, 1, &handler, 0xFF);
  ASSERT_TRUE(registry.RegisterRequest(code));
  ASSERT_TRUE(registry.RegisterRequest(read));
  ASSERT_TRUE(registry.RegisterRequest(logged));
  // The log does not show the mask. The repeated "add 1@8024" is what proves that the request with
  // mask 0xFF got a physical breakpoint of its own.
  EXPECT_THAT(target.log, ElementsAre("add 0@8024", "add 1@8024", "add 1@8024"));
}

TEST_F(RequestRegistryTest, AFailedPlacementLeavesNothingOfTheRequest) {
  // The third placement fails, at 0x22. The failed attempt is not logged; the two before it are
  // taken out again in the order they were placed.
  target.failAdd = 3;
  BpRequest request = Request(TduBreakRead, 0x20, 4, &handler);
  EXPECT_FALSE(registry.RegisterRequest(request));
  EXPECT_THAT(target.log, ElementsAre("add 1@20", "add 1@21", "remove 1@20", "remove 1@21"));
  EXPECT_EQ(registry.RegistrationCount(), 0u);

  // A shared address was not placed by the request, so it is not taken out either.
  BpRequest earlier = Request(TduBreakRead, 0x21, 1, &handler);
  target.failAdd = 0;
  ASSERT_TRUE(registry.RegisterRequest(earlier));
  target.log.clear();
  // failAdd is measured against this running count, so it has to restart for the 2 below to mean
  // the second placement of the next request.
  target.adds = 0;
  target.failAdd = 2;
  EXPECT_FALSE(registry.RegisterRequest(request));
  // 0x20 is the first placement, 0x21 is already held by the earlier request and needs none, and
  // 0x22 is the second, which fails. The rollback therefore removes 0x20 and leaves 0x21 alone.
  EXPECT_THAT(target.log, ElementsAre("add 1@20", "remove 1@20"));
  // The physical side is not enough: an event at 0x20 must also find no registration that still
  // leads to the handler.
  EXPECT_EQ(Stop({Event(TduBreakRead, 0x20)}), Dbp::kGoOn);
  EXPECT_EQ(handler.calls, 0);
}

TEST_F(RequestRegistryTest, AHandlerRunsOncePerStopAndTheStopKeepsTheLargestVerdict) {
  CountingHandler quiet(Dbp::kGoOn);
  BpRequest a = Request(TduBreakFetch, 0x8000, 1, &handler);
  BpRequest b = Request(TduBreakWrite, 0x0001, 1, &handler);
  BpRequest c = Request(TduBreakWrite, 0x0001, 2, &quiet);
  for (BpRequest* r : {&a, &b, &c})
    ASSERT_TRUE(registry.RegisterRequest(*r));

  // The fetch event calls handler through a. The write event matches b and c, but handler has
  // already run in this stop, so just quiet is called. The verdict is the larger of kStop and
  // kGoOn.
  EXPECT_EQ(Stop({Event(TduBreakFetch, 0x8000), Event(TduBreakWrite, 0x0001)}), Dbp::kStop);
  EXPECT_EQ(handler.calls, 1);
  EXPECT_EQ(quiet.calls, 1);
  // Address 0x0002 is covered by c alone, whose count is 2, so the verdict is quiet's kGoOn.
  EXPECT_EQ(Stop({Event(TduBreakWrite, 0x0002)}), Dbp::kGoOn);
  EXPECT_EQ(quiet.calls, 2);
  EXPECT_EQ(Stop({Event(TduBreakRead, 0x0001), Event(TduBreakWrite, 0x0001, 0xFF)}), Dbp::kGoOn)
      << "neither another kind nor another mask matches";
  EXPECT_EQ(Stop({}), Dbp::kGoOn);
  EXPECT_EQ(handler.calls, 1);
}

TEST_F(RequestRegistryTest, ImmediateEventsCallTheirHandlerEveryTimeAndLeaveTheVerdict) {
  // The handler answers kStop by default, so the kGoOn expected at the end shows that its answer
  // is ignored for this kind.
  BpRequest request = Request(TduBreakWriteImmediate, 0x0001, 1, &handler);
  ASSERT_TRUE(registry.RegisterRequest(request));
  // One reset for all three events keeps them in the same stop, where a handler of an ordinary
  // kind would run once.
  registry.ResetForStop();
  for (int i = 0; i < 3; ++i)
    registry.DispatchBreak(Event(TduBreakWriteImmediate, 0x0001));
  EXPECT_EQ(handler.calls, 3);
  EXPECT_EQ(registry.GetVerdict(), Dbp::kGoOn);
}

TEST_F(RequestRegistryTest, ARegistrationTakenOutDuringTheDispatchIsNotCalled) {
  CountingHandler later;
  BpRequest first = Request(TduBreakFetch, 0x8000, 1, &handler);
  BpRequest second = Request(TduBreakFetch, 0x8000, 1, &later);
  ASSERT_TRUE(registry.RegisterRequest(first));
  ASSERT_TRUE(registry.RegisterRequest(second));
  // Both requests match the same event and the first registered is called first, so the second
  // disappears after it was matched but before its turn. The registry must notice this instead of
  // calling a handler that may no longer exist.
  handler.action = [&] { registry.UnregisterRequest(second); };
  EXPECT_EQ(Stop({Event(TduBreakFetch, 0x8000)}), Dbp::kStop);
  EXPECT_EQ(handler.calls, 1);
  EXPECT_EQ(later.calls, 0);
  EXPECT_THAT(target.log, ElementsAre("add 0@8000")) << "the first still holds the address";
}

// A breakpoint whose action clears it: the category deletes it once the dispatch is over.
struct OwnedBreakpoint : DkUserBreakpointBase, Dbp::BreakHandler {
  explicit OwnedBreakpoint(DbpRequestRegistry& registry) : registry(registry) {}
  bool PrepareDelete() override { return true; }
  std::string GetText(bool) override { return "owned"; }
  bool IsEnabled() override { return true; }
  bool SetEnabled(bool) override { return true; }
  int OnBreak() override {
    // During a dispatch the deletion is only queued, so this object still exists for the rest of
    // the method.
    registry.DeferOrDeleteUserBreakpoint(this);
    aliveAfterAsking = true;
    return Dbp::kStop;
  }
  DbpRequestRegistry& registry;
  // Kept in the breakpoint so that the category can unregister the very request that was
  // registered.
  BpRequest request;
  bool aliveAfterAsking = false;
};

struct OwningCategory : DkUserBreakCategoryProvider {
  std::string GetName() override { return "OWNING"; }
  std::string GetDisplayName() override { return "Owning"; }
  bool SupportsBreakType(int32_t) override { return true; }
  // Unregisters first and deletes second, because the registration holds a pointer to this object
  // as its handler. The cast relies on the test attaching nothing but OwnedBreakpoint objects to
  // this category.
  bool DeleteBreakpoint(DkUserBreakpointBase* breakpoint) override {
    auto* owned = dynamic_cast<OwnedBreakpoint*>(breakpoint);
    owned->registry.UnregisterRequest(owned->request);
    ++deletions;
    delete owned;
    return true;
  }
  int deletions = 0;
};

TEST_F(RequestRegistryTest, ABreakpointClearedByItsOwnActionGoesAfterTheDispatch) {
  OwningCategory category;
  auto* first = new OwnedBreakpoint(registry);
  auto* second = new OwnedBreakpoint(registry);
  for (OwnedBreakpoint* b : {first, second}) {
    b->Attach(category);
    b->request = Request(TduBreakFetch, 0x8024, 1, b);
    ASSERT_TRUE(registry.RegisterRequest(b->request));
  }
  // Both breakpoints sit on one address and each asks for its own deletion while the event is
  // being dispatched. The two deletions are carried out before Stop returns.
  EXPECT_EQ(Stop({Event(TduBreakFetch, 0x8024)}), Dbp::kStop);
  EXPECT_TRUE(first->aliveAfterAsking);
  EXPECT_EQ(category.deletions, 2);
  EXPECT_EQ(registry.RegistrationCount(), 0u);
  EXPECT_THAT(kernel.Requests(), ElementsAre(9)) << "one notice for both";
  EXPECT_THAT(kernel.UserBreaks().Breakpoints(), IsEmpty());

  auto* outside = new OwnedBreakpoint(registry);
  outside->Attach(category);
  // No dispatch is running, so the breakpoint is deleted before this call returns and the pointer
  // must not be used afterwards. This deletion sends its own notice, the second 9 below.
  registry.DeferOrDeleteUserBreakpoint(outside);
  EXPECT_EQ(category.deletions, 3) << "outside a dispatch at once";
  EXPECT_THAT(kernel.Requests(), ElementsAre(9, 9));
}

TEST_F(RequestRegistryTest, SystemBreaksAreHitInOrderAndReadableUntilTheNextStop) {
  intptr_t first = 0;
  intptr_t second = 0;
  // The count of 7 is there to be ignored: a single address is placed, and the event at 0x8011
  // further down hits nothing.
  ASSERT_EQ(registry.AddSystemBreak(Request(TduBreakFetch, 0x8010, 7, nullptr), first), 0);
  ASSERT_EQ(registry.AddSystemBreak(Request(TduBreakFetch, 0x8024, 1, nullptr), second), 0);
  EXPECT_THAT(target.log, ElementsAre("add 0@8010", "add 0@8024")) << "a system break covers one address";
  BpRequest user = Request(TduBreakFetch, 0x8024, 1, &handler);
  ASSERT_TRUE(registry.RegisterRequest(user));
  // Recorded before the next stop begins, to show later that the reset discards it.
  registry.RecordHitId(4);

  EXPECT_EQ(Stop({Event(TduBreakFetch, 0x8011)}), Dbp::kGoOn);
  EXPECT_EQ(Stop({Event(TduBreakFetch, 0x8024), Event(TduBreakFetch, 0x8010)}), Dbp::kStop);
  // The handles come in the order of the events, 0x8024 before 0x8010, not in the order the breaks
  // were added.
  EXPECT_THAT(registry.CopyHitSystemBreaks(), ElementsAre(second, first));
  EXPECT_EQ(registry.GetHitSystemBreakCount(), 2);
  registry.RecordHitId(3);
  EXPECT_TRUE(registry.WasHit(3));
  EXPECT_FALSE(registry.WasHit(4)) << "ids of an earlier stop are gone";

  // With the user's handler answering kGoOn, the system break alone decides the verdict. When the
  // handler answered kStop above, kStop won, so kSystemBreakHit lies between the two.
  handler.answer = Dbp::kGoOn;
  EXPECT_EQ(Stop({Event(TduBreakFetch, 0x8024)}), Dbp::kSystemBreakHit);
  EXPECT_THAT(registry.CopyHitSystemBreaks(), ElementsAre(second));
  registry.ResetForStop();
  EXPECT_THAT(registry.CopyHitSystemBreaks(), IsEmpty());
  EXPECT_THAT(registry.HitIds(), IsEmpty());

  // The handle is good for one removal. A second try and a handle that was never given out both
  // answer -1.
  EXPECT_EQ(registry.RemoveSystemBreak(second), 0);
  EXPECT_EQ(registry.RemoveSystemBreak(second), -1);
  EXPECT_EQ(registry.RemoveSystemBreak(12345), -1);
  EXPECT_EQ(target.log.back(), "add 0@8024") << "the user request still holds the address";
}

TEST_F(RequestRegistryTest, ASystemBreakNeedsAResolvedLocationAndATarget) {
  intptr_t handle = 0;
  // A non-zero resolve result makes the call fail before anything is placed. Each cause of failure
  // is tried in turn: the location, the placement, then the missing target.
  target.resolveResult = 3;
  EXPECT_EQ(registry.AddSystemBreak(Request(TduBreakFetch, 0x8000, 1, nullptr), handle), -1);
  target.resolveResult = 0;
  target.failAdd = 1;
  EXPECT_EQ(registry.AddSystemBreak(Request(TduBreakFetch, 0x8000, 1, nullptr), handle), -1);
  registry.SetTarget(nullptr);
  EXPECT_EQ(registry.AddSystemBreak(Request(TduBreakFetch, 0x8000, 1, nullptr), handle), -1);
  // None of the three failed calls may leave a system break behind that this event could hit.
  EXPECT_EQ(Stop({Event(TduBreakFetch, 0x8000)}), Dbp::kGoOn);
}

TEST_F(RequestRegistryTest, UsageLinesAlignLocationAndKindName) {
  BpRequest code = Request(TduBreakFetch, 0x8024, 1, &handler);
  code.text = "bump";
  BpRequest data = Request(TduBreakWrite, 0x0001, 2, &handler);
  data.text = "x";
  ASSERT_TRUE(registry.RegisterRequest(code));
  ASSERT_TRUE(registry.RegisterRequest(data));
  intptr_t handle = 0;
  // Shares the physical breakpoint at 0x8024 with the code request, which is why three items are
  // expected below and not four.
  ASSERT_EQ(registry.AddSystemBreak(Request(TduBreakFetch, 0x8024, 1, nullptr), handle), 0);

  std::vector<std::string> lines;
  registry.DescribeRequestBreakpoints(data, lines);
  const std::string at1 = DkLocation(0, 1).ToString();
  const std::string at2 = DkLocation(0, 2).ToString();
  // The subtraction below is unsigned. A location text longer than 20 characters would wrap it to
  // a huge padding length, so the test ends here instead.
  ASSERT_LT(at1.size(), 20u);
  EXPECT_THAT(lines, ElementsAre(at1 + std::string(20 - at1.size(), ' ') + " [kind2           ] d",
                                 at2 + std::string(20 - at2.size(), ' ') + " [kind2           ] d"));

  std::vector<DbpUsageItem> items;
  ASSERT_EQ(registry.DescribePhysicalBreakpoints(items), 0);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_THAT(items[0].requests, ElementsAre("bump")) << "the system break is no user request";
  EXPECT_THAT(items[1].requests, ElementsAre("x"));

  target.describeFails = true;
  // Drops the two lines from before, so that an empty result really means nothing was written.
  lines.clear();
  registry.DescribeRequestBreakpoints(code, lines);
  EXPECT_THAT(lines, IsEmpty());
  EXPECT_EQ(registry.DescribePhysicalBreakpoints(items), -1);
}

}  // namespace
