// The driver's own service towards the front end: remote calls that convert a
// target cycle count into time (method 1 microseconds, 2 milliseconds, 3
// nanoseconds), reached under "com.zrn.ide.debugger.driver.service" through the
// front-end service's listener and answered on the reply channel it hands over.
#pragma once

#include "platform/kernel/DkService.h"
#include "platform/qvueservices/QssFrontendService.h"

#include <memory>
#include <string>

class DbgDriverService;

// Hands every command for its identifier to the service; registered with the
// front-end service while it exists.
class DbgDriverServiceFrontendListener : public QssFrontendServiceListener {
public:
  DbgDriverServiceFrontendListener(DbgDriverService& service, const char* serviceId);
  ~DbgDriverServiceFrontendListener() override;

  void OnServiceCommand(QssReplyChannel& channel, const qdp::DebugCommand& command) override;

private:
  DbgDriverService& service_;
};

class DbgDriverService : public DkService {
public:
  static constexpr const char* kServiceTypeId = "com.zrn.ide.debugger.driver.service";

  DbgDriverService();
  ~DbgDriverService() override;

  const char* GetServiceTypeId() override { return serviceTypeId_.c_str(); }
  const char* GetProviderId() override { return providerId_.c_str(); }
  // The front-end service found at construction.
  QssFrontendService* Frontend() const { return frontend_; }

  // One request: the method named by its method id, or a failure with code -1.
  void HandleInvoke(QssReplyChannel& channel, const qdp::DebugCommand& request);
  void InvokeCyclesToMicroSec(QssReplyChannel& channel, const qdp::DebugCommand& request);
  void InvokeCyclesToMilliSec(QssReplyChannel& channel, const qdp::DebugCommand& request);
  void InvokeCyclesToNanoSec(QssReplyChannel& channel, const qdp::DebugCommand& request);

private:
  enum class Unit { MicroSec, MilliSec, NanoSec };
  void Convert(QssReplyChannel& channel, const qdp::DebugCommand& request, Unit unit);

  std::string serviceTypeId_;
  std::string providerId_;
  std::unique_ptr<DbgDriverServiceFrontendListener> listener_;
  QssFrontendService* frontend_;
};
