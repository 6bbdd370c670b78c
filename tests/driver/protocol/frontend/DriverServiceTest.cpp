// The driver service as the front end meets it: requests go in through the
// loopback of the services library and the replies or failures come back out.
#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/protocol/eclipse/DbgDriverService.h"
#include "driver/protocol/frontend/DbgDriverServiceProvider.h"
#include "platform/qvueservices/protocol/qvueRPC.pb.h"
#include "tests/driver/protocol/frontend/FrontendTest.h"

#include <gmock/gmock.h>

#include <optional>

using testing::ElementsAre;

namespace {

constexpr const char* kDriverService = "com.zrn.ide.debugger.driver.service";

qdp::DebugCommand Request(int64_t id, std::optional<int32_t> method, std::optional<int64_t> cycles) {
  qdp::DebugCommand request;
  request.set_id(id);
  request.set_receiver_id(kDriverService);
  request.set_sender_id("front end");
  qvueRPC::RPCInvokeMethod* call = request.MutableExtension(qvueRPC::rpc_invoke_ext)->mutable_rpc_extension();
  if (method) call->mutable_method_id()->set_int_value(*method);
  if (cycles) call->add_args()->set_int64_value(*cycles);
  return request;
}

const qvueRPC::RPCInvokeMethod& Call(const qdp::DebugCommand& command) {
  return command.GetExtension(qvueRPC::rpc_invoke_ext).rpc_extension();
}

class DriverServiceTest : public FrontendTest {
protected:
  void SetUp() override {
    FrontendTest::SetUp();
    DbuCyclesAndTime::SetClockSource([] { return uint64_t{16'000'000}; });
    DbuCyclesAndTime::ClockChanged();
    RegisterDbgDriverServiceProvider();
    platform::qvueservices::TakeTrace();
  }

  // The one command that came back for a request.
  qdp::DebugCommand Answer(const qdp::DebugCommand& request) {
    frontend.Deliver(request);
    std::vector<qdp::DebugCommand> out = frontend.TakeOutgoing();
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? qdp::DebugCommand() : out.front();
  }
};

TEST_F(DriverServiceTest, TheAnnouncedProviderPutsTheServiceInTheKernelsListAndItListens) {
  std::vector<DkService*> services;
  GetKernelServices(services);
  ASSERT_EQ(services.size(), 3u);
  EXPECT_STREQ(services[0]->GetServiceTypeId(), "com.zrn.qvue.frontend.service");
  EXPECT_STREQ(services[1]->GetServiceTypeId(), "com.zrn.ide.common.dialogservice");
  EXPECT_STREQ(services[2]->GetServiceTypeId(), kDriverService);
  EXPECT_STREQ(services[2]->GetProviderId(), kDriverService);
  EXPECT_EQ(&RegisterDbgDriverServiceProvider(), &RegisterDbgDriverServiceProvider());
  // One provider, announced on every call.
  EXPECT_EQ(std::count(kernel.Requests().begin(), kernel.Requests().end(), 29), 3);
  EXPECT_EQ(frontend.ListenerCount(), 1u);
}

TEST_F(DriverServiceTest, AProviderMakesItsServiceOnceAndTracesEachStep) {
  std::size_t listeners = frontend.ListenerCount();
  auto* provider = new DbgDriverServiceProvider;
  DkService* service = provider->GetService();
  EXPECT_EQ(provider->GetService(), service);
  EXPECT_THAT(platform::qvueservices::TakeTrace(),
              ElementsAre("Created service provider: DbgDriverServiceProvider", "Service DbgDriverService created.",
                          "Created service: DbgDriverService"));
  EXPECT_EQ(static_cast<DbgDriverService*>(service)->Frontend(), &frontend);
  EXPECT_EQ(frontend.ListenerCount(), listeners + 1);
  // The provider leaves the service to whoever holds it.
  delete provider;
  EXPECT_EQ(frontend.ListenerCount(), listeners + 1);
  delete service;
  EXPECT_EQ(frontend.ListenerCount(), listeners);
}

TEST_F(DriverServiceTest, EachMethodConvertsTheCycleCountAtTheTargetClock) {
  struct Case {
    int32_t method;
    int64_t cycles;
    std::optional<double> time;
    std::optional<int64_t> nanoseconds;
  };
  const Case cases[] = {
      {1, 16'000'000, 1e6, {}},
      {2, 16'000'000, 1000.0, {}},
      {3, 16'000'000, {}, 1'000'000'000},
      {1, 8, 0.5, {}},
      {3, 1, {}, 63},  // 62.5 ns rounds up
      // Cycle counts travel signed; the top bit is a count, not a sign.
      {2, INT64_MIN, 576460752303423.5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method) + ", " + std::to_string(c.cycles) + " cycles");
    qdp::DebugCommand reply = Answer(Request(77, c.method, c.cycles));
    EXPECT_EQ(reply.message_type(), qdp::DebugCommand::REPLY);
    EXPECT_EQ(reply.reply_to(), 77);
    EXPECT_EQ(reply.sender_id(), kDriverService);
    EXPECT_EQ(reply.receiver_id(), kDriverService);
    EXPECT_FALSE(reply.failed());
    const qvueRPC::RPCInvokeMethod& call = Call(reply);
    EXPECT_EQ(call.method_id().int_value(), c.method);
    EXPECT_EQ(call.return_value().has_double_value(), c.time.has_value());
    EXPECT_EQ(call.return_value().has_int64_value(), c.nanoseconds.has_value());
    EXPECT_DOUBLE_EQ(call.return_value().double_value(), c.time.value_or(0));
    EXPECT_EQ(call.return_value().int64_value(), c.nanoseconds.value_or(0));
    EXPECT_TRUE(call.return_value().has_bool_value());
    EXPECT_FALSE(call.return_value().bool_value());
    ASSERT_EQ(call.args_size(), 1);
    EXPECT_EQ(call.args(0).int64_value(), c.cycles);
  }
}

TEST_F(DriverServiceTest, TheReplyCarriesTheRequestsOwnFieldsOver) {
  qdp::DebugCommand request = Request(5, 3, 16);
  qvueRPC::RPCInvokeMethod* call = request.MutableExtension(qvueRPC::rpc_invoke_ext)->mutable_rpc_extension();
  call->mutable_return_value()->set_double_value(2.5);
  call->mutable_return_value()->set_string_value("kept");
  call->add_args()->set_string_value("second");
  // A count given only by default is written back explicitly.
  call->mutable_args(0)->clear_int64_value();
  call->mutable_args(0)->set_int_value(4);

  qdp::DebugCommand reply = Answer(request);
  const qvueRPC::RPCInvokeMethod& answer = Call(reply);
  EXPECT_EQ(answer.return_value().int64_value(), 0);
  EXPECT_TRUE(answer.return_value().has_int64_value());
  EXPECT_EQ(answer.return_value().double_value(), 2.5);
  EXPECT_EQ(answer.return_value().string_value(), "kept");
  ASSERT_EQ(answer.args_size(), 2);
  EXPECT_TRUE(answer.args(0).has_int64_value());
  EXPECT_EQ(answer.args(0).int_value(), 4);
  EXPECT_EQ(answer.args(1).string_value(), "second");
}

TEST_F(DriverServiceTest, RequestsItCannotServeAreAnsweredAsFailed) {
  qdp::DebugCommand onlyInt64 = Request(3, {}, 16);
  onlyInt64.MutableExtension(qvueRPC::rpc_invoke_ext)->mutable_rpc_extension()->mutable_method_id()->set_int64_value(2);
  qdp::DebugCommand noExtension;
  noExtension.set_id(4);
  noExtension.set_receiver_id(kDriverService);
  qdp::DebugCommand wrongKind = Request(6, {}, 16);
  wrongKind.MutableExtension(qvueRPC::rpc_invoke_ext)->mutable_rpc_extension()->mutable_method_id()->set_double_value(1);

  struct Case {
    qdp::DebugCommand request;
    std::string reason;
  };
  const Case cases[] = {
      {Request(1, 9, 16), "Unknown method id: int_value: 9"},
      {Request(2, -1, 16), "Unknown method id: int_value: -1"},
      {onlyInt64, "Unknown method id: int64_value: 2"},
      {noExtension, "Unknown method id: "},
      {wrongKind, "Unknown method id: double_value: 1"},
      {Request(7, 1, {}), "Missing cycle count: the call has no arguments"},
      {Request(8, 3, {}), "Missing cycle count: the call has no arguments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    qdp::DebugCommand reply = Answer(c.request);
    EXPECT_TRUE(reply.failed());
    EXPECT_EQ(reply.failure_reason(), c.reason);
    EXPECT_EQ(reply.kernel_result_code(), -1);
    EXPECT_EQ(reply.reply_to(), c.request.id());
    EXPECT_FALSE(reply.HasExtension(qvueRPC::rpc_invoke_ext));
  }
}

TEST_F(DriverServiceTest, RequestsFromTheWireReachTheServiceAndMalformedOnesFail) {
  std::string bytes = Request(12, 1, 16'000'000).SerializeAsString();
  frontend.DeliverBytes(bytes.data(), bytes.size());
  frontend.DeliverBytes(bytes.data(), bytes.size() - 3);
  const char garbage[] = "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff";
  frontend.DeliverBytes(garbage, sizeof garbage);
  std::vector<qdp::DebugCommand> out = frontend.TakeOutgoing();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(Call(out[0]).return_value().double_value(), 1e6);
  EXPECT_EQ(out[1].failure_reason(), "Malformed command");
  EXPECT_EQ(out[2].failure_reason(), "Malformed command");
}

}  // namespace
