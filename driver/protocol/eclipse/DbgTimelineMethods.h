// The timeline service's methods, by id from 1. A method's shape lists the arguments it
// reads: 'h' a handle of this driver, 'n' a number, 's' a text, 'b' a flag (0 or 1), 'T' a
// text and 'L' a list that the service fills in.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

struct DbgTimelineMethod {
  const char* name;
  int32_t id;
  const char* shape;

  int ArgumentCount() const { return static_cast<int>(std::strlen(shape)); }
  // The first argument names an object the driver handed out.
  bool IsReferenced() const { return shape[0] == 'h'; }
};

inline constexpr DbgTimelineMethod kTimelineMethods[] = {
    {"QueryCpuClock", 1, ""},      {"GetChannels", 2, "L"},       {"GetChannelRecords", 3, "hTnn"},
    {"SetChannelEnabled", 4, "hb"}, {"GetChannelMarks", 5, "hTnn"}, {"IsChannelEnabled", 6, "h"},
    {"GetChannelInfo", 7, "h"},    {"DisposeObject", 8, "h"},     {"FindChannel", 9, "s"},
};

inline const DbgTimelineMethod* FindTimelineMethod(int32_t id) {
  for (const DbgTimelineMethod& method : kTimelineMethods)
    if (method.id == id)
      return &method;
  return nullptr;
}

inline const DbgTimelineMethod* FindTimelineMethod(std::string_view name) {
  for (const DbgTimelineMethod& method : kTimelineMethods)
    if (name == method.name)
      return &method;
  return nullptr;
}
