/* A registry of message handlers: handlers derive from an abstract base that registers itself in
   a fixed table when it is built and leaves it when it is destroyed, each claims a range of
   message identifiers, a dispatcher finds the first handler that claims a message and calls its
   virtual handler, a handler may override a default reply, and a local static counts the
   messages nobody claimed. */
#include <stdint.h>

struct Message {
  uint8_t id;
  uint8_t length;
  uint8_t payload[6];
};

class Handler {
public:
  enum { MaxHandlers = 4 };
  // Handlers enter the table in construction order, and find() returns the first match, so where
  // ranges overlap the handler built earlier wins.
  Handler(uint8_t first, uint8_t last) : first_(first), last_(last) { attach(this); }
  virtual ~Handler() { detach(this); }
  bool claims(uint8_t id) const { return id >= first_ && id <= last_; }
  virtual uint8_t handle(const Message &message) = 0;
  virtual uint8_t reply() const { return 0x06; }

  static Handler *find(uint8_t id) {
    for (uint8_t i = 0; i < count_; ++i)
      if (table_[i]->claims(id))
        return table_[i];
    return 0;
  }
  static uint8_t count() { return count_; }

private:
  static void attach(Handler *handler) {
    // When the table is full the handler is left out without any signal; find() never returns it,
    // and its later detach() matches nothing and changes nothing.
    if (count_ < MaxHandlers)
      table_[count_++] = handler;
  }
  static void detach(Handler *handler) {
    for (uint8_t i = 0; i < count_; ++i)
      if (table_[i] == handler) {
        // Closing the gap by shifting, rather than moving the last entry into it, keeps the
        // remaining handlers in their order of precedence.
        for (uint8_t j = i; j + 1 < count_; ++j)
          table_[j] = table_[j + 1];
        --count_;
        return;
      }
  }
  uint8_t first_;
  uint8_t last_;
  static Handler *table_[MaxHandlers];
  static uint8_t count_;
};

Handler *Handler::table_[Handler::MaxHandlers];
// Constant initialization sets this before any constructor runs, so even a handler with static
// storage would register into a valid table.
uint8_t Handler::count_ = 0;

class LedHandler : public Handler {
public:
  LedHandler() : Handler(0x10, 0x17), state_(0) {}
  virtual uint8_t handle(const Message &message) {
    // The claimed range 0x10 to 0x17 keeps the shift within 0 to 7; id 0x12 gives bit 2, mask
    // 0x04.
    uint8_t bit = (uint8_t)(1u << (message.id - 0x10));
    if (message.length > 0 && message.payload[0] != 0)
      state_ |= bit;
    else
      state_ &= (uint8_t)~bit;
    return reply();
  }
  uint8_t state() const { return state_; }

private:
  uint8_t state_;
};

class ChecksumHandler : public Handler {
public:
  ChecksumHandler() : Handler(0x20, 0x20), last_(0) {}
  virtual uint8_t handle(const Message &message) {
    uint8_t sum = 0;
    // The second bound stops the sum at the six payload bytes even if length claims more.
    for (uint8_t i = 0; i < message.length && i < sizeof message.payload; ++i)
      sum = (uint8_t)(sum + message.payload[i]);
    last_ = sum;
    // The qualified call bypasses the override and yields 0x06, while plain reply() yields 0x15.
    // Payload 0x10, 0x20, 0xD0 adds up to 0x100, which wraps to 0 and so answers 0x15.
    return sum == 0 ? reply() : Handler::reply();
  }
  virtual uint8_t reply() const { return 0x15; }
  uint8_t last() const { return last_; }

private:
  uint8_t last_;
};

class CatchAll : public Handler {
public:
  CatchAll() : Handler(0x00, 0xFF), seen_(0) {}
  virtual uint8_t handle(const Message &) {
    ++seen_;
    return reply();
  }
  uint8_t seen() const { return seen_; }

private:
  uint8_t seen_;
};

static uint8_t unclaimed(bool reset = false) {
  static uint8_t count = 0;
  if (reset)
    count = 0;
  else
    ++count;
  return count;
}

static uint8_t dispatch(const Message &message) {
  Handler *handler = Handler::find(message.id);
  if (handler == 0) {
    unclaimed();
    return 0x15;
  }
  return handler->handle(message);
}

int main() {
  LedHandler leds;
  ChecksumHandler checksum;
  Message on = {0x12, 1, {1}};
  Message off = {0x12, 1, {0}};
  Message sum = {0x20, 3, {0x10, 0x20, 0xD0}};
  Message other = {0x40, 0, {0}};

  if (dispatch(on) != 0x06 || leds.state() != 0x04)
    return 1;
  if (dispatch(sum) != 0x15 || checksum.last() != 0)
    return 2;
  sum.payload[2] = 1;
  if (dispatch(sum) != 0x06 || dispatch(other) != 0x15 || unclaimed(true) != 0)
    return 3;
  {
    // Built last, this handler gets only ids the other two don't claim, such as 0x40; the block's
    // end removes it again.
    CatchAll all;
    if (Handler::count() != 3 || dispatch(other) != 0x06 || all.seen() != 1)
      return 4;
    dispatch(off);
  }
  if (Handler::count() != 2 || leds.state() != 0)
    return 5;
  dispatch(other);
  dispatch(other);
  // The call itself adds one to the two unclaimed dispatches since the reset, hence 3.
  return unclaimed() == 3 ? 0 : 6;
}
