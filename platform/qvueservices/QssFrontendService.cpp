// The loopback front-end service. A failure travels as a reply with failed set,
// the reason in failure_reason and the code in kernel_result_code.
#include "platform/qvueservices/QssFrontendService.h"

#include "platform/kernel/Kernel.h"
#include "platform/qvueservices/QssDialogService.h"

#include <algorithm>
#include <utility>

namespace {

std::mutex traceMutex;
std::vector<std::string> traceLines;

qdp::DebugCommand FailureFor(const qdp::DebugCommand& request, const std::string& reason, int code) {
  qdp::DebugCommand reply;
  reply.set_message_type(qdp::DebugCommand::REPLY);
  if (request.has_id()) reply.set_reply_to(request.id());
  if (request.has_receiver_id()) reply.set_sender_id(request.receiver_id());
  if (request.has_sender_id()) reply.set_receiver_id(request.sender_id());
  reply.set_failed(true);
  reply.set_failure_reason(reason);
  reply.set_kernel_result_code(code);
  return reply;
}

}  // namespace

void LogTrace(const std::string& text) {
  std::lock_guard lock(traceMutex);
  traceLines.push_back(text);
}

QssFrontendServiceListener::QssFrontendServiceListener(const char* serviceId) : serviceId_(serviceId ? serviceId : "") {}

QssFrontendServiceListener::~QssFrontendServiceListener() = default;

void QssFrontendServiceListener::Done() { done_ = true; }

class QssFrontendService::Channel : public QssReplyChannel {
public:
  explicit Channel(QssFrontendService& service) : service_(service) {}
  void Send(const qdp::DebugCommand& reply) override { service_.Post(reply); }
  void Fail(const qdp::DebugCommand& request, const std::string& reason, int code) override {
    service_.Post(FailureFor(request, reason, code));
  }

private:
  QssFrontendService& service_;
};

QssFrontendService* QssFrontendService::GetFrontendService() {
  static QssFrontendService* service = new QssFrontendService;  // lives as long as the process
  return service;
}

void QssFrontendService::AddServiceCommandListener(QssFrontendServiceListener* listener) {
  std::lock_guard lock(mutex_);
  listeners_.push_back(listener);
}

void QssFrontendService::RemoveServiceCommandListener(QssFrontendServiceListener* listener) {
  std::lock_guard lock(mutex_);
  std::erase(listeners_, listener);
}

std::size_t QssFrontendService::ListenerCount() const {
  std::lock_guard lock(mutex_);
  return listeners_.size();
}

void QssFrontendService::Deliver(const qdp::DebugCommand& command) {
  QssFrontendServiceListener* target = nullptr;
  {
    std::lock_guard lock(mutex_);
    auto found = std::find_if(listeners_.begin(), listeners_.end(), [&](QssFrontendServiceListener* listener) {
      return !listener->IsDone() && listener->ServiceId() == command.receiver_id();
    });
    if (found != listeners_.end()) target = *found;
  }
  Channel channel(*this);
  if (!target) {
    channel.Fail(command, "No service listens for: " + command.receiver_id(), -1);
    return;
  }
  target->OnServiceCommand(channel, command);
}

void QssFrontendService::DeliverBytes(const void* data, std::size_t size) {
  qdp::DebugCommand command;
  if (size > static_cast<std::size_t>(INT32_MAX) || !command.ParseFromArray(data, static_cast<int>(size))) {
    Post(FailureFor(qdp::DebugCommand(), "Malformed command", -1));
    return;
  }
  Deliver(command);
}

std::vector<qdp::DebugCommand> QssFrontendService::TakeOutgoing() {
  std::lock_guard lock(mutex_);
  return std::exchange(outgoing_, {});
}

void QssFrontendService::SendCommand(const qdp::DebugCommand& command) { Post(command); }

bool QssFrontendService::SendBlockingCommand(const std::string& receiver, const std::string& sender,
                                             const qdp::DebugCommand& command, qdp::DebugCommand& reply) {
  Answerer answerer;
  {
    std::lock_guard lock(mutex_);
    answerer = answerer_;
  }
  if (!answerer)
    return false;
  qdp::DebugCommand addressed = command;
  addressed.set_receiver_id(receiver);
  addressed.set_sender_id(sender);
  return answerer(addressed, reply);
}

void QssFrontendService::SetAnswerer(Answerer answerer) {
  std::lock_guard lock(mutex_);
  answerer_ = std::move(answerer);
}

void QssFrontendService::Post(const qdp::DebugCommand& command) {
  std::lock_guard lock(mutex_);
  outgoing_.push_back(command);
}

namespace platform::qvueservices {

std::vector<std::string> TakeTrace() {
  std::lock_guard lock(traceMutex);
  return std::exchange(traceLines, {});
}

void Attach() {
  kernel::Kernel& kernel = kernel::TheKernel();
  kernel.AddHostService(reinterpret_cast<intptr_t>(static_cast<DkService*>(QssFrontendService::GetFrontendService())));
  kernel.AddHostService(reinterpret_cast<intptr_t>(static_cast<DkService*>(QssDialogService::GetDialogService())));
}

void Detach() {
  kernel::Kernel& kernel = kernel::TheKernel();
  kernel.RemoveHostService(reinterpret_cast<intptr_t>(static_cast<DkService*>(QssFrontendService::GetFrontendService())));
  kernel.RemoveHostService(reinterpret_cast<intptr_t>(static_cast<DkService*>(QssDialogService::GetDialogService())));
}

}  // namespace platform::qvueservices
