// Dispatch and replies of the driver service.
#include "driver/protocol/eclipse/DbgDriverService.h"

#include "driver/protocol/eclipse/DbgFrontendServices.h"
#include "platform/qvueservices/protocol/qvueRPC.pb.h"

DbgDriverServiceFrontendListener::DbgDriverServiceFrontendListener(DbgDriverService& service, const char* serviceId)
    : QssFrontendServiceListener(serviceId), service_(service) {
  QssFrontendService::GetFrontendService()->AddServiceCommandListener(this);
}

DbgDriverServiceFrontendListener::~DbgDriverServiceFrontendListener() {
  QssFrontendService::GetFrontendService()->RemoveServiceCommandListener(this);
}

void DbgDriverServiceFrontendListener::OnServiceCommand(QssReplyChannel& channel, const qdp::DebugCommand& command) {
  service_.HandleInvoke(channel, command);
}

DbgDriverService::DbgDriverService()
    : serviceTypeId_(kServiceTypeId),
      providerId_(kServiceTypeId),
      listener_(std::make_unique<DbgDriverServiceFrontendListener>(*this, serviceTypeId_.c_str())),
      frontend_(QssFrontendService::GetFrontendService()) {
  LogTrace("Service DbgDriverService created.");
}

DbgDriverService::~DbgDriverService() = default;

void DbgDriverService::HandleInvoke(QssReplyChannel& channel, const qdp::DebugCommand& request) {
  // Every missing level reads as its default message, so a request without the
  // extension asks for method 0.
  const qvueRPC::Value& methodId = request.GetExtension(qvueRPC::rpc_invoke_ext).rpc_extension().method_id();
  switch (methodId.int_value()) {
    case 1:
      return InvokeCyclesToMicroSec(channel, request);
    case 2:
      return InvokeCyclesToMilliSec(channel, request);
    case 3:
      return InvokeCyclesToNanoSec(channel, request);
    default:
      channel.Fail(request, "Unknown method id: " + methodId.ShortDebugString(), -1);
  }
}

void DbgDriverService::InvokeCyclesToMicroSec(QssReplyChannel& channel, const qdp::DebugCommand& request) {
  Convert(channel, request, Unit::MicroSec);
}

void DbgDriverService::InvokeCyclesToMilliSec(QssReplyChannel& channel, const qdp::DebugCommand& request) {
  Convert(channel, request, Unit::MilliSec);
}

void DbgDriverService::InvokeCyclesToNanoSec(QssReplyChannel& channel, const qdp::DebugCommand& request) {
  Convert(channel, request, Unit::NanoSec);
}

void DbgDriverService::Convert(QssReplyChannel& channel, const qdp::DebugCommand& request, Unit unit) {
  const qvueRPC::RPCInvokeMethod& call = request.GetExtension(qvueRPC::rpc_invoke_ext).rpc_extension();
  // The cycle count is the first argument; without one there is nothing to convert.
  if (call.args_size() == 0) {
    channel.Fail(request, "Missing cycle count: the call has no arguments", -1);
    return;
  }

  qdp::DebugCommand reply;
  reply.set_sender_id(GetServiceTypeId());
  reply.set_receiver_id(GetServiceTypeId());
  reply.set_reply_to(request.id());
  reply.set_message_type(qdp::DebugCommand::REPLY);
  qvueRPC::RPCInvokeMethod* answer = reply.MutableExtension(qvueRPC::rpc_invoke_ext)->mutable_rpc_extension();
  answer->MergeFrom(call);

  // The count travels in a signed field but counts unsigned cycles.
  uint64_t cycles = static_cast<uint64_t>(answer->args(0).int64_value());
  qvueRPC::Value* result = answer->mutable_return_value();
  switch (unit) {
    case Unit::MicroSec:
      result->set_double_value(EclipseHost().cyclesToMicroSec(cycles));
      break;
    case Unit::MilliSec:
      result->set_double_value(EclipseHost().cyclesToMilliSec(cycles));
      break;
    case Unit::NanoSec:
      result->set_int64_value(EclipseHost().cyclesToNanoSec(cycles));
      break;
  }
  result->set_bool_value(false);
  answer->mutable_args(0)->set_int64_value(static_cast<int64_t>(cycles));
  channel.Send(reply);
}
