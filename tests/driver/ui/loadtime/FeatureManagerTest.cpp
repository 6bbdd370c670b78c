// The feature managers' counts of their clients, the events at the count's edges, the
// clients' records and their descriptions.
#include "driver/ui/loadtime/DbuFeatureManagers.h"

#include <gmock/gmock.h>

#include <memory>

using testing::ElementsAre;

namespace {

// Records each change with the active state the facility sees while told.
class RecordingFeature final : public DbuFeatureManager {
public:
  // A manager is found by its feature name, so clients made with the same name belong to it
  // without being handed a pointer.
  explicit RecordingFeature(const std::string& name = "TEST_FEATURE") : DbuFeatureManager(name, "Test Feature") {}
  std::vector<std::string> events;

protected:
  void OnActiveChanged(bool active) override {
    // The state must have changed before the event is sent. If it had not, the entry would read
    // "on (stale state)" and the comparison with "on" would fail.
    events.push_back(std::string(active ? "on" : "off") + (IsActive() == active ? "" : " (stale state)"));
  }
};

// Where the counts come from is the profiling manager's business.
class Counter final : public DbuInstrCountFeatureManager {
protected:
  void OnActiveChanged(bool) override {}
};

struct Step {
  const char* client;
  bool enable;
};

// For two clients the count runs 1, 2, 1, 0, and only the first and last step send an event. One
// client switched on twice counts once, so a single switch-off brings the count back to 0.
TEST(FeatureManagerTest, EventsFireOnlyWhenTheCountLeavesOrReachesZero) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> events;
    bool activeAfter;
  };
  const Case cases[] = {
      {"two clients", {{"A", true}, {"B", true}, {"A", false}, {"B", false}}, {"on", "off"}, false},
      {"one client twice", {{"A", true}, {"A", true}, {"A", false}}, {"on", "off"}, false},
      {"disabling a disabled client", {{"A", false}, {"A", true}}, {"on"}, true},
      {"an unknown client", {{"A", true}, {"NOBODY", false}, {"NOBODY", true}}, {"on"}, true},
  };
  for (const Case& c : cases) {
    // A fresh manager for each case starts at zero. It is declared before its clients and so
    // outlives them, which lets them sign off from it.
    RecordingFeature feature;
    DbuFeatureClient a("TEST_FEATURE", "A", "First");
    DbuFeatureClient b("TEST_FEATURE", "B", "Second");
    for (const Step& step : c.steps) {
      // The answer is the state of the whole feature after the step and not the client's own:
      // switching A off while B is on still answers true.
      const bool answer = feature.SetClientEnabled(step.client, step.enable);
      if (std::string(step.client) == "NOBODY")
        EXPECT_FALSE(answer) << c.name << ": an unregistered name answers false even while active";
      else
        EXPECT_EQ(answer, feature.IsActive()) << c.name;
    }
    EXPECT_EQ(feature.events, c.events) << c.name;
    EXPECT_EQ(feature.IsActive(), c.activeAfter) << c.name;
    EXPECT_EQ(feature.ActiveCount(), c.activeAfter ? 1 : 0) << c.name;
  }
}

TEST(FeatureManagerTest, AClientWithoutAManagerChangesNothingUntilOneComes) {
  DbuFeatureClient early("LATE_FEATURE", "EARLY", "Early client");
  EXPECT_FALSE(early.Enable(true));
  EXPECT_FALSE(early.IsActive());
  // Enabling by name fails in the same way as through the client object while no manager has the
  // feature.
  EXPECT_FALSE(EnableFeatureClient("LATE_FEATURE", "EARLY", true));
  RecordingFeature late("LATE_FEATURE");
  // The earlier attempts are not remembered. The manager takes over the client's record switched
  // off, and the client has to be enabled again.
  EXPECT_FALSE(late.IsClientEnabled("EARLY"));
  EXPECT_EQ(late.ActiveCount(), 0);
  EXPECT_TRUE(early.Enable(true));
  EXPECT_TRUE(early.IsActive());
  EXPECT_THAT(late.events, ElementsAre("on"));
}

// A client's IsActive tells its own switch, not whether the feature runs for others.
TEST(FeatureManagerTest, AClientReportsItsOwnSwitch) {
  RecordingFeature feature;
  DbuFeatureClient a("TEST_FEATURE", "A", "First");
  DbuFeatureClient b("TEST_FEATURE", "B", "Second");
  EXPECT_TRUE(a.Enable(true));
  EXPECT_TRUE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(b.Enable(false)) << "the feature stays active for A";
}

// A window that goes while its trace is on must not leave the trace running for nobody.
TEST(FeatureManagerTest, DestroyingAnEnabledClientSwitchesItOffFirst) {
  RecordingFeature feature;
  auto window = std::make_unique<DbuFeatureClient>("TEST_FEATURE", "WINDOW", "Window");
  DbuFeatureClient other("TEST_FEATURE", "OTHER", "Other");
  window->Enable(true);
  other.Enable(true);
  // The count goes from 2 to 1, so no event may be sent yet. The "off" comes when the other client
  // is switched off.
  window.reset();
  EXPECT_EQ(feature.ActiveCount(), 1);
  other.Enable(false);
  EXPECT_THAT(feature.events, ElementsAre("on", "off"));
  EXPECT_FALSE(feature.IsClientEnabled("WINDOW"));
}

TEST(FeatureManagerTest, ADefaultClientIsNeverRegistered) {
  RecordingFeature feature;
  {
    // An empty name is still a name and gets a record. Only the client made without arguments
    // stays out, which is why one record is described.
    DbuFeatureClient registered("TEST_FEATURE", "", "Nameless but registered");
    DbuFeatureClient unregistered;
    std::vector<FeatureClientInfo> infos;
    EXPECT_EQ(feature.Describe(infos), 1);
    EXPECT_EQ(infos[0].description, "Nameless but registered");
  }
  // The named client has left its scope, and its record must have gone with it.
  std::vector<FeatureClientInfo> infos;
  EXPECT_EQ(feature.Describe(infos), 0);
}

// Turns each record into one line such as "B on: Second", so that name, switch, description and
// order are checked in one comparison.
std::vector<std::string> Names(const std::vector<FeatureClientInfo>& infos) {
  std::vector<std::string> names;
  for (const FeatureClientInfo& info : infos)
    names.push_back(info.name + (info.enabled ? " on" : " off") + ": " + info.description);
  return names;
}

TEST(FeatureManagerTest, DescribeAppendsTheClientsInNameOrder) {
  RecordingFeature feature;
  DbuFeatureClient c("TEST_FEATURE", "C", "Third");
  DbuFeatureClient a("TEST_FEATURE", "A", "First");
  DbuFeatureClient b("TEST_FEATURE", "B", "Second");
  b.Enable(true);
  // One entry is there beforehand. The answer 4 is the size of the whole list, 1 + 3, and not the
  // number of records appended.
  std::vector<FeatureClientInfo> infos(1);
  EXPECT_EQ(feature.Describe(infos), 4) << "appended to what is there";
  infos.erase(infos.begin());
  EXPECT_THAT(Names(infos), ElementsAre("A off: First", "B on: Second", "C off: Third"));
  // The record points to the client's base part, so the address is converted to that type before
  // it is compared.
  EXPECT_EQ(infos[0].client, static_cast<DbuFeatureClientBack*>(&a));

  RecordingFeature empty("EMPTY_FEATURE");
  std::vector<FeatureClientInfo> none(2);
  // With no clients the two entries already there are left alone and counted.
  EXPECT_EQ(empty.Describe(none), 2);
}

// The instruction counter is listed under the full trace by the clients of its own
// feature, each with its own switch.
TEST(FeatureManagerTest, ACombinedManagerListsItsOwnFeaturesClients) {
  RecordingFeature trace("FULL_TRACE1");
  // While this manager exists, the trace's list also takes in the clients registered under
  // INSTRUCTION_COUNT. It is held by pointer so that the test can end it before its clients.
  auto counter = std::make_unique<Counter>();
  DbuFeatureClient coverage("INSTRUCTION_COUNT", "IC_FOR_CC", "Code Coverage");
  DbuFeatureClient profiling("INSTRUCTION_COUNT", "IC_FOR_IP", "Instruction Profiling");
  DbuFeatureClient window("FULL_TRACE1", "TRACE_FOR_TRACE1", "Trace");
  std::vector<FeatureClientInfo> infos;
  trace.Describe(infos);
  EXPECT_THAT(Names(infos), ElementsAre("IC_FOR_CC off: Code Coverage", "IC_FOR_IP off: Instruction Profiling",
                                        "TRACE_FOR_TRACE1 off: Trace"));
  // Both counter clients still exist here, but without their manager the trace no longer lists
  // them.
  counter.reset();
  // Describe appends, so the earlier lines have to be cleared first.
  infos.clear();
  trace.Describe(infos);
  EXPECT_THAT(Names(infos), ElementsAre("TRACE_FOR_TRACE1 off: Trace")) << "its records go with it";
}

}  // namespace
