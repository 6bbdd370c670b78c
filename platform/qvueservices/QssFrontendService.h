// The debugger services library's front-end side, as an in-process loopback: the
// front-end service delivers each qdp::DebugCommand to the listeners registered
// for its receiver, and whatever goes back (a reply, or a failure) is kept for
// the front end, here a test, to take. Its trace log is kept the same way.
#pragma once

#include "platform/qvueservices/protocol/qdp.pb.h"
#include "platform/kernel/DkService.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#define QSS_EXPORT __attribute__((visibility("default")))

// One line of the services library's trace log.
QSS_EXPORT void LogTrace(const std::string& text);

// How a listener answers the command it was handed.
class QSS_EXPORT QssReplyChannel {
public:
  virtual ~QssReplyChannel() = default;
  // Hands a complete reply to the front end.
  virtual void Send(const qdp::DebugCommand& reply) = 0;
  // Answers the request as failed, with a reason and a code.
  virtual void Fail(const qdp::DebugCommand& request, const std::string& reason, int code) = 0;
};

// Receives the commands addressed to one service identifier.
class QSS_EXPORT QssFrontendServiceListener {
public:
  explicit QssFrontendServiceListener(const char* serviceId);
  virtual ~QssFrontendServiceListener();
  QssFrontendServiceListener(const QssFrontendServiceListener&) = delete;
  QssFrontendServiceListener& operator=(const QssFrontendServiceListener&) = delete;

  virtual void OnServiceCommand(QssReplyChannel& channel, const qdp::DebugCommand& command) = 0;
  // No further commands: the listener stops taking them.
  virtual void Done();

  const std::string& ServiceId() const { return serviceId_; }
  bool IsDone() const { return done_; }

private:
  std::string serviceId_;
  bool done_ = false;
};

class QSS_EXPORT QssFrontendService : public DkService {
public:
  static constexpr const char* kServiceTypeId = "com.zrn.qvue.frontend.service";

  static QssFrontendService* GetFrontendService();

  void AddServiceCommandListener(QssFrontendServiceListener* listener);
  void RemoveServiceCommandListener(QssFrontendServiceListener* listener);

  const char* GetServiceTypeId() override { return kServiceTypeId; }
  const char* GetProviderId() override { return "com.zrn.qvue.frontend.provider"; }

  // From the front end: the command goes to the first listener of its receiver
  // that is not done; a command nobody listens for is answered as failed.
  void Deliver(const qdp::DebugCommand& command);
  // The same from the wire; bytes that are no complete command are answered as failed.
  void DeliverBytes(const void* data, std::size_t size);
  // To the front end, oldest first: every reply, failure and sent command since the
  // last call.
  std::vector<qdp::DebugCommand> TakeOutgoing();
  // A command of the driver's own to the front end, not waiting for it.
  void SendCommand(const qdp::DebugCommand& command);
  // A command the front end answers before the call returns: the front end's answerer
  // fills the reply; false, the reply untouched, when there is none or it fails.
  bool SendBlockingCommand(const std::string& receiver, const std::string& sender, const qdp::DebugCommand& command,
                           qdp::DebugCommand& reply);
  using Answerer = std::function<bool(const qdp::DebugCommand& command, qdp::DebugCommand& reply)>;
  // The front end's side of the blocking commands; an empty one answers none.
  void SetAnswerer(Answerer answerer);
  std::size_t ListenerCount() const;

private:
  QssFrontendService() = default;
  void Post(const qdp::DebugCommand& command);
  class Channel;

  mutable std::mutex mutex_;
  std::vector<QssFrontendServiceListener*> listeners_;
  std::vector<qdp::DebugCommand> outgoing_;
  Answerer answerer_;
};

namespace platform::qvueservices {

// The trace lines written since the last call.
QSS_EXPORT std::vector<std::string> TakeTrace();
// Puts the front-end and dialog services into the kernel's service list, as the
// services library does when the host loads it; Detach takes them out.
QSS_EXPORT void Attach();
QSS_EXPORT void Detach();

}  // namespace platform::qvueservices
