// Building the request of a command-line call and reading its answers.
#include "driver/protocol/eclipse/DbgRpcInjection.h"

#include "driver/protocol/eclipse/DbgDriverService.h"
#include "driver/protocol/eclipse/DbgTimelineMethods.h"
#include "driver/protocol/frontend/DfTimeline.h"
#include "platform/qvueservices/QssFrontendService.h"
#include "platform/qvueservices/protocol/qvueRPC.pb.h"

#include <charconv>
#include <optional>

namespace {

std::optional<int64_t> Number(const std::string& word) {
  int64_t number = 0;
  const char* end = word.data() + word.size();
  auto [at, error] = std::from_chars(word.data(), end, number);
  if (error != std::errc() || at != end || word.empty())
    return std::nullopt;
  return number;
}

std::string ServiceId(const std::string& service) {
  if (service == "timeline")
    return kTimelineServiceId;
  if (service == "driver")
    return DbgDriverService::kServiceTypeId;
  return service;
}

// The arguments by the method's shape; false with the reason when the words do not fit.
bool ShapedArgs(const char* shape, const std::vector<std::string>& words, qvueRPC::RPCInvokeMethod& call,
                std::string& reason) {
  size_t next = 0;
  for (const char* kind = shape; *kind; ++kind) {
    qvueRPC::Value* arg = call.add_args();
    if (*kind == 'T') {
      arg->set_string_value("");
      continue;
    }
    if (*kind == 'L')
      continue;
    if (next == words.size()) {
      reason = "too few arguments";
      return false;
    }
    const std::string& word = words[next++];
    if (*kind == 's') {
      arg->set_string_value(word);
    } else if (std::optional<int64_t> number = Number(word); number && (*kind != 'b' || *number == 0 || *number == 1)) {
      if (*kind == 'b')
        arg->set_bool_value(*number == 1);
      else
        arg->set_int64_value(*number);
    } else {
      reason = "not a number: " + word;
      return false;
    }
  }
  if (next != words.size()) {
    reason = "too many arguments";
    return false;
  }
  return true;
}

// A method by number takes its words as they read: numbers or texts.
void PlainArgs(const std::vector<std::string>& words, qvueRPC::RPCInvokeMethod& call) {
  for (const std::string& word : words) {
    if (std::optional<int64_t> number = Number(word))
      call.add_args()->set_int64_value(*number);
    else
      call.add_args()->set_string_value(word);
  }
}

}  // namespace

bool InjectRpc(const std::string& service, const std::string& method, const std::vector<std::string>& args,
               std::vector<std::string>& lines) {
  static int64_t lastId = 0;
  qdp::DebugCommand request;
  request.set_id(++lastId);
  request.set_receiver_id(ServiceId(service));
  request.set_sender_id("qvuehost");
  qvueRPC::RPCInvokeMethod& call = *request.MutableExtension(qvueRPC::rpc_invoke_ext)->mutable_rpc_extension();
  if (std::optional<int64_t> id = Number(method)) {
    call.mutable_method_id()->set_int_value(static_cast<int32_t>(*id));
    PlainArgs(args, call);
  } else {
    const DbgTimelineMethod* known =
        request.receiver_id() == kTimelineServiceId ? FindTimelineMethod(std::string_view(method)) : nullptr;
    if (!known) {
      lines.push_back("no method " + method + " of " + request.receiver_id());
      return false;
    }
    call.mutable_method_id()->set_int_value(known->id);
    std::string reason;
    if (!ShapedArgs(known->shape, args, call, reason)) {
      lines.push_back(method + ": " + reason);
      return false;
    }
  }
  QssFrontendService* frontend = QssFrontendService::GetFrontendService();
  frontend->Deliver(request);
  for (const std::string& line : platform::qvueservices::TakeTrace())
    lines.push_back("trace: " + line);
  // The driver's own notifications are on its debug log; the answers are what the
  // front end would read.
  for (const qdp::DebugCommand& command : frontend->TakeOutgoing()) {
    if (command.message_type() == qdp::DebugCommand::REPLY)
      lines.push_back("reply: " + command.ShortDebugString());
  }
  return true;
}
