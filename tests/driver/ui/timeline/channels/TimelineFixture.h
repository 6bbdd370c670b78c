// The Eclipse mode with the debugger services library loaded, the process's interrupt
// log keeper over a stand-in driver (its feature's manager on) and an empty channel
// registry; what the driver sends to the front end is read back as notifications.
#pragma once

#include "driver/ui/logs/DbuInterruptLogChannel.h"
#include "platform/qvueservices/protocol/qvueRPC.pb.h"
#include "tests/driver/protocol/frontend/FrontendTest.h"
#include "tests/driver/ui/logs/InterruptLogFixture.h"

#include <optional>
#include <string>
#include <vector>

// One notification as the front end receives it.
struct SentNotification {
  std::string type;
  std::string text;
  // The value form in the single-line text form.
  std::string form;
  bool operator==(const SentNotification&) const = default;
};

class TimelineTest : public FrontendTest {
protected:
  void SetUp() override;
  void TearDown() override;

  DbuInterruptLogKeeper& Keeper() { return *GetInterruptLogKeeper(); }
  void Merge(const std::vector<DbuInterruptLog>& records);
  // Names the interrupt, which announces its channel.
  void Name(int32_t id, int32_t value, const std::string& text) { SetInterruptName(IdText{id, value, text}); }
  // The notifications sent since the last call; every other command is a test failure.
  std::vector<SentNotification> Sent();
  // The driver's debug-log messages since the last call.
  std::vector<std::string> DebugLog();

  InterruptLogDriver driver;
  DbuInterruptLogFeatureManager manager;
};

const qvueRPC::RPCInvokeMethod& CallOf(const qdp::DebugCommand& command);
qvueRPC::Value Text(const std::string& text);
qvueRPC::Value Number(int64_t number);
qvueRPC::Value Flag(bool flag);
// A request to the timeline service with the id 41.
qdp::DebugCommand Request(std::optional<int32_t> method, const std::vector<qvueRPC::Value>& args = {});
