// Dispatch, answers and notifications of the timeline service.
#include "driver/protocol/eclipse/DbgTimelineService.h"

#include "driver/protocol/eclipse/DbgFrontendServices.h"
#include "driver/protocol/eclipse/DbgTimelineForms.h"
#include "driver/protocol/eclipse/DbgTimelineMethods.h"

#include <vector>

namespace {

constexpr int kFailed = -1;

qdp::DebugCommand AnswerTo(const qdp::DebugCommand& request) {
  qdp::DebugCommand reply;
  reply.set_sender_id(kTimelineServiceId);
  reply.set_receiver_id(kTimelineServiceId);
  reply.set_reply_to(request.id());
  reply.set_message_type(qdp::DebugCommand::REPLY);
  reply.MutableExtension(qvueRPC::rpc_invoke_ext)
      ->mutable_rpc_extension()
      ->MergeFrom(request.GetExtension(qvueRPC::rpc_invoke_ext).rpc_extension());
  return reply;
}

qvueRPC::RPCInvokeMethod& CallOf(qdp::DebugCommand& reply) {
  return *reply.MutableExtension(qvueRPC::rpc_invoke_ext)->mutable_rpc_extension();
}

}  // namespace

DbuTimelineServiceFrontendListener::DbuTimelineServiceFrontendListener(DbuTimelineService& service)
    : QssFrontendServiceListener(kTimelineServiceId), service_(service) {
  QssFrontendService::GetFrontendService()->AddServiceCommandListener(this);
}

DbuTimelineServiceFrontendListener::~DbuTimelineServiceFrontendListener() {
  QssFrontendService::GetFrontendService()->RemoveServiceCommandListener(this);
}

void DbuTimelineServiceFrontendListener::OnServiceCommand(QssReplyChannel& channel,
                                                           const qdp::DebugCommand& command) {
  service_.HandleInvoke(channel, command);
}

DbuTimelineService::DbuTimelineService(DfTimelineHandlers& handlers)
    : handlers_(handlers),
      listener_(std::make_unique<DbuTimelineServiceFrontendListener>(*this)),
      frontend_(QssFrontendService::GetFrontendService()) {
  LogTrace("Service DbuTimelineService created.");
}

DbuTimelineService::~DbuTimelineService() = default;

void DbuTimelineService::HandleInvoke(QssReplyChannel& channel, const qdp::DebugCommand& request) {
  // Every missing level reads as its default, so a request without the extension asks
  // for method 0.
  const qvueRPC::RPCInvokeMethod& call = request.GetExtension(qvueRPC::rpc_invoke_ext).rpc_extension();
  const int32_t method = call.method_id().int_value();
  const DbgTimelineMethod* shape = FindTimelineMethod(method);
  if (!shape) {
    channel.Fail(request, "Unknown method id: " + call.method_id().ShortDebugString(), kFailed);
    return;
  }
  if (call.args_size() < shape->ArgumentCount()) {
    channel.Fail(request, "Too few arguments: method " + std::to_string(method) + " reads " +
                              std::to_string(shape->ArgumentCount()), kFailed);
    return;
  }
  uint32_t handle = 0;
  if (shape->IsReferenced() && !ReadReference(call.args(0), handle)) {
    channel.Fail(request, "Not an object of this driver: " + call.args(0).ShortDebugString(), kFailed);
    return;
  }

  qdp::DebugCommand reply = AnswerTo(request);
  qvueRPC::RPCInvokeMethod& answer = CallOf(reply);
  bool known = true;
  switch (method) {
    case 1:
      answer.mutable_return_value()->set_int64_value(static_cast<int64_t>(handlers_.CpuClock()));
      break;
    case 2: {
      qvueRPC::Value& listed = *answer.mutable_args(0);
      std::vector<DbuTimelineChannelInfo> infos;
      for (const qvueRPC::Value& element : listed.values())
        infos.push_back(ReadChannelInfo(element));
      handlers_.ListChannels(infos);
      listed.clear_values();
      for (const DbuTimelineChannelInfo& info : infos)
        WriteTimelineForm(*listed.add_values(), info);
      break;
    }
    case 3:
    case 5: {
      std::string text = answer.args(1).string_value();
      const uint64_t from = static_cast<uint64_t>(answer.args(2).int64_value());
      const uint64_t to = static_cast<uint64_t>(answer.args(3).int64_value());
      known = method == 3 ? handlers_.GetRecords(handle, text, from, to) : handlers_.GetMarks(handle, text, from, to);
      answer.mutable_args(1)->set_string_value(text);
      answer.mutable_args(2)->set_int64_value(static_cast<int64_t>(from));
      answer.mutable_args(3)->set_int64_value(static_cast<int64_t>(to));
      break;
    }
    case 4: {
      const bool on = answer.args(1).bool_value();
      known = handlers_.SetEnabled(handle, on);
      answer.mutable_args(1)->set_bool_value(on);
      break;
    }
    case 6: {
      bool on = false;
      known = handlers_.IsEnabled(handle, on);
      answer.mutable_return_value()->set_bool_value(on);
      break;
    }
    case 7: {
      DbuTimelineChannelInfo info;
      known = handlers_.GetInfo(handle, info);
      WriteTimelineForm(*answer.mutable_return_value(), info);
      break;
    }
    case 8:
      known = handlers_.Dispose(handle);
      break;
    case 9: {
      const std::string name = answer.args(0).string_value();
      qvueRPC::Value& found = *answer.mutable_return_value();
      WriteReference(found, handlers_.FindChannel(name));
      found.set_bool_value(false);
      answer.mutable_args(0)->set_string_value(name);
      break;
    }
  }
  if (!known) {
    channel.Fail(request, "Not a live object of this driver: " + call.args(0).ShortDebugString(), kFailed);
    return;
  }
  channel.Send(reply);
}

bool DbuTimelineService::SendDataAvailable(DbuTimelineDataAvailableNotification& n, std::string& text,
                                           bool blocking) {
  return SendAs("DbuTimelineDataAvailableNotification", n, text, blocking, ReadDataAvailable);
}

bool DbuTimelineService::SendCpuClockChanged(uint64_t& clock, std::string& text, bool blocking) {
  return SendAs("DbuTimelineCpuClockChangedNotification", clock, text, blocking, ReadClock);
}

bool DbuTimelineService::SendChannelAvailable(DbuTimelineChannelAvailableNotification& n, std::string& text,
                                              bool blocking) {
  return SendAs("DbuTimelineChannelAvailableNotification", n, text, blocking, ReadChannelAvailable);
}

bool DbuTimelineService::SendChannelRemoved(std::string& name, std::string& text, bool blocking) {
  return SendAs("DbuTimelineChannelRemovedNotification", name, text, blocking, ReadRemoved);
}

bool DbuTimelineService::SendEnablementChanged(DbuTimelineEnablementChangedNotification& n, std::string& text,
                                               bool blocking) {
  return SendAs("DbuTimelineEnablementChangedNotification", n, text, blocking, ReadEnablementChanged);
}

bool DbuTimelineService::Send(const char* typeName, const qvueRPC::Value& form, std::string& text, bool blocking,
                              std::optional<qvueRPC::Value>& answered) {
  qdp::DebugCommand command;
  command.set_receiver_id(kTimelineServiceId);
  command.set_sender_id(kTimelineServiceId);
  qvueRPC::RPCInvokeMethod& call = CallOf(command);
  call.add_args()->set_string_value("send");
  call.add_args()->set_string_value(typeName);
  call.add_args()->set_string_value(text);
  call.add_args()->set_bool_value(blocking);
  call.add_args();
  *call.add_args() = form;
  if (!blocking) {
    EclipseHost().debugLog("Sending non-blocking message " + call.ShortDebugString());
    frontend_->SendCommand(command);
    return true;
  }
  EclipseHost().debugLog("Sending blocking message " + call.ShortDebugString());
  qdp::DebugCommand reply;
  const bool sent = frontend_->SendBlockingCommand(kTimelineServiceId, kTimelineServiceId, command, reply);
  const qvueRPC::RPCInvokeMethod& returned = reply.GetExtension(qvueRPC::rpc_invoke_ext).rpc_extension();
  EclipseHost().debugLog("Blocking message returned: " + returned.ShortDebugString());
  if (returned.args_size() != 0)
    answered = returned.args(0);
  if (returned.has_return_value())
    text = returned.return_value().string_value();
  return sent;
}
