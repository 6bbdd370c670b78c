// The timeline service "com.zrn.ide.debugger.timeline.service": the front end lists the
// timeline channels, finds one by name, reads its records and marks in a time window as
// text, switches a log's timeline, asks for the CPU clock and disposes of what it was
// handed; the driver tells it of new data, clock changes and channels that come, go or
// change enablement. Every message sent echoes on the driver's debug log.
#pragma once

#include "driver/protocol/eclipse/DbgTimelineForms.h"
#include "driver/protocol/frontend/DfTimeline.h"
#include "platform/qvueservices/QssFrontendService.h"
#include "platform/qvueservices/protocol/qvueRPC.pb.h"

#include <memory>
#include <optional>
#include <string>

class DbuTimelineService;

class DbuTimelineServiceFrontendListener : public QssFrontendServiceListener {
public:
  explicit DbuTimelineServiceFrontendListener(DbuTimelineService& service);
  ~DbuTimelineServiceFrontendListener() override;

  void OnServiceCommand(QssReplyChannel& channel, const qdp::DebugCommand& command) override;

private:
  DbuTimelineService& service_;
};

class DbuTimelineService final : public DkService, public DfTimelineService {
public:
  explicit DbuTimelineService(DfTimelineHandlers& handlers);
  ~DbuTimelineService() override;

  const char* GetServiceTypeId() override { return kTimelineServiceId; }
  const char* GetProviderId() override { return kTimelineServiceId; }
  DkService* AsService() override { return this; }

  // One request: methods 1 to 9, anything else fails with -1.
  void HandleInvoke(QssReplyChannel& channel, const qdp::DebugCommand& request);

  bool SendDataAvailable(DbuTimelineDataAvailableNotification& n, std::string& text, bool blocking) override;
  bool SendCpuClockChanged(uint64_t& clock, std::string& text, bool blocking) override;
  bool SendChannelAvailable(DbuTimelineChannelAvailableNotification& n, std::string& text, bool blocking) override;
  bool SendChannelRemoved(std::string& name, std::string& text, bool blocking) override;
  bool SendEnablementChanged(DbuTimelineEnablementChangedNotification& n, std::string& text, bool blocking) override;

private:
  // Sends the notification's value form under its type name; a blocking send hands the
  // reply's first argument back to the caller's decoder.
  bool Send(const char* typeName, const qvueRPC::Value& form, std::string& text, bool blocking,
            std::optional<qvueRPC::Value>& answered);

  template <class Notification, class Read>
  bool SendAs(const char* typeName, Notification& n, std::string& text, bool blocking, Read read) {
    qvueRPC::Value form;
    WriteTimelineForm(form, n);
    std::optional<qvueRPC::Value> answered;
    const bool sent = Send(typeName, form, text, blocking, answered);
    if (answered)
      n = read(*answered);
    return sent;
  }

  DfTimelineHandlers& handlers_;
  std::unique_ptr<DbuTimelineServiceFrontendListener> listener_;
  QssFrontendService* frontend_;
};
