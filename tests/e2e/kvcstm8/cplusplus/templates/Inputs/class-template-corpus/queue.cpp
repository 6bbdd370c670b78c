// A queue of a type and a nontype length with members defined in the class.
typedef unsigned char uint8_t;
typedef unsigned int uint16_t;
template <typename T, uint8_t N>
class Queue {
public:
  Queue() : head_(0), count_(0) {}
  bool push(const T &value) {
    if (count_ == N)
      return false;
    // The sum is computed in int, so it cannot wrap at 256 before the remainder is taken. With N =
    // 4, head_ = 3 and count_ = 2 the item goes to slot 1.
    items_[(uint8_t)((head_ + count_) % N)] = value;
    ++count_;
    return true;
  }
  // On an empty queue this returns false and leaves value as it was.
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

struct Message {
  uint8_t id;
  uint16_t payload;
};

Queue<uint8_t, 8> bytes;
Queue<Message, 4> messages;
typedef char sizes[sizeof(bytes) == 10 && sizeof(messages) >= 4 * sizeof(Message) + 2 ? 1 : -1];

int main() {
  // The last two pushes find the queue full and return false, so size() stays 8.
  for (uint8_t i = 0; i < 10; ++i)
    bytes.push(i);
  Message m = {1, 500};
  messages.push(m);
  Message out;
  return bytes.size() == 8 && messages.pop(out) && out.payload == 500 ? 0 : 1;
}
