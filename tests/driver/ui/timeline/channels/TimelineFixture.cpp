// The timeline tests' set-up and the reading of sent notifications.
#include "tests/driver/ui/timeline/channels/TimelineFixture.h"

#include "driver/ui/timeline/channels/DbuTimelineChannels.h"

#include <algorithm>
#include <utility>

void TimelineTest::SetUp() {
  FrontendTest::SetUp();
  ClearTimelineChannels();
  IfPersistentStorage::SetAvailable(true);
  LinkDriver(&driver);
  DbuCyclesAndTime::SetClockSource(nullptr);
  CreateInterruptLogKeeper();
  frontend.TakeOutgoing();
  platform::qvueservices::TakeTrace();
}

void TimelineTest::TearDown() {
  DestroyInterruptLogKeeper();
  UnlinkDriver(&driver);
  DbuCyclesAndTime::ClockChanged();
  IfPersistentStorage::SetAvailable(false);
  ClearTimelineChannels();
  FrontendTest::TearDown();
}

void TimelineTest::Merge(const std::vector<DbuInterruptLog>& records) {
  auto* array = new DbuInterruptLog[records.size()];
  std::copy(records.begin(), records.end(), array);
  QueueInterruptFragment(array, static_cast<uint32_t>(records.size()));
  Keeper().WaitUntilMerged();
}

std::vector<SentNotification> TimelineTest::Sent() {
  std::vector<SentNotification> sent;
  for (const qdp::DebugCommand& command : frontend.TakeOutgoing()) {
    const qvueRPC::RPCInvokeMethod& call = CallOf(command);
    EXPECT_EQ(command.receiver_id(), kTimelineServiceId);
    EXPECT_EQ(command.sender_id(), kTimelineServiceId);
    EXPECT_FALSE(command.has_message_type());
    EXPECT_FALSE(call.has_method_id());
    if (call.args_size() != 6 || call.args(0).string_value() != "send") {
      ADD_FAILURE() << "not a notification: " << command.ShortDebugString();
      continue;
    }
    EXPECT_EQ(call.args(3).ShortDebugString(), "bool_value: false");
    EXPECT_EQ(call.args(4).ShortDebugString(), "");
    sent.push_back({call.args(1).string_value(), call.args(2).string_value(), call.args(5).ShortDebugString()});
  }
  return sent;
}

std::vector<std::string> TimelineTest::DebugLog() {
  const std::string kMessage = "debug log message: ";
  std::vector<std::string> messages;
  for (const std::string& line : std::exchange(log, {})) {
    if (line.rfind(kMessage, 0) == 0)
      messages.push_back(line.substr(kMessage.size()));
  }
  return messages;
}

qvueRPC::Value Text(const std::string& text) {
  qvueRPC::Value value;
  value.set_string_value(text);
  return value;
}

qvueRPC::Value Number(int64_t number) {
  qvueRPC::Value value;
  value.set_int64_value(number);
  return value;
}

qvueRPC::Value Flag(bool flag) {
  qvueRPC::Value value;
  value.set_bool_value(flag);
  return value;
}

qdp::DebugCommand Request(std::optional<int32_t> method, const std::vector<qvueRPC::Value>& args) {
  qdp::DebugCommand request;
  request.set_id(41);
  request.set_receiver_id(kTimelineServiceId);
  request.set_sender_id("front end");
  qvueRPC::RPCInvokeMethod* call = request.MutableExtension(qvueRPC::rpc_invoke_ext)->mutable_rpc_extension();
  if (method)
    call->mutable_method_id()->set_int_value(*method);
  for (const qvueRPC::Value& arg : args)
    *call->add_args() = arg;
  return request;
}

const qvueRPC::RPCInvokeMethod& CallOf(const qdp::DebugCommand& command) {
  return command.GetExtension(qvueRPC::rpc_invoke_ext).rpc_extension();
}
