/* Packets drawn from a fixed pool through their class's own allocation functions: operator new
   takes a block from the pool and throws when it is empty, operator delete gives it back, a
   channel's constructor allocates its packets inside a function try block that counts the
   failure and lets it pass on, a half-built channel gives back what it took in a handler of
   its body that rethrows, and arrays of descriptors are made with new[] and released with delete[]. */
#include <stddef.h>
#include <stdint.h>

struct PoolEmpty {
  explicit PoolEmpty(uint8_t wanted) : wanted(wanted) {}
  uint8_t wanted;
};

class BlockPool {
public:
  enum { blocks = 4, blockSize = 24 };
  BlockPool() : free_(0x0F) {}
  void *take() {
    for (uint8_t i = 0; i < blocks; ++i)
      if ((free_ & (1 << i)) != 0) {
        free_ = (uint8_t)(free_ & (0xFF ^ (1 << i)));
        return storage_[i];
      }
    return 0;
  }
  void give(void *p) {
    for (uint8_t i = 0; i < blocks; ++i)
      if (p == storage_[i])
        free_ = (uint8_t)(free_ | (1 << i));
  }
  uint8_t available() const {
    uint8_t n = 0;
    for (uint8_t i = 0; i < blocks; ++i)
      if ((free_ & (1 << i)) != 0)
        ++n;
    return n;
  }

private:
  uint8_t storage_[blocks][blockSize];
  uint8_t free_;
};

BlockPool pool;

class Packet {
public:
  static void *operator new(size_t size) {
    void *block = size <= BlockPool::blockSize ? pool.take() : 0;
    if (block == 0)
      throw PoolEmpty((uint8_t)size);
    return block;
  }
  static void operator delete(void *p) { pool.give(p); }

  explicit Packet(uint8_t port) : port_(port), length_(0) {}
  bool append(uint8_t b) {
    if (length_ == sizeof payload_)
      return false;
    payload_[length_++] = b;
    return true;
  }
  uint8_t port() const { return port_; }
  uint8_t length() const { return length_; }

private:
  uint8_t port_;
  uint8_t length_;
  uint8_t payload_[16];
};

static uint8_t failedChannels = 0;

class Channel {
public:
  Channel(uint8_t port, uint8_t depth) try : count_(0) {
    try {
      for (uint8_t i = 0; i < depth && i < maxDepth; ++i) {
        packets_[i] = new Packet(port);
        ++count_;
      }
    } catch (...) {
      /* Still inside the body: the packets taken so far go back before the members end. */
      release();
      throw;
    }
  } catch (const PoolEmpty &) {
    ++failedChannels;
  }

  ~Channel() { release(); }

  Packet *at(uint8_t i) const { return i < count_ ? packets_[i] : 0; }
  uint8_t count() const { return count_; }

private:
  enum { maxDepth = 4 };
  void release() {
    while (count_ != 0)
      delete packets_[--count_];
  }
  Packet *packets_[maxDepth];
  uint8_t count_;
};

struct Descriptor {
  Descriptor() : port(0xFF), flags(0) {}
  ~Descriptor() { ++retired; }
  uint8_t port;
  uint8_t flags;
  static uint8_t retired;
};
uint8_t Descriptor::retired = 0;

int openChannels(uint8_t firstDepth, uint8_t secondDepth) {
  try {
    Channel a(1, firstDepth);
    Channel b(2, secondDepth);
    return a.count() + b.count();
  } catch (const PoolEmpty &empty) {
    return -(int)empty.wanted;
  }
}

int main() {
  int result = 0;
  if (openChannels(2, 2) != 4 || pool.available() != 4)
    result |= 1;
  if (openChannels(3, 3) >= 0 || failedChannels != 1)
    result |= 2;
  Descriptor *table = new Descriptor[3];
  table[1].port = 7;
  delete[] table;
  Channel c(3, 1);
  if (c.count() != 1 || c.at(0)->port() != 3 || !c.at(0)->append(0x55))
    result |= 4;
  return result != 0 || Descriptor::retired != 3 ? 1 : 0;
}
