// Both low-level break registries against one table of cases: physical breakpoints shared
// per address and kind, failed placements that leave nothing, one call per stop and the
// stop's verdict, immediate events, deletions and unregistrations from inside a handler,
// system breaks and the usage lines; then what only one of them does.
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/DbpBreakHandler.h"
#include "driver/ui/breakpoints/DbpRequestRegistry.h"
#include "driver/ui/breakpoints/DbuLowLevelBreakRegistry.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/breakpoints/BreakTargetFake.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A handler for either registry: counts its calls, runs the test's action, answers.
struct CountingHandler : Dbp::BreakHandler, DbuLowLevelBreakHandler {
  // Answers kStop unless told otherwise, so a handler that was called normally shows in the
  // verdict too.
  explicit CountingHandler(int answer = Dbp::kStop) : answer(answer) {}
  // The registries call different overloads, one without and one with an argument; both end in
  // Called, so the counts mean the same on either side.
  int OnBreak() override { return Called(); }
  int OnBreak(intptr_t) override { return Called(); }
  // The call is counted before the action runs, and `answer` is read after it. An action must
  // therefore not destroy its own handler at once, which is why OwnedBreakpoint asks the registry
  // to delete it.
  int Called() {
    ++calls;
    // Calling an empty std::function would throw, and most handlers here have no action.
    if (action)
      action();
    return answer;
  }
  int answer;
  int calls = 0;
  std::function<void()> action;
};

// Builds a request for `count` addresses starting at `address`. System breaks pass a null handler,
// and `text` stays at its default unless a test sets it.
BpRequest Request(uint32_t kind, uint64_t address, uint32_t count, CountingHandler* handler, uint64_t mask = 0) {
  BpRequest request;
  request.location = DkLocation(0, address);
  request.kind = kind;
  request.count = count;
  request.handler = handler;
  request.mask = mask;
  return request;
}

// Takes the same kind, address and mask as Request, so an event can be written to match a request
// exactly.
TduBreakEvent Event(uint32_t kind, uint64_t address, uint64_t mask = 0) { return {{0, address}, kind, mask}; }

// How a user request enters and leaves each registry.
struct RequestSide {
  // This registry knows a request by the object itself, so the same BpRequest has to be passed to
  // Add, Remove and Describe.
  bool Add(BpRequest& request) { return registry.RegisterRequest(request); }
  bool Remove(BpRequest& request) { return registry.UnregisterRequest(request); }
  void Describe(BpRequest& request, std::vector<std::string>& lines) {
    registry.DescribeRequestBreakpoints(request, lines);
  }
  DbpRequestRegistry registry;
};

struct LowLevelSide {
  bool Add(BpRequest& request) {
    // The downcast is valid because Request accepts only a CountingHandler. It is needed to reach
    // the handler's other base, the one this registry takes.
    auto* handler = static_cast<CountingHandler*>(request.handler);
    // The map entry is created here as 0 and passed as the place for the new handle. Result 0
    // means success and becomes the bool the shared tests expect.
    return registry.AddLowLevelBreak(handler, request, request.count, handles[&request]) == 0;
  }
  // The entry stays in the map after a removal, so a second Remove passes the old handle again and
  // the registry itself has to turn it down.
  bool Remove(BpRequest& request) { return registry.RemoveLowLevelBreak(handles[&request]) == 0; }
  void Describe(BpRequest& request, std::vector<std::string>& lines) {
    registry.DescribeRequestBreakpoints(handles[&request], lines);
  }
  DbuLowLevelBreakRegistry registry;
  // Keyed by the request's address, so a request must not be moved or copied between Add and
  // Remove.
  std::map<const BpRequest*, intptr_t> handles;
};

template <typename Side>
class LowLevelBreaksTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Bind();
    side.registry.SetTarget(&target);
  }
  // One stop with the given events.
  int Stop(std::initializer_list<TduBreakEvent> events) {
    // The reset comes first, as verdict and hits add up over the events of one stop. Events are
    // dispatched in the order given, and the verdict is read only after the last.
    side.registry.ResetForStop();
    for (const TduBreakEvent& event : events)
      side.registry.DispatchBreak(event);
    return side.registry.GetVerdict();
  }

  // Declared before `side`, so it is destroyed after the registry that holds a pointer to it.
  BreakTargetFake target;
  Side side;
  CountingHandler handler;
};

using Sides = testing::Types<RequestSide, LowLevelSide>;
// Every TYPED_TEST below runs once per side. The fixture is a dependent base there, hence the
// `this->` before its members.
TYPED_TEST_SUITE(LowLevelBreaksTest, Sides);

// The first range is 0x10 to 0x12 and the second 0x11 to 0x13, so the second adds only 0x13.
// Taking out the first frees only 0x10, as 0x11 and 0x12 are still held.
TYPED_TEST(LowLevelBreaksTest, OverlappingRangesShareThePhysicalBreakpointsOfTheOverlap) {
  BpRequest first = Request(TduBreakWrite, 0x10, 3, &this->handler);
  BpRequest second = Request(TduBreakWrite, 0x11, 3, &this->handler);
  ASSERT_TRUE(this->side.Add(first));
  ASSERT_TRUE(this->side.Add(second));
  EXPECT_THAT(this->target.log, ElementsAre("add 2@10", "add 2@11", "add 2@12", "add 2@13"));
  this->target.log.clear();
  ASSERT_TRUE(this->side.Remove(first));
  EXPECT_THAT(this->target.log, ElementsAre("remove 2@10"));
  ASSERT_TRUE(this->side.Remove(second));
  // The log was not cleared after the first removal, so its line is still at the front.
  EXPECT_THAT(this->target.log, ElementsAre("remove 2@10", "remove 2@11", "remove 2@12", "remove 2@13"));
  EXPECT_FALSE(this->side.Remove(second)) << "a request goes once";
}

// The kind is part of what makes a breakpoint shared: fetch and read at 0x8024 are placed
// separately.
TYPED_TEST(LowLevelBreaksTest, ACodeAndAReadBreakpointAtOneAddressHoldTwo) {
  BpRequest code = Request(TduBreakFetch, 0x8024, 1, &this->handler);
  BpRequest read = Request(TduBreakRead, 0x8024, 1, &this->handler);
  ASSERT_TRUE(this->side.Add(code));
  ASSERT_TRUE(this->side.Add(read));
  EXPECT_THAT(this->target.log, ElementsAre("add 0@8024", "add 1@8024"));
  EXPECT_EQ(this->Stop({Event(TduBreakRead, 0x8024)}), Dbp::kStop);
  // Both requests have the same handler. In the registry that calls each registration, 2 here
  // would mean that the read event had met the fetch request as well.
  EXPECT_EQ(this->handler.calls, 1);
}

TYPED_TEST(LowLevelBreaksTest, AFailedPlacementLeavesNothingOfTheRequest) {
  // The third placement fails, so 0x20 and 0x21 are already in and have to be taken out again;
  // 0x23 is not tried.
  this->target.failAdd = 3;
  BpRequest request = Request(TduBreakRead, 0x20, 4, &this->handler);
  EXPECT_FALSE(this->side.Add(request));
  EXPECT_THAT(this->target.log, ElementsAre("add 1@20", "add 1@21", "remove 1@20", "remove 1@21"));
  EXPECT_EQ(this->Stop({Event(TduBreakRead, 0x20)}), Dbp::kGoOn);

  // A shared address was not placed by the request, so it is not taken out either.
  BpRequest earlier = Request(TduBreakRead, 0x21, 1, &this->handler);
  this->target.failAdd = 0;
  ASSERT_TRUE(this->side.Add(earlier));
  this->target.log.clear();
  // The count of placements starts again, so `failAdd` = 2 refers to the next Add alone. That one
  // places 0x20, shares 0x21 with `earlier` and fails at 0x22, its second placement; only 0x20 is
  // rolled back.
  this->target.adds = 0;
  this->target.failAdd = 2;
  EXPECT_FALSE(this->side.Add(request));
  EXPECT_THAT(this->target.log, ElementsAre("add 1@20", "remove 1@20"));
  // `earlier` is still registered but covers 0x21 only, so a read at 0x20 reaches nobody.
  EXPECT_EQ(this->Stop({Event(TduBreakRead, 0x20)}), Dbp::kGoOn);
  EXPECT_EQ(this->handler.calls, 0);
}

// The cases show the order kGoOn, then kSystemBreakHit, then kStop: the larger one wins whichever
// event comes first.
TYPED_TEST(LowLevelBreaksTest, TheStopKeepsTheLargestVerdict) {
  CountingHandler quiet(Dbp::kGoOn);
  BpRequest stopping = Request(TduBreakFetch, 0x8000, 1, &this->handler);
  BpRequest going = Request(TduBreakWrite, 0x0001, 2, &quiet);
  ASSERT_TRUE(this->side.Add(stopping));
  ASSERT_TRUE(this->side.Add(going));
  intptr_t system = 0;
  // The count of 5 is ignored, so 0x8011 is not covered, which the fifth case relies on.
  ASSERT_EQ(this->side.registry.AddSystemBreak(Request(TduBreakFetch, 0x8010, 5, nullptr), system), 0);
  EXPECT_THAT(this->target.log, ElementsAre("add 0@8000", "add 2@1", "add 2@2", "add 0@8010"))
      << "a system break covers one address";

  struct Case {
    std::vector<TduBreakEvent> events;
    int verdict;
  };
  const Case cases[] = {
      {{Event(TduBreakWrite, 0x0001), Event(TduBreakFetch, 0x8000)}, Dbp::kStop},
      {{Event(TduBreakFetch, 0x8010), Event(TduBreakFetch, 0x8000)}, Dbp::kStop},
      {{Event(TduBreakFetch, 0x8010), Event(TduBreakWrite, 0x0002)}, Dbp::kSystemBreakHit},
      {{Event(TduBreakWrite, 0x0002)}, Dbp::kGoOn},
      {{Event(TduBreakFetch, 0x8011), Event(TduBreakRead, 0x0001)}, Dbp::kGoOn},
      {{}, Dbp::kGoOn},
  };
  for (const Case& c : cases) {
    this->side.registry.ResetForStop();
    for (const TduBreakEvent& event : c.events)
      this->side.registry.DispatchBreak(event);
    // The pointer difference prints the index of the failing case.
    EXPECT_EQ(this->side.registry.GetVerdict(), c.verdict) << &c - cases;
  }
  // The stopping handler is met in the first two cases, the quiet one in the first, third and
  // fourth.
  EXPECT_EQ(this->handler.calls, 2);
  EXPECT_EQ(quiet.calls, 3);
}

// The same event three times in one stop gives three calls, unlike ordinary kinds. The handler
// answers kStop, yet the verdict stays kGoOn, so its answer is not taken into account.
TYPED_TEST(LowLevelBreaksTest, ImmediateEventsCallTheirHandlerEveryTimeAndLeaveTheVerdict) {
  BpRequest request = Request(TduBreakWriteImmediate, 0x0001, 1, &this->handler);
  ASSERT_TRUE(this->side.Add(request));
  this->side.registry.ResetForStop();
  for (int i = 0; i < 3; ++i)
    this->side.registry.DispatchBreak(Event(TduBreakWriteImmediate, 0x0001));
  EXPECT_EQ(this->handler.calls, 3);
  EXPECT_EQ(this->side.registry.GetVerdict(), Dbp::kGoOn);
}

TYPED_TEST(LowLevelBreaksTest, ARegistrationTakenOutDuringTheDispatchIsNotCalled) {
  CountingHandler later;
  BpRequest first = Request(TduBreakFetch, 0x8000, 1, &this->handler);
  BpRequest second = Request(TduBreakFetch, 0x8000, 1, &later);
  ASSERT_TRUE(this->side.Add(first));
  ASSERT_TRUE(this->side.Add(second));
  // Runs inside the first handler's call, while the dispatch still has the second registration
  // ahead of it. The registry must notice the removal before it calls `later`.
  this->handler.action = [&] { this->side.Remove(second); };
  EXPECT_EQ(this->Stop({Event(TduBreakFetch, 0x8000)}), Dbp::kStop);
  EXPECT_EQ(this->handler.calls, 1);
  EXPECT_EQ(later.calls, 0);
  EXPECT_THAT(this->target.log, ElementsAre("add 0@8000")) << "the first still holds the address";
}

// A breakpoint whose action clears it: its category deletes it once the dispatch is over.
struct OwnedBreakpoint : DkUserBreakpointBase, CountingHandler {
  OwnedBreakpoint(DbpLowLevelBreaks& registry, std::function<bool(BpRequest&)> remove)
      : registry(registry), remove(std::move(remove)) {
    // The breakpoint is its own handler, so this action runs in the middle of a dispatch that is
    // still using the object.
    action = [this] {
      // Without `this->` the name would mean the constructor's parameter, which the lambda does
      // not capture.
      this->registry.DeferOrDeleteUserBreakpoint(this);
      aliveAfterAsking = true;
    };
  }
  bool PrepareDelete() override { return true; }
  std::string GetText(bool) override { return "owned"; }
  bool IsEnabled() override { return true; }
  bool SetEnabled(bool) override { return true; }
  DbpLowLevelBreaks& registry;
  std::function<bool(BpRequest&)> remove;
  BpRequest request;
  bool aliveAfterAsking = false;
};

struct OwningCategory : DkUserBreakCategoryProvider {
  std::string GetName() override { return "OWNING"; }
  std::string GetDisplayName() override { return "Owning"; }
  bool SupportsBreakType(int32_t) override { return true; }
  // The request is taken out of the registry before the delete, because both the request and the
  // handler it points to live inside the breakpoint.
  bool DeleteBreakpoint(DkUserBreakpointBase* breakpoint) override {
    auto* owned = dynamic_cast<OwnedBreakpoint*>(breakpoint);
    owned->remove(owned->request);
    ++deletions;
    delete owned;
    return true;
  }
  int deletions = 0;
};

// Two breakpoints at one address both ask to be deleted during a single dispatch. Their deletions
// have to wait until the registry has finished calling handlers.
TYPED_TEST(LowLevelBreaksTest, ABreakpointClearedByItsOwnActionGoesAfterTheDispatch) {
  OwningCategory category;
  auto remove = [this](BpRequest& request) { return this->side.Remove(request); };
  OwnedBreakpoint* made[2];
  for (OwnedBreakpoint*& b : made) {
    // Allocated with new because the category deletes it; the test must not do so itself.
    b = new OwnedBreakpoint(this->side.registry, remove);
    b->Attach(category);
    // The request is a member, so its address stays the same until the deletion, as the handle map
    // of LowLevelSide requires.
    b->request = Request(TduBreakFetch, 0x8024, 1, b);
    ASSERT_TRUE(this->side.Add(b->request));
  }
  EXPECT_EQ(this->Stop({Event(TduBreakFetch, 0x8024)}), Dbp::kStop);
  EXPECT_TRUE(made[0]->aliveAfterAsking && made[1]->aliveAfterAsking);
  EXPECT_EQ(category.deletions, 2);
  // Both shared one physical breakpoint: the first deletion leaves it in place and the second
  // takes it out, hence a single "remove".
  EXPECT_THAT(this->target.log, ElementsAre("add 0@8024", "remove 0@8024"));
  EXPECT_THAT(this->kernel.Requests(), ElementsAre(9)) << "one notice for both";
  EXPECT_THAT(this->kernel.UserBreaks().Breakpoints(), IsEmpty());

  // This one was never added to the registry, so its removal callback has nothing to do.
  auto* outside = new OwnedBreakpoint(this->side.registry, [](BpRequest&) { return true; });
  outside->Attach(category);
  this->side.registry.DeferOrDeleteUserBreakpoint(outside);
  EXPECT_EQ(category.deletions, 3) << "outside a dispatch at once";
  EXPECT_THAT(this->kernel.Requests(), ElementsAre(9, 9));
}

// Hits are listed in the order of the events and not of the registrations: 0x8024 is dispatched
// first, so `second` comes before `first`.
TYPED_TEST(LowLevelBreaksTest, SystemBreaksAreHitInOrderAndReadableUntilTheNextStop) {
  auto& registry = this->side.registry;
  intptr_t first = 0;
  intptr_t second = 0;
  ASSERT_EQ(registry.AddSystemBreak(Request(TduBreakFetch, 0x8010, 1, nullptr), first), 0);
  ASSERT_EQ(registry.AddSystemBreak(Request(TduBreakFetch, 0x8024, 1, nullptr), second), 0);
  BpRequest user = Request(TduBreakFetch, 0x8024, 1, &this->handler);
  ASSERT_TRUE(this->side.Add(user));

  // The user request at 0x8024 raises the verdict to kStop; the system breaks at both addresses
  // are recorded all the same.
  EXPECT_EQ(this->Stop({Event(TduBreakFetch, 0x8024), Event(TduBreakFetch, 0x8010)}), Dbp::kStop);
  EXPECT_THAT(registry.CopyHitSystemBreaks(), ElementsAre(second, first));
  EXPECT_EQ(registry.GetHitSystemBreakCount(), 2);
  EXPECT_THAT(registry.CopyHitSystemBreaks(), ElementsAre(second, first)) << "reading does not consume";
  registry.ResetForStop();
  EXPECT_THAT(registry.CopyHitSystemBreaks(), IsEmpty());

  EXPECT_EQ(registry.RemoveSystemBreak(second), 0);
  // A handle is good for one removal. A used one and one that was never given out both answer -1.
  EXPECT_EQ(registry.RemoveSystemBreak(second), -1);
  EXPECT_EQ(registry.RemoveSystemBreak(12345), -1);
  // The last log line is still a placement, so removing the system break took nothing out of the
  // target.
  EXPECT_EQ(this->target.log.back(), "add 0@8024") << "the user request still holds the address";
}

// Three ways to fail in turn: the location does not resolve, the placement is refused, there is no
// target. The last has the fixed result -1; for the others only a nonzero result is required.
TYPED_TEST(LowLevelBreaksTest, ASystemBreakNeedsAResolvedLocationAPlacementAndATarget) {
  auto& registry = this->side.registry;
  intptr_t handle = 0;
  this->target.resolveResult = 3;
  EXPECT_NE(registry.AddSystemBreak(Request(TduBreakFetch, 0x8000, 1, nullptr), handle), 0);
  this->target.resolveResult = 0;
  // Fails the very first placement, so the unresolved request before it must not have placed
  // anything.
  this->target.failAdd = 1;
  EXPECT_NE(registry.AddSystemBreak(Request(TduBreakFetch, 0x8000, 1, nullptr), handle), 0);
  registry.SetTarget(nullptr);
  EXPECT_EQ(registry.AddSystemBreak(Request(TduBreakFetch, 0x8000, 1, nullptr), handle), -1);
  // A stop can still be dispatched with no target set, and none of the three attempts has left a
  // break behind to be hit.
  EXPECT_EQ(this->Stop({Event(TduBreakFetch, 0x8000)}), Dbp::kGoOn);
}

TYPED_TEST(LowLevelBreaksTest, UsageLinesAlignLocationAndKindName) {
  BpRequest code = Request(TduBreakFetch, 0x8024, 1, &this->handler);
  code.text = "bump";
  BpRequest data = Request(TduBreakWrite, 0x0001, 2, &this->handler);
  data.text = "x";
  ASSERT_TRUE(this->side.Add(code));
  ASSERT_TRUE(this->side.Add(data));
  intptr_t handle = 0;
  ASSERT_EQ(this->side.registry.AddSystemBreak(Request(TduBreakFetch, 0x8024, 1, nullptr), handle), 0);

  std::vector<std::string> lines;
  this->side.Describe(data, lines);
  const std::string at1 = DkLocation(0, 1).ToString();
  const std::string at2 = DkLocation(0, 2).ToString();
  // The padding below is 20 minus an unsigned size. A longer text would wrap round to a huge
  // length, so the test stops here first.
  ASSERT_LT(at1.size(), 20u);
  EXPECT_THAT(lines, ElementsAre(at1 + std::string(20 - at1.size(), ' ') + " [kind2           ] d",
                                 at2 + std::string(20 - at2.size(), ' ') + " [kind2           ] d"));

  std::vector<DbpUsageItem> items;
  ASSERT_EQ(this->side.registry.DescribePhysicalBreakpoints(items), 0);
  // Three physical breakpoints: 0x8024, shared by the code request and the system break, and one
  // for each of the two addresses of the data request.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_THAT(items[0].requests, ElementsAre("bump")) << "the system break is no user request";
  EXPECT_THAT(items[1].requests, ElementsAre("x"));

  // When the target cannot describe its breakpoints, the lines for a request stay empty without an
  // error, while the full list reports -1.
  this->target.describeFails = true;
  lines.clear();
  this->side.Describe(code, lines);
  EXPECT_THAT(lines, IsEmpty());
  EXPECT_EQ(this->side.registry.DescribePhysicalBreakpoints(items), -1);
}

// Where the two differ: the request registry calls a handler once per stop however many
// of its requests were met, and matches the mask too; the other calls each registration
// once, so the one system-break handler runs per system break.
using RequestRegistryTest = LowLevelBreaksTest<RequestSide>;
using LowLevelBreakRegistryTest = LowLevelBreaksTest<LowLevelSide>;

// `b` and `logged` differ only in their mask, so they are not shared and 0x0001 is placed twice.
// The first stop meets `a` and `b` but calls their common handler once; the event with mask 0xFF
// belongs to `logged`.
TEST_F(RequestRegistryTest, AHandlerRunsOncePerStopAndTheMaskCounts) {
  BpRequest a = Request(TduBreakFetch, 0x8000, 1, &handler);
  BpRequest b = Request(TduBreakWrite, 0x0001, 1, &handler);
  BpRequest logged = Request(TduBreakWrite, 0x0001, 1, &handler, 0xFF);
  for (BpRequest* r : {&a, &b, &logged})
    ASSERT_TRUE(side.Add(*r));
  EXPECT_THAT(target.log, ElementsAre("add 0@8000", "add 2@1", "add 2@1"));
  EXPECT_EQ(Stop({Event(TduBreakFetch, 0x8000), Event(TduBreakWrite, 0x0001)}), Dbp::kStop);
  EXPECT_EQ(handler.calls, 1);
  EXPECT_EQ(Stop({Event(TduBreakWrite, 0x0001, 0xFF)}), Dbp::kStop);
  // The second call is possible because Stop resets the registry, which lets the handler run
  // again.
  EXPECT_EQ(handler.calls, 2);
}

// Id 4 is recorded before a stop without events, whose reset alone drops it; id 3 comes after the
// reset and stays.
TEST_F(RequestRegistryTest, HitIdsLastUntilTheNextStop) {
  side.registry.RecordHitId(4);
  Stop({});
  side.registry.RecordHitId(3);
  EXPECT_TRUE(side.registry.WasHit(3));
  EXPECT_FALSE(side.registry.WasHit(4));
  EXPECT_THAT(side.registry.HitIds(), ElementsAre(3));
}

TEST_F(LowLevelBreakRegistryTest, EachRegistrationRunsOncePerStopAndEverySystemBreakReachesTheHandler) {
  BpRequest range = Request(TduBreakWrite, 0x0001, 4, &handler);
  BpRequest other = Request(TduBreakFetch, 0x8000, 1, &handler);
  ASSERT_TRUE(side.Add(range));
  ASSERT_TRUE(side.Add(other));
  // The writes at 0x0001 and 0x0003 both fall into `range`, which still runs once. With the fetch
  // for `other` that makes 2 calls, although the handler is the same.
  EXPECT_EQ(Stop({Event(TduBreakWrite, 0x0001), Event(TduBreakWrite, 0x0003), Event(TduBreakFetch, 0x8000)}),
            Dbp::kStop);
  EXPECT_EQ(handler.calls, 2) << "one per registration";

  intptr_t first = 0;
  intptr_t second = 0;
  ASSERT_EQ(side.registry.AddSystemBreak(Request(TduBreakFetch, 0x8010, 1, nullptr), first), 0);
  ASSERT_EQ(side.registry.AddSystemBreak(Request(TduBreakFetch, 0x8011, 1, nullptr), second), 0);
  // Neither address belongs to a user request, so nothing raises the verdict above
  // kSystemBreakHit, and both hits are listed in event order.
  EXPECT_EQ(Stop({Event(TduBreakFetch, 0x8010), Event(TduBreakFetch, 0x8011)}), Dbp::kSystemBreakHit);
  EXPECT_THAT(side.registry.CopyHitSystemBreaks(), ElementsAre(first, second));
}

// The result tells how far a failed removal got: 7 when the first address already fails, -2 when
// some were taken out before the failure.
TEST_F(LowLevelBreakRegistryTest, AFailedRemovalKeepsTheRecord) {
  BpRequest request = Request(TduBreakRead, 0x40, 3, &handler);
  ASSERT_TRUE(side.Add(request));
  target.failRemove = 1;
  EXPECT_EQ(side.registry.RemoveLowLevelBreak(side.handles[&request]), 7) << "nothing was taken out yet";
  target.failRemove = 3;
  // Restarts the count of removals, so that 0x40 and 0x41 go and the third, 0x42, fails.
  target.removes = 0;
  EXPECT_EQ(side.registry.RemoveLowLevelBreak(side.handles[&request]), -2) << "part of the range went";
  EXPECT_EQ(side.registry.RecordCount(), 1u);
  // The address that could not be taken out still stops the target, so its event must still find
  // the record and its handler.
  EXPECT_EQ(Stop({Event(TduBreakRead, 0x42)}), Dbp::kStop);
}

}  // namespace
