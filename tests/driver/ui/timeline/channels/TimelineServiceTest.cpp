// The timeline service as the front end meets it: requests through the services
// library's loopback, answers and notifications back out.
#include "driver/protocol/eclipse/DbgTimelineForms.h"
#include "driver/ui/timeline/channels/DbuTimelineChannels.h"
#include "driver/ui/timeline/channels/DbuTimelineServiceLink.h"
#include "tests/driver/ui/timeline/channels/TimelineFixture.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The helpers here form a chain: Handle calls Replied, which calls Answer. Each Answer expects
// exactly one outgoing command, so a test must drain whatever else was sent before it asks the
// next question.
class TimelineServiceTest : public TimelineTest {
protected:
  void SetUp() override {
    TimelineTest::SetUp();
    Name(3, 32776, "A");
    Name(13, 32832, "TIM2 update");
    Name(5, 0, "B");
    // Naming an interrupt announces its channel. The three announcements are dropped here, or the
    // first Answer would count them along with its reply.
    frontend.TakeOutgoing();
  }

  qdp::DebugCommand Answer(const qdp::DebugCommand& request) {
    frontend.Deliver(request);
    // The delivery is answered before it returns, so the reply can be taken at once without
    // waiting.
    std::vector<qdp::DebugCommand> out = frontend.TakeOutgoing();
    // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one. The test therefore runs on after a failure, and the next line
    // gives an empty command rather than calling front() on an empty vector.
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? qdp::DebugCommand() : out.front();
  }

  // The answer's call, after checking its envelope.
  qvueRPC::RPCInvokeMethod Replied(const qdp::DebugCommand& request) {
    qdp::DebugCommand reply = Answer(request);
    EXPECT_FALSE(reply.failed()) << reply.failure_reason();
    // 41 is the id that Request puts into every request, so this ties the reply to its question.
    EXPECT_EQ(reply.reply_to(), 41);
    EXPECT_EQ(reply.message_type(), qdp::DebugCommand::REPLY);
    EXPECT_EQ(reply.sender_id(), kTimelineServiceId);
    EXPECT_EQ(reply.receiver_id(), kTimelineServiceId);
    return CallOf(reply);
  }

  // Looks a channel up by name with method 9 and gives its handle. An unknown name is no failure
  // there: it gives 0.
  uint32_t Handle(const std::string& name) {
    return static_cast<uint32_t>(Replied(Request(9, {Text(name)})).return_value().int64_value());
  }
};

// The ids 0 and 10 lie just outside the methods 1 to 9. A call without an id and an envelope
// without any call fail alike, with nothing after the colon.
TEST_F(TimelineServiceTest, UnknownMethodsFailWithTheirIdsText) {
  const struct {
    std::optional<int32_t> method;
    bool extension;
    const char* reason;
  } cases[] = {
      {0, true, "Unknown method id: int_value: 0"},
      {10, true, "Unknown method id: int_value: 10"},
      {std::nullopt, true, "Unknown method id: "},
      {std::nullopt, false, "Unknown method id: "},
  };
  for (const auto& c : cases) {
    qdp::DebugCommand request = Request(c.method);
    // Takes the whole call out of the envelope, not just its method id.
    if (!c.extension)
      request.ClearExtension(qvueRPC::rpc_invoke_ext);
    qdp::DebugCommand reply = Answer(request);
    EXPECT_TRUE(reply.failed());
    EXPECT_EQ(reply.failure_reason(), c.reason);
    EXPECT_EQ(reply.kernel_result_code(), -1);
  }
}

TEST_F(TimelineServiceTest, FindingListingAndReadingChannels) {
  // A name that is not found still gets a successful reply. Only the handle 0 tells it from a hit,
  // since bool_value is false in both cases.
  qvueRPC::RPCInvokeMethod unknown = Replied(Request(9, {Text("interruptLog.4")}));
  EXPECT_EQ(unknown.return_value().ShortDebugString(), "bool_value: false int64_value: 0");
  EXPECT_EQ(unknown.args(0).string_value(), "interruptLog.4");
  qvueRPC::RPCInvokeMethod known = Replied(Request(9, {Text("interruptLog.13")}));
  EXPECT_NE(known.return_value().int64_value(), 0);
  EXPECT_FALSE(known.return_value().bool_value());
  // Asking for an unknown name must not register a channel under it.
  EXPECT_EQ(FindTimelineChannel("interruptLog.4"), nullptr);

  // Method 2 takes a list from the front end and answers with that list followed by the registered
  // channels. An empty value stands for an empty list, so the reply holds just the three channels
  // of SetUp.
  qvueRPC::Value empty;
  qvueRPC::RPCInvokeMethod listed = Replied(Request(2, {empty}));
  ASSERT_EQ(listed.args(0).values_size(), 3);
  // The channels come in the text order of their names, not by number or by time of naming:
  // "interruptLog.13" sorts before "interruptLog.3" because '1' is less than '3'.
  DbuTimelineChannelInfo first = ReadChannelInfo(listed.args(0).values(0));
  EXPECT_EQ(first.name, "interruptLog.13");
  EXPECT_EQ(first.descriptor, FindTimelineChannel("interruptLog.13")->GetInfo().descriptor);
  EXPECT_EQ(ReadChannelInfo(listed.args(0).values(1)).name, "interruptLog.3");
  EXPECT_EQ(ReadChannelInfo(listed.args(0).values(2)).name, "interruptLog.5");
  // A malformed element of the front end's list is listed as an empty info.
  qvueRPC::Value malformed;
  // The outer value is the list, the inner one an element with a single field where a channel info
  // needs two.
  malformed.add_values()->add_values()->set_string_value("lone");
  // Empties the debug log, so that the check below sees only what decoding the malformed element
  // wrote.
  DebugLog();
  listed = Replied(Request(2, {malformed}));
  // One element from the front end, which comes first, and the three registered channels.
  ASSERT_EQ(listed.args(0).values_size(), 4);
  EXPECT_EQ(listed.args(0).values(0).ShortDebugString(),
            "values { string_value: \"\" } values { string_value: \"\" }");
  EXPECT_THAT(DebugLog(),
              ElementsAre("Expected 2 fields in incoming RPC data for DbuTimelineChannelInfo, got 1. Ignoring "
                          "incoming RPC data."));

  Keeper().SetGraphEnabled(true);
  Merge({InterruptRecord(100, 13, kInterruptEnter, 0), InterruptRecord(150, 13, kInterruptLeave, 0),
         OverflowRecord(160)});
  // Drops what the switch and the merge sent, since Handle accepts only its own reply.
  frontend.TakeOutgoing();
  const uint32_t handle = Handle("interruptLog.13");
  // The records are appended to the text passed in, so "so far:" stays in front. The times 100 and
  // 150 lie within the range 0 to 1000. The overflow at 160 does too, but it is left out here and
  // comes from method 5 instead.
  qvueRPC::RPCInvokeMethod records = Replied(Request(3, {Number(handle), Text("so far:"), Number(0), Number(1000)}));
  EXPECT_EQ(records.args(1).string_value(), "so far:{100,0,13,3,1}{150,0,13,4,1}");
  // The range comes back in the reply as it was asked.
  EXPECT_EQ(records.args(2).int64_value(), 0);
  EXPECT_EQ(records.args(3).int64_value(), 1000);
  qvueRPC::RPCInvokeMethod marks = Replied(Request(5, {Number(handle), Text(""), Number(0), Number(1000)}));
  EXPECT_EQ(marks.args(1).string_value(), "160,");

  EXPECT_TRUE(Replied(Request(6, {Number(handle)})).return_value().bool_value());
  // The switch is told before the answer goes.
  frontend.Deliver(Request(4, {Number(handle), Flag(false)}));
  // Two commands go out here, the notification and then the reply, so Answer with its limit of one
  // cannot be used.
  std::vector<qdp::DebugCommand> switched = frontend.TakeOutgoing();
  ASSERT_EQ(switched.size(), 2u);
  EXPECT_EQ(CallOf(switched[0]).args(1).string_value(), "DbuTimelineEnablementChangedNotification");
  EXPECT_FALSE(switched[1].failed());
  EXPECT_EQ(CallOf(switched[1]).args(1).ShortDebugString(), "bool_value: false");
  // The switch went through one channel's handle but turns off the graph of the keeper itself.
  EXPECT_FALSE(Keeper().IsGraphEnabled());
  EXPECT_FALSE(Replied(Request(6, {Number(handle)})).return_value().bool_value());
  EXPECT_EQ(ReadChannelInfo(Replied(Request(7, {Number(handle)})).return_value()).name, "interruptLog.13");
  EXPECT_EQ(Replied(Request(1)).return_value().int64_value(), 1000000);
}

TEST_F(TimelineServiceTest, ShortRequestsAndForeignOrStaleHandlesFailAndChangeNothing) {
  const uint32_t handle = Handle("interruptLog.3");
  const uint32_t stale = Handle("interruptLog.5");
  // Naming the interrupt again replaces its channel, so the handle taken just before no longer
  // names a registered one.
  Name(5, 0, "B again");
  frontend.TakeOutgoing();
  // Besides missing arguments and unknown handles, two cases stand out. The handle plus 2^32 has
  // the same low 32 bits as the valid one, so cutting it to 32 bits before the lookup would
  // wrongly accept it. Method 8 with the valid handle fails because that channel is still
  // registered; only a replaced one can be disposed of.
  const struct {
    int32_t method;
    std::vector<qvueRPC::Value> args;
  } cases[] = {
      {3, {Number(handle), Text(""), Number(0)}},
      {3, {Number(handle + 1000), Text(""), Number(0), Number(9)}},
      {3, {Number(int64_t{handle} + (int64_t{1} << 32)), Text(""), Number(0), Number(9)}},
      {4, {Number(handle)}},
      {4, {Number(-1), Flag(true)}},
      {6, {Number(stale)}},
      {7, {Number(0)}},
      {8, {Number(handle)}},
      {8, {Number(77)}},
      {9, {}},
      {2, {}},
  };
  for (const auto& c : cases) {
    qdp::DebugCommand reply = Answer(Request(c.method, c.args));
    EXPECT_TRUE(reply.failed()) << c.method;
    EXPECT_EQ(reply.kernel_result_code(), -1) << c.method;
  }
  // Neither failing call of method 4 may have reached the keeper, including the one that asked to
  // switch it on.
  EXPECT_FALSE(Keeper().IsGraphEnabled());
  EXPECT_NE(RegisteredTimelineChannel(handle), nullptr);
  // The stale handle's channel is disposed of once; handle 0 disposes of nothing.
  Replied(Request(8, {Number(stale)}));
  EXPECT_TRUE(Answer(Request(8, {Number(stale)})).failed());
  Replied(Request(8, {Number(0)}));
}

TEST_F(TimelineServiceTest, AClockChangeIsSentOncePerKeeper) {
  // Set before the reset, as the notification must carry the new clock.
  driver.clock = 2000000;
  ResetCpuClock();
  EXPECT_THAT(Sent(), ElementsAre(SentNotification{"DbuTimelineCpuClockChangedNotification", "CPU Clock",
                                                   "values { int64_value: 2000000 }"}));
}

TEST_F(TimelineServiceTest, EveryMessageIsEchoedOnTheDebugLog) {
  DebugLog();
  SendTimelineEnablementChanged("interruptLog.*", true);
  // The echo shows the layout of a notification: the type is argument 1, the text argument 2 and
  // the form the last. The form holds the flag before the name, the reverse of the struct's order.
  EXPECT_THAT(DebugLog(),
              ElementsAre("Sending non-blocking message args { string_value: \"send\" } args { string_value: "
                          "\"DbuTimelineEnablementChangedNotification\" } args { string_value: \"Enablement "
                          "changed\" } args { bool_value: false } args { } args { values { bool_value: true } "
                          "values { string_value: \"interruptLog.*\" } }"));
}

TEST_F(TimelineServiceTest, DecodersOfTheWrongCountSayItAndGiveTheDefault) {
  // Three fields suit none of the decoders, which expect one, two or four, so one form serves for
  // them all.
  qvueRPC::Value form;
  for (int i = 0; i < 3; ++i)
    form.add_values()->set_int64_value(7);
  DebugLog();
  // The log is compared in order, so these calls must keep the same order as the expected messages
  // below.
  const DbuTimelineDataAvailableNotification data = ReadDataAvailable(form);
  EXPECT_EQ(data.firstTime + data.lastTime, 0u);
  EXPECT_EQ(ReadClock(form), 0u);
  EXPECT_EQ(ReadChannelAvailable(form).name, "");
  EXPECT_EQ(ReadRemoved(form), "");
  EXPECT_EQ(ReadEnablementChanged(form).enabled, false);
  EXPECT_EQ(ReadChannelInfo(form).name, "");
  const char* tail = ", got 3. Ignoring incoming RPC data.";
  EXPECT_THAT(DebugLog(),
              ElementsAre(std::string("Expected 4 fields in incoming RPC data for DbuTimelineDataAvailableNotification") +
                              tail,
                          std::string("Expected 1 fields in incoming RPC data for DbuTimelineCpuClockChangedNotification") +
                              tail,
                          std::string("Expected 2 fields in incoming RPC data for DbuTimelineChannelAvailableNotification") +
                              tail,
                          std::string("Expected 1 fields in incoming RPC data for DbuTimelineChannelRemovedNotification") +
                              tail,
                          std::string("Expected 2 fields in incoming RPC data for "
                                      "DbuTimelineEnablementChangedNotification") +
                              tail,
                          std::string("Expected 2 fields in incoming RPC data for DbuTimelineChannelInfo") + tail));

  // Each form read back gives what was written.
  DbuTimelineDataAvailableNotification sent{"dataLog.*", 5, 9, true};
  // The form still holds the three sevens. The writer must replace them, not add to them, or the
  // reader would count seven fields instead of four and give the default.
  WriteTimelineForm(form, sent);
  // The last time stands in field 1, although the struct has the first time before it.
  EXPECT_EQ(form.values(1).int64_value(), 9);
  const DbuTimelineDataAvailableNotification back = ReadDataAvailable(form);
  EXPECT_EQ(back.channel, "dataLog.*");
  EXPECT_EQ(back.firstTime, 5u);
  EXPECT_EQ(back.lastTime, 9u);
  EXPECT_TRUE(back.flag);
}

TEST_F(TimelineServiceTest, ABlockingSendTakesTheFrontEndsAnswer) {
  DfTimelineService* service = ::TimelineService();
  ASSERT_NE(service, nullptr);
  // The notification and the text are passed in and also written back: an answer replaces both,
  // and a failed send must leave them as they were.
  DbuTimelineEnablementChangedNotification n{"interruptLog.*", true};
  std::string text = "asked";
  // No answerer: the send fails and leaves both alone.
  EXPECT_FALSE(service->SendEnablementChanged(n, text, true));
  EXPECT_EQ(n.name, "interruptLog.*");
  EXPECT_EQ(text, "asked");

  // Plays the front end. The form in the reply's first argument becomes the new notification, and
  // the return value becomes the new text.
  frontend.SetAnswerer([](const qdp::DebugCommand& command, qdp::DebugCommand& reply) {
    EXPECT_EQ(command.receiver_id(), kTimelineServiceId);
    qvueRPC::RPCInvokeMethod* call = reply.MutableExtension(qvueRPC::rpc_invoke_ext)->mutable_rpc_extension();
    qvueRPC::Value* form = call->add_args();
    form->add_values()->set_bool_value(false);
    form->add_values()->set_string_value("eventLog.*");
    call->mutable_return_value()->set_string_value("answered");
    return true;
  });
  DebugLog();
  EXPECT_TRUE(service->SendEnablementChanged(n, text, true));
  frontend.SetAnswerer(nullptr);
  EXPECT_EQ(n.name, "eventLog.*");
  EXPECT_FALSE(n.enabled);
  EXPECT_EQ(text, "answered");
  std::vector<std::string> trace = DebugLog();
  // Fatal, because the lines below index both entries.
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_THAT(trace[0], testing::StartsWith("Sending blocking message "));
  EXPECT_EQ(trace[1], "Blocking message returned: return_value { string_value: \"answered\" } args { values { "
                      "bool_value: false } values { string_value: \"eventLog.*\" } }");
}

// The protocol's own compiler reads what goes on the wire: the extension, its number
// and the envelope's fields are where a front end looks for them.
TEST_F(TimelineServiceTest, EnvelopesDecodeWithTheProtocolsSchema) {
  frontend.Deliver(Request(9, {Text("interruptLog.3")}));
  SendTimelineEnablementChanged("interruptLog.*", false);
  std::vector<qdp::DebugCommand> out = frontend.TakeOutgoing();
  // The reply comes first and the notification second; the decoding below relies on that order.
  ASSERT_EQ(out.size(), 2u);
  auto decoded = [](const qdp::DebugCommand& command) {
    const std::string path = testing::TempDir() + "timeline-envelope.bin";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // protoc reads it. Both calls use the same path, the second overwriting the first.
    std::ofstream(path, std::ios::binary) << command.SerializeAsString();
    // Error output is joined to the text, so a failed match shows what protoc complained about.
    // The test needs protoc on the path.
    const std::string line = std::string("protoc --decode=qdp.DebugCommand -I") + PROTO_DIR + " qvueRPC.proto < " +
                             path + " 2>&1";
    std::string text;
    if (FILE* pipe = popen(line.c_str(), "r")) {
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, pipe))
        text += buffer;
      pclose(pipe);
    }
    return text;
  };
  const std::string reply = decoded(out[0]);
  EXPECT_THAT(reply, HasSubstr("message_type: REPLY"));
  EXPECT_THAT(reply, HasSubstr("reply_to: 41"));
  EXPECT_THAT(reply, HasSubstr("receiver_id: \"com.zrn.ide.debugger.timeline.service\""));
  // protoc prints the extension's name only if its number is the one in the schema; an unknown
  // field would appear as a bare number.
  EXPECT_THAT(reply, HasSubstr("[qvueRPC.rpc_invoke_ext] {\n  rpc_extension {\n    method_id {\n      int_value: 9"));
  EXPECT_THAT(reply, HasSubstr("return_value {\n      bool_value: false\n      int64_value: 1\n"));
  const std::string notification = decoded(out[1]);
  EXPECT_THAT(notification, HasSubstr("string_value: \"DbuTimelineEnablementChangedNotification\""));
  EXPECT_THAT(notification, HasSubstr("string_value: \"Enablement changed\""));
  // protoc prints only fields that are set, so a notification is told from a reply by having no
  // message type at all.
  EXPECT_THAT(notification, testing::Not(HasSubstr("message_type")));
}

}  // namespace
