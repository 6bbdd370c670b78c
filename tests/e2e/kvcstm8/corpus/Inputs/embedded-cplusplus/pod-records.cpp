/* Configuration records as plain structs: aggregate initialization of const tables, enums for
   the channel kind, a switch over the enum, arrays of structs walked by index and by pointer,
   structs passed by const reference and returned by value. */
#include <stdint.h>

enum ChannelKind { kAnalog, kDigital, kPulse };

struct Channel {
  ChannelKind kind;
  uint8_t pin;
  uint16_t scale;
};

struct Reading {
  uint8_t channel;
  int16_t value;
};

const Channel channels[] = {
    {kAnalog, 2, 1000},
    {kDigital, 4, 1},
    {kPulse, 7, 60},
};

const uint8_t channelCount = sizeof(channels) / sizeof(channels[0]);

static uint16_t rawInput(uint8_t pin) { return (uint16_t)(pin * 37u); }

int16_t convert(const Channel &channel, uint16_t raw) {
  switch (channel.kind) {
  case kAnalog:
    return (int16_t)((int32_t)raw * channel.scale / 1023);
  case kDigital:
    return raw != 0;
  case kPulse:
    return (int16_t)(raw * channel.scale);
  }
  return 0;
}

Reading sample(uint8_t index) {
  Reading reading;
  reading.channel = index;
  reading.value = convert(channels[index], rawInput(channels[index].pin));
  return reading;
}

int32_t total() {
  int32_t sum = 0;
  for (const Channel *c = channels; c != channels + channelCount; ++c)
    sum += convert(*c, rawInput(c->pin));
  return sum;
}

int main() {
  Reading last = sample(0);
  for (uint8_t i = 1; i < channelCount; ++i) {
    Reading r = sample(i);
    if (r.value > last.value)
      last = r;
  }
  return total() > 0 && last.channel < channelCount ? 0 : 1;
}
