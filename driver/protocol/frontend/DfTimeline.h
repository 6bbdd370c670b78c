// The timeline service's face between the driver and the Eclipse front-end module: the
// notifications the driver sends, the channel description the front end lists, what the
// module's service asks of the driver for each request, and the senders it offers back.
// The driver names channels to the front end by handles from a table of its own: a
// handle is never an address, and 0 names nothing.
#pragma once

#include "platform/kernel/DkService.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kTimelineServiceId = "com.zrn.ide.debugger.timeline.service";

struct DbuTimelineChannelInfo {
  std::string name;
  std::wstring descriptor;
};

struct DbuTimelineDataAvailableNotification {
  // A log's wildcard name.
  std::string channel;
  uint64_t firstTime = 0;
  uint64_t lastTime = 0;
  bool flag = false;
};

struct DbuTimelineChannelAvailableNotification {
  std::string name;
  std::wstring descriptor;
};

struct DbuTimelineEnablementChangedNotification {
  std::string name;
  bool enabled = false;
};

// What the service's requests do in the driver. A false answer means the handle names
// no registered channel (or, for disposal, nothing the driver handed out and may free):
// the request fails and nothing changed.
class DfTimelineHandlers {
public:
  virtual uint64_t CpuClock() = 0;
  // Appends every registered channel in name order.
  virtual void ListChannels(std::vector<DbuTimelineChannelInfo>& list) = 0;
  // The channel's handle, 0 when no channel has the name.
  virtual uint32_t FindChannel(const std::string& name) = 0;
  virtual bool GetRecords(uint32_t handle, std::string& text, uint64_t from, uint64_t to) = 0;
  virtual bool GetMarks(uint32_t handle, std::string& text, uint64_t from, uint64_t to) = 0;
  virtual bool SetEnabled(uint32_t handle, bool on) = 0;
  virtual bool IsEnabled(uint32_t handle, bool& out) = 0;
  virtual bool GetInfo(uint32_t handle, DbuTimelineChannelInfo& out) = 0;
  // Handle 0 disposes of nothing and succeeds.
  virtual bool Dispose(uint32_t handle) = 0;

protected:
  ~DfTimelineHandlers() = default;
};

// The service as the driver sees it. Each sender echoes the message it sends on the
// driver's debug log; a sender that blocks may rewrite the notification and the text
// from the front end's reply.
class DfTimelineService {
public:
  virtual ~DfTimelineService() = default;
  // The service as the kernel lists it.
  virtual DkService* AsService() = 0;
  virtual bool SendDataAvailable(DbuTimelineDataAvailableNotification& n, std::string& text, bool blocking) = 0;
  virtual bool SendCpuClockChanged(uint64_t& clock, std::string& text, bool blocking) = 0;
  virtual bool SendChannelAvailable(DbuTimelineChannelAvailableNotification& n, std::string& text, bool blocking) = 0;
  virtual bool SendChannelRemoved(std::string& name, std::string& text, bool blocking) = 0;
  virtual bool SendEnablementChanged(DbuTimelineEnablementChangedNotification& n, std::string& text,
                                     bool blocking) = 0;
};
