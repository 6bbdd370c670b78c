/* A matrix keypad scanned row by row: a debouncing state machine per key kept in a table of
   state handlers (plain functions taking the key by reference), key codes as an enumeration,
   an event listener interface with a virtual callback, and a scanner that owns the keys and
   reports presses, repeats and releases to the listener. */
#include <stdint.h>

// Debounces a small key matrix and reports presses, repeats and releases to a listener. Each call
// to Scanner::scan takes one snapshot of the matrix and runs every key through the handler for its
// current state, which may change that state and call the listener before scan returns. All timing
// is counted in scans, so the caller's scan rate sets the real delays.
enum KeyCode { KeyNone = 0, Key1, Key2, Key3, KeyUp, KeyDown, KeyEnter, KeyCount };
enum KeyEvent { Pressed, Repeated, Released };

class KeyListener {
public:
  virtual void onKey(KeyCode code, KeyEvent event) = 0;
  virtual ~KeyListener() {}
};

struct Key;
typedef void (*StateHandler)(Key &key, bool down, KeyListener &listener);

struct Key {
  enum State { Idle, Bouncing, Held, Repeating, StateCount };
  KeyCode code;
  State state;
  // Counts scans since the state was entered or, in Repeating, since the last repeat.
  uint8_t ticks;
};

static const uint8_t DebounceTicks = 3;
static const uint8_t RepeatDelay = 10;
static const uint8_t RepeatPeriod = 4;

static void enter(Key &key, Key::State state) {
  key.state = state;
  key.ticks = 0;
}

static void idle(Key &key, bool down, KeyListener &) {
  if (down)
    enter(key, Key::Bouncing);
}

static void bouncing(Key &key, bool down, KeyListener &listener) {
  if (!down) {
    // No event is sent here because Pressed has not been reported yet, so the listener never sees
    // a Released without its press.
    enter(key, Key::Idle);
  } else if (++key.ticks >= DebounceTicks) {
    // The scan that leaves Idle does not count, so with DebounceTicks at 3 the press is reported
    // on the fourth scan in a row with the key down.
    enter(key, Key::Held);
    listener.onKey(key.code, Pressed);
  }
}

static void held(Key &key, bool down, KeyListener &listener) {
  if (!down) {
    // One scan with the key up is enough; releases are not debounced.
    enter(key, Key::Idle);
    listener.onKey(key.code, Released);
  } else if (++key.ticks >= RepeatDelay) {
    enter(key, Key::Repeating);
    listener.onKey(key.code, Repeated);
  }
}

static void repeating(Key &key, bool down, KeyListener &listener) {
  if (!down) {
    enter(key, Key::Idle);
    listener.onKey(key.code, Released);
  } else if (++key.ticks >= RepeatPeriod) {
    // The key stays in Repeating, so only the counter restarts and the next repeat comes
    // RepeatPeriod scans later.
    key.ticks = 0;
    listener.onKey(key.code, Repeated);
  }
}

// Indexed by Key::State, so the entries must keep the order of that enumeration.
static const StateHandler handlers[Key::StateCount] = {idle, bouncing, held, repeating};

class Scanner {
public:
  enum { Rows = 2, Columns = 3 };
  Scanner(KeyListener &listener) : listener_(listener) {
    static const KeyCode layout[Rows][Columns] = {{Key1, Key2, Key3}, {KeyUp, KeyDown, KeyEnter}};
    for (uint8_t row = 0; row < Rows; ++row)
      for (uint8_t column = 0; column < Columns; ++column) {
        Key &key = keys_[row][column];
        key.code = layout[row][column];
        enter(key, Key::Idle);
      }
  }

  void scan(const uint8_t columnsByRow[Rows]) {
    for (uint8_t row = 0; row < Rows; ++row)
      for (uint8_t column = 0; column < Columns; ++column) {
        Key &key = keys_[row][column];
        // Bit n of a row's byte is column n: 0x04 in row 1 selects column 2, which is KeyEnter.
        bool down = (columnsByRow[row] & (1u << column)) != 0;
        handlers[key.state](key, down, listener_);
      }
  }

private:
  // Held by reference, so the listener must outlive the scanner.
  KeyListener &listener_;
  Key keys_[Rows][Columns];
};

class EventCounter : public KeyListener {
public:
  EventCounter() : last_(KeyNone) {
    for (uint8_t i = 0; i < 3; ++i)
      counts_[i] = 0;
  }
  virtual void onKey(KeyCode code, KeyEvent event) {
    ++counts_[event];
    last_ = code;
  }
  uint8_t count(KeyEvent event) const { return counts_[event]; }
  KeyCode last() const { return last_; }

private:
  // One slot per KeyEvent, indexed by its value; a new event needs a larger array and a longer
  // loop in the constructor.
  uint8_t counts_[3];
  KeyCode last_;
};

int main() {
  EventCounter counter;
  Scanner scanner(counter);
  const uint8_t released[Scanner::Rows] = {0, 0};
  const uint8_t enterDown[Scanner::Rows] = {0, 0x04};
  const uint8_t twoDown[Scanner::Rows] = {0x01, 0x04};

  // A single scan down followed by one up only reaches Bouncing, so no press may be counted.
  scanner.scan(enterDown);
  scanner.scan(released);
  if (counter.count(Pressed) != 0)
    return 1;

  for (uint8_t tick = 0; tick < 4; ++tick)
    scanner.scan(enterDown);
  if (counter.count(Pressed) != 1 || counter.last() != KeyEnter)
    return 2;

  for (uint8_t tick = 0; tick < 20; ++tick)
    scanner.scan(twoDown);
  if (counter.count(Repeated) != 3 || counter.count(Pressed) != 2)
    return 3;

  scanner.scan(released);
  return counter.count(Released) == 2 ? 0 : 4;
}
