// Encoding and decoding the timeline service's value forms.
#include "driver/protocol/eclipse/DbgTimelineForms.h"

#include "driver/protocol/eclipse/DbgFrontendServices.h"
#include "platform/orvikcore/IfText.h"

namespace {

qvueRPC::Value& Fresh(qvueRPC::Value& out) {
  out.clear_values();
  return out;
}

void AddString(qvueRPC::Value& out, const std::string& text) { out.add_values()->set_string_value(text); }
void AddInt64(qvueRPC::Value& out, uint64_t number) { out.add_values()->set_int64_value(static_cast<int64_t>(number)); }
void AddBool(qvueRPC::Value& out, bool flag) { out.add_values()->set_bool_value(flag); }

// False, with the reason on the debug log, when the form has not `count` values.
bool Counted(const qvueRPC::Value& form, int count, const char* type) {
  if (form.values_size() == count)
    return true;
  EclipseHost().debugLog("Expected " + std::to_string(count) + " fields in incoming RPC data for " + type + ", got " +
           std::to_string(form.values_size()) + ". Ignoring incoming RPC data.");
  return false;
}

const std::string& StringAt(const qvueRPC::Value& form, int i) { return form.values(i).string_value(); }
uint64_t Int64At(const qvueRPC::Value& form, int i) { return static_cast<uint64_t>(form.values(i).int64_value()); }

}  // namespace

void WriteTimelineForm(qvueRPC::Value& out, const DbuTimelineDataAvailableNotification& n) {
  Fresh(out);
  AddString(out, n.channel);
  AddInt64(out, n.lastTime);
  AddInt64(out, n.firstTime);
  AddBool(out, n.flag);
}

void WriteTimelineForm(qvueRPC::Value& out, uint64_t clock) { AddInt64(Fresh(out), clock); }

void WriteTimelineForm(qvueRPC::Value& out, const DbuTimelineChannelAvailableNotification& n) {
  AddString(Fresh(out), IfU2M(n.descriptor));
  AddString(out, n.name);
}

void WriteTimelineForm(qvueRPC::Value& out, const std::string& name) { AddString(Fresh(out), name); }

void WriteTimelineForm(qvueRPC::Value& out, const DbuTimelineEnablementChangedNotification& n) {
  AddBool(Fresh(out), n.enabled);
  AddString(out, n.name);
}

void WriteTimelineForm(qvueRPC::Value& out, const DbuTimelineChannelInfo& info) {
  AddString(Fresh(out), IfU2M(info.descriptor));
  AddString(out, info.name);
}

DbuTimelineDataAvailableNotification ReadDataAvailable(const qvueRPC::Value& form) {
  if (!Counted(form, 4, "DbuTimelineDataAvailableNotification"))
    return {};
  return {StringAt(form, 0), Int64At(form, 2), Int64At(form, 1), form.values(3).bool_value()};
}

uint64_t ReadClock(const qvueRPC::Value& form) {
  return Counted(form, 1, "DbuTimelineCpuClockChangedNotification") ? Int64At(form, 0) : 0;
}

DbuTimelineChannelAvailableNotification ReadChannelAvailable(const qvueRPC::Value& form) {
  if (!Counted(form, 2, "DbuTimelineChannelAvailableNotification"))
    return {};
  return {StringAt(form, 1), IfM2U(StringAt(form, 0))};
}

std::string ReadRemoved(const qvueRPC::Value& form) {
  return Counted(form, 1, "DbuTimelineChannelRemovedNotification") ? StringAt(form, 0) : std::string();
}

DbuTimelineEnablementChangedNotification ReadEnablementChanged(const qvueRPC::Value& form) {
  if (!Counted(form, 2, "DbuTimelineEnablementChangedNotification"))
    return {};
  return {StringAt(form, 1), form.values(0).bool_value()};
}

DbuTimelineChannelInfo ReadChannelInfo(const qvueRPC::Value& form) {
  if (!Counted(form, 2, "DbuTimelineChannelInfo"))
    return {};
  return {StringAt(form, 1), IfM2U(StringAt(form, 0))};
}

void WriteReference(qvueRPC::Value& out, uint32_t handle) {
  const bool replacedNone = out.int64_value() == 0 && handle != 0;
  out.set_int64_value(handle);
  out.set_bool_value(replacedNone);
}

bool ReadReference(const qvueRPC::Value& in, uint32_t& handle) {
  // Handles come from a table of 32-bit numbers: anything wider is foreign.
  const int64_t number = in.int64_value();
  if (number < 0 || number > int64_t{UINT32_MAX})
    return false;
  handle = static_cast<uint32_t>(number);
  return true;
}
