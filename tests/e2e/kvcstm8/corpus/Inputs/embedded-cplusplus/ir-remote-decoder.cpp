/* An infrared remote decoder: edge timings from a capture timer are classified against a
   constant table of pulse windows, a state machine assembles the 32 bits of a frame and checks
   the inverted command byte, repeat frames re-issue the last key, key codes compare through an
   equality operator, and decoded keys go to handlers registered in a static table of the
   decoder class. */
#include <stdint.h>

// Turns pulse widths into key presses and passes them to registered handlers. Decoder::edge
// classifies each width; a leader starts a frame, 32 bit pulses fill it, and finish checks it and
// delivers the key. A repeat pulse delivers the last key again, but only while the decoder is
// still in the complete state. Handlers are shared by all decoders, while the frame in progress
// and the last key belong to each one.
enum Pulse { leader, repeatGap, zeroBit, oneBit, noise };

struct Window {
  uint16_t low;
  uint16_t high;
  Pulse kind;
};

/* In microseconds, mark and space added together. */
static const Window windows[4] = {
    {13000, 14000, leader}, {10750, 11750, repeatGap}, {1000, 1300, zeroBit}, {2100, 2400, oneBit}};

// Both limits are inclusive and the windows do not overlap, so table order does not affect the
// result. 1125 is a zeroBit, 2250 a oneBit, and 400 fits nowhere and is noise.
inline Pulse classify(uint16_t width) {
  for (uint8_t i = 0; i < sizeof windows / sizeof windows[0]; ++i)
    if (width >= windows[i].low && width <= windows[i].high)
      return windows[i].kind;
  return noise;
}

struct KeyCode {
  uint8_t address;
  uint8_t command;
  bool operator==(const KeyCode &other) const { return address == other.address && command == other.command; }
  bool operator!=(const KeyCode &other) const { return !(*this == other); }
};

// The key refers to the decoder's own last_, which the next good frame overwrites, so a handler
// that needs it later must copy it.
typedef void (*KeyHandler)(const KeyCode &key, bool repeated);

class Decoder {
public:
  enum State { waiting, receiving, complete };

  Decoder() : state_(waiting), bits_(0), count_(0), repeats_(0) {
    last_.address = 0;
    last_.command = 0;
  }

  // Answers false once all four slots are taken. A command may be registered more than once;
  // deliver then calls each of its handlers in order of registration.
  static bool listen(uint8_t command, KeyHandler handler) {
    if (handlerCount_ == maxHandlers)
      return false;
    commands_[handlerCount_] = command;
    handlers_[handlerCount_++] = handler;
    return true;
  }

  void edge(uint16_t width) {
    Pulse pulse = classify(width);
    switch (state_) {
    case waiting:
    case complete:
      if (pulse == leader) {
        state_ = receiving;
        bits_ = 0;
        count_ = 0;
      } else if (pulse == repeatGap && state_ == complete) {
        ++repeats_;
        deliver(true);
      }
      break;
    case receiving:
      // Any other pulse abandons the frame. last_ keeps its old key, but repeats are ignored until
      // another frame completes.
      if (pulse != zeroBit && pulse != oneBit) {
        state_ = waiting;
        break;
      }
      // Bits arrive lowest first. Each enters at the top and moves down, so after 32 pulses the
      // first one sits in bit 0.
      bits_ >>= 1;
      if (pulse == oneBit)
        bits_ |= 0x80000000UL;
      if (++count_ == 32)
        finish();
      break;
    }
  }

  State state() const { return state_; }
  uint8_t repeats() const { return repeats_; }
  const KeyCode &last() const { return last_; }

private:
  enum { maxHandlers = 4 };

  void finish() {
    uint8_t address = (uint8_t)bits_;
    uint8_t command = (uint8_t)(bits_ >> 16);
    uint8_t inverted = (uint8_t)(bits_ >> 24);
    // A byte and its inverse differ in every bit: 0x18 ^ 0xE7 is 0xFF.
    if ((uint8_t)(command ^ inverted) != 0xFF) {
      state_ = waiting;
      return;
    }
    // last_ must be set before deliver, which selects handlers by last_.command.
    last_.address = address;
    last_.command = command;
    repeats_ = 0;
    state_ = complete;
    deliver(false);
  }

  void deliver(bool repeated) {
    for (uint8_t i = 0; i < handlerCount_; ++i)
      if (commands_[i] == last_.command)
        handlers_[i](last_, repeated);
  }

  State state_;
  uint32_t bits_;
  uint8_t count_;
  uint8_t repeats_;
  KeyCode last_;

  static uint8_t commands_[maxHandlers];
  static KeyHandler handlers_[maxHandlers];
  static uint8_t handlerCount_;
};

uint8_t Decoder::commands_[Decoder::maxHandlers];
KeyHandler Decoder::handlers_[Decoder::maxHandlers];
uint8_t Decoder::handlerCount_ = 0;

static int8_t volume = 10;
static uint8_t powerToggles = 0;

void volumeUp(const KeyCode &, bool) {
  if (volume < 30)
    ++volume;
}
void volumeDown(const KeyCode &, bool repeated) {
  if (volume > 0)
    volume = (int8_t)(volume - (repeated ? 2 : 1));
}
void power(const KeyCode &, bool repeated) {
  if (!repeated)
    ++powerToggles;
}

void sendFrame(Decoder &decoder, uint8_t address, uint8_t command) {
  // Address 0x00 with command 0x18 gives 0xE718FF00, sent from bit 0 upwards.
  uint32_t frame = (uint32_t)address | (uint32_t)(address ^ 0xFF) << 8 | (uint32_t)command << 16 |
                   (uint32_t)(command ^ 0xFF) << 24;
  decoder.edge(13500);
  for (uint8_t i = 0; i < 32; ++i, frame >>= 1)
    decoder.edge((frame & 1) != 0 ? 2250 : 1125);
}

int main() {
  Decoder decoder;
  Decoder::listen(0x18, volumeUp);
  Decoder::listen(0x52, volumeDown);
  Decoder::listen(0x45, power);
  sendFrame(decoder, 0x00, 0x18);
  decoder.edge(11250);
  decoder.edge(11250);
  sendFrame(decoder, 0x00, 0x45);
  decoder.edge(11250);
  sendFrame(decoder, 0x00, 0x52);
  decoder.edge(400);
  KeyCode expected = {0x00, 0x52};
  // Volume goes from 10 to 11 on the press, to 13 after two repeats and back to 12. The repeat of
  // 0x45 does not count as a toggle.
  return volume == 12 && powerToggles == 1 && decoder.last() == expected && decoder.repeats() == 0 ? 0 : 1;
}
