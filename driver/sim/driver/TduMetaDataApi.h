// The driver's data channels: code coverage, data coverage and instruction profiling as
// the host reads them by channel id, with their enable switches and saved sessions.
#pragma once

#include "driver/framework/TdLocation.h"

#include <cstdint>
#include <string>

class TduMetaDataApi {
public:
  virtual ~TduMetaDataApi() = default;

  // The id of a named channel, 0 when the driver has none by that name.
  virtual int32_t GetChannel(const std::string& name) = 0;
  virtual int16_t EnableChannel(int32_t id, bool on) = 0;
  virtual uint8_t IsChannelEnabled(int32_t id) = 0;
  virtual int16_t ClearChannel(int32_t id) = 0;
  virtual int16_t ReadChannel(int32_t id, const TdLocation& location, uint32_t count, uint8_t* buffer) = 0;
  virtual int32_t GetChannelKind(int32_t id) = 0;
  virtual int16_t SaveChannelSession(int32_t id) = 0;
  virtual int16_t RestoreChannelSession(int32_t id) = 0;
};
