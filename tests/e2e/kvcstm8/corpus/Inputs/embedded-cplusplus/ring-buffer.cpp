/* A byte queue for a serial driver: a class with a fixed array, the capacity as an enumerator,
   head and tail indices, push and pop that report success through bool and hand the byte back
   through a reference, a const query of the fill level, and an object per direction. */
#include <stdint.h>

class ByteQueue {
public:
  enum { capacity = 16 };

  ByteQueue() : head_(0), tail_(0), count_(0) {}

  bool push(uint8_t value) {
    if (count_ == capacity)
      return false;
    data_[head_] = value;
    head_ = next(head_);
    ++count_;
    return true;
  }

  bool pop(uint8_t &value) {
    if (count_ == 0)
      return false;
    value = data_[tail_];
    tail_ = next(tail_);
    --count_;
    return true;
  }

  uint8_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  bool full() const { return count_ == capacity; }

private:
  static uint8_t next(uint8_t index) { return (uint8_t)((index + 1) % capacity); }

  uint8_t data_[capacity];
  uint8_t head_;
  uint8_t tail_;
  uint8_t count_;
};

ByteQueue rxQueue;
ByteQueue txQueue;

uint16_t drainInto(ByteQueue &from, ByteQueue &to) {
  uint16_t moved = 0;
  uint8_t byte;
  while (!to.full() && from.pop(byte)) {
    to.push(byte);
    ++moved;
  }
  return moved;
}

int main() {
  for (uint8_t i = 0; i < 20; ++i)
    rxQueue.push(i);
  return drainInto(rxQueue, txQueue) == 16 ? 0 : 1;
}
