/* A frame codec for a serial protocol, organised in namespaces without classes: constants and
   POD structs in a namespace, functions defined inside and outside it, a using-declaration
   and a using-directive, overloads for bytes and words, and a checksum over a frame. */
#include <stdint.h>

namespace proto {
const uint8_t startByte = 0x7E;
const uint8_t maxPayload = 8;

struct Frame {
  uint8_t command;
  uint8_t length;
  uint8_t payload[maxPayload];
};

uint8_t checksum(const Frame &frame);
} // namespace proto

namespace proto {
namespace detail {
inline uint8_t mix(uint8_t sum, uint8_t byte) { return (uint8_t)(sum + byte); }
} // namespace detail

uint8_t checksum(const Frame &frame) {
  uint8_t sum = detail::mix(frame.command, frame.length);
  for (uint8_t i = 0; i < frame.length; ++i)
    sum = detail::mix(sum, frame.payload[i]);
  return (uint8_t)~sum;
}
} // namespace proto

using proto::Frame;

void put(Frame &frame, uint8_t byte) {
  if (frame.length < proto::maxPayload)
    frame.payload[frame.length++] = byte;
}

void put(Frame &frame, uint16_t word) {
  put(frame, (uint8_t)(word >> 8));
  put(frame, (uint8_t)word);
}

uint8_t encode(const Frame &frame, uint8_t *out) {
  using namespace proto;
  uint8_t n = 0;
  out[n++] = startByte;
  out[n++] = frame.command;
  out[n++] = frame.length;
  for (uint8_t i = 0; i < frame.length; ++i)
    out[n++] = frame.payload[i];
  out[n++] = checksum(frame);
  return n;
}

int main() {
  Frame frame = {0x10, 0, {0}};
  put(frame, (uint8_t)0x01);
  put(frame, (uint16_t)0x0203);
  uint8_t wire[16];
  return encode(frame, wire) == 7 ? 0 : 1;
}
