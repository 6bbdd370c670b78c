/* Fixed-capacity containers as class templates: a queue parameterised by element type and
   size, a function template for clamping, explicit template arguments, and instances for bytes
   and for a small message struct. */
#include <stdint.h>

template <typename T, uint8_t N>
class Queue {
public:
  Queue() : head_(0), count_(0) {}
  bool push(const T &value) {
    if (count_ == N)
      return false;
    items_[(uint8_t)((head_ + count_) % N)] = value;
    ++count_;
    return true;
  }
  bool pop(T &value) {
    if (count_ == 0)
      return false;
    value = items_[head_];
    head_ = (uint8_t)((head_ + 1) % N);
    --count_;
    return true;
  }
  uint8_t size() const { return count_; }

private:
  T items_[N];
  uint8_t head_;
  uint8_t count_;
};

template <typename T>
T clamp(T value, T low, T high) {
  return value < low ? low : high < value ? high : value;
}

struct Message {
  uint8_t id;
  uint16_t payload;
};

Queue<uint8_t, 8> bytes;
Queue<Message, 4> messages;

int main() {
  for (uint8_t i = 0; i < 10; ++i)
    bytes.push(clamp<uint8_t>(i, 2, 6));
  Message m = {1, 500};
  messages.push(m);
  Message out;
  return bytes.size() == 8 && messages.pop(out) && out.payload == 500 ? 0 : 1;
}
