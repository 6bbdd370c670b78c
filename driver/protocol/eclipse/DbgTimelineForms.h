// The value forms of the timeline service's notifications and channel infos: each a
// qvueRPC::Value whose repeated values hold one Value per field. A decoder given the
// wrong number of values says so on the driver's debug log and yields the default value.
#pragma once

#include "driver/protocol/frontend/DfTimeline.h"
#include "platform/qvueservices/protocol/qvueRPC.pb.h"

#include <cstdint>

void WriteTimelineForm(qvueRPC::Value& out, const DbuTimelineDataAvailableNotification& n);
void WriteTimelineForm(qvueRPC::Value& out, uint64_t clock);
void WriteTimelineForm(qvueRPC::Value& out, const DbuTimelineChannelAvailableNotification& n);
void WriteTimelineForm(qvueRPC::Value& out, const std::string& name);
void WriteTimelineForm(qvueRPC::Value& out, const DbuTimelineEnablementChangedNotification& n);
void WriteTimelineForm(qvueRPC::Value& out, const DbuTimelineChannelInfo& info);

DbuTimelineDataAvailableNotification ReadDataAvailable(const qvueRPC::Value& form);
uint64_t ReadClock(const qvueRPC::Value& form);
DbuTimelineChannelAvailableNotification ReadChannelAvailable(const qvueRPC::Value& form);
std::string ReadRemoved(const qvueRPC::Value& form);
DbuTimelineEnablementChangedNotification ReadEnablementChanged(const qvueRPC::Value& form);
DbuTimelineChannelInfo ReadChannelInfo(const qvueRPC::Value& form);

// An object reference: the handle in int64_value; bool_value tells that a handle
// replaced none.
void WriteReference(qvueRPC::Value& out, uint32_t handle);
// The handle; false when the value holds no number this driver could have handed out.
bool ReadReference(const qvueRPC::Value& in, uint32_t& handle);
