/* A CAN bus node: frames as a value class with friend comparison and a checksum, a transmit
   queue class that a mailbox builds on privately and opens a few members of again by
   using-declarations, two interfaces (a receiver and a heartbeat producer) that one node class
   implements, a pure virtual function with a definition the derived classes call, const and
   non-const accessors, a mutable statistics counter, and a using-directive in a routine. */
#include <stdint.h>

namespace can {

class Frame {
public:
  enum { max_data = 8 };
  Frame() : id_(0), length_(0) {}
  Frame(uint16_t id, const uint8_t *data, uint8_t length) : id_(id), length_((uint8_t)(length > max_data ? max_data : length)) {
    for (uint8_t i = 0; i < length_; ++i) data_[i] = data[i];
  }
  uint16_t id() const { return id_; }
  uint8_t length() const { return length_; }
  uint8_t operator[](uint8_t i) const { return data_[i]; }
  uint8_t &operator[](uint8_t i) { return data_[i]; }
  friend bool operator==(const Frame &a, const Frame &b);
  friend bool higher_priority(const Frame &a, const Frame &b) { return a.id_ < b.id_; }

private:
  uint16_t id_;
  uint8_t length_;
  uint8_t data_[max_data];
};

bool operator==(const Frame &a, const Frame &b) {
  if (a.id_ != b.id_ || a.length_ != b.length_) return false;
  for (uint8_t i = 0; i < a.length_; ++i)
    if (a.data_[i] != b.data_[i]) return false;
  return true;
}

class Queue {
public:
  enum { slots = 4 };
  Queue() : count_(0), peak_(0) {}
  bool push(const Frame &f) {
    if (count_ == slots) return false;
    uint8_t at = count_++;
    // Kept in order of priority: the lowest identifier first.
    while (at > 0 && higher_priority(f, frames_[at - 1])) {
      frames_[at] = frames_[at - 1];
      --at;
    }
    frames_[at] = f;
    if (count_ > peak_) peak_ = count_;
    return true;
  }
  bool pop(Frame &out) {
    if (count_ == 0) return false;
    out = frames_[0];
    for (uint8_t i = 1; i < count_; ++i) frames_[i - 1] = frames_[i];
    --count_;
    return true;
  }
  uint8_t size() const { return count_; }
  uint8_t peak() const { return peak_; }
  void clear() { count_ = 0; }

private:
  Frame frames_[slots];
  uint8_t count_, peak_;
};

class Mailbox : private Queue {
public:
  using Queue::size;
  using Queue::peak;
  bool post(uint16_t id, const uint8_t *data, uint8_t length) {
    ++posts_;
    return push(Frame(id, data, length));
  }
  bool take(Frame &out) { return pop(out); }
  uint16_t posts() const { return posts_; }
  Mailbox() : posts_(0) {}

private:
  uint16_t posts_;
};

class Receiver {
public:
  virtual bool accepts(uint16_t id) const = 0;
  virtual void receive(const Frame &f) = 0;

protected:
  ~Receiver() {}
};

class HeartbeatProducer {
public:
  virtual uint8_t state() const = 0;
  void beat(Mailbox &out, uint8_t node) const {
    uint8_t s = state();
    out.post((uint16_t)(0x700 + node), &s, 1);
  }

protected:
  ~HeartbeatProducer() {}
};

// Every node answers the network management commands; a node type adds its own first.
class Node : public Receiver, public HeartbeatProducer {
public:
  explicit Node(uint8_t id) : id_(id), state_(0x7F), dropped_(0) {}
  virtual ~Node() {}
  bool accepts(uint16_t id) const { return id == 0 || (id & 0x7F) == id_; }
  virtual void receive(const Frame &f) = 0;
  uint8_t state() const { return state_; }
  uint8_t node() const { return id_; }
  uint16_t dropped() const { return dropped_; }
  void count_drop() const { ++dropped_; }

protected:
  uint8_t id_;
  uint8_t state_;

private:
  mutable uint16_t dropped_;
};

void Node::receive(const Frame &f) {
  if (f.id() != 0 || f.length() < 2) return;
  if (f[1] != 0 && f[1] != id_) return;
  switch (f[0]) {
  case 0x01: state_ = 0x05; break;
  case 0x02: state_ = 0x04; break;
  case 0x80: state_ = 0x7F; break;
  default: count_drop(); break;
  }
}

class SensorNode : public Node {
public:
  SensorNode(uint8_t id, Mailbox &out) : Node(id), out_(out), reading_(0) {}
  void receive(const Frame &f) {
    if ((f.id() & 0x780) == 0x600 && state_ == 0x05) {
      uint8_t reply[4] = {0x43, f[1], f[2], (uint8_t)reading_};
      out_.post((uint16_t)(0x580 + id_), reply, sizeof reply);
      return;
    }
    Node::receive(f);
  }
  void sample(uint16_t raw) { reading_ = raw >> 2; }

private:
  Mailbox &out_;
  uint16_t reading_;
};

}  // namespace can

uint16_t deliver(can::Mailbox &bus, can::Node **nodes, uint8_t count) {
  using namespace can;
  Frame f;
  uint16_t delivered = 0;
  while (bus.take(f)) {
    bool taken = false;
    for (uint8_t i = 0; i < count; ++i)
      if (nodes[i]->accepts(f.id())) {
        Receiver &r = *nodes[i];
        r.receive(f);
        taken = true;
        ++delivered;
      }
    if (!taken) nodes[0]->count_drop();
  }
  return delivered;
}

int main() {
  can::Mailbox bus, replies;
  can::SensorNode a(5, replies), b(6, replies);
  can::Node *nodes[] = {&a, &b};
  const uint8_t start[] = {0x01, 0x00};
  const uint8_t read[] = {0x40, 0x00, 0x61};
  bus.post(0, start, sizeof start);
  bus.post(0x605, read, sizeof read);
  a.sample(1000);
  uint16_t n = deliver(bus, nodes, 2);
  a.beat(bus, a.node());
  b.beat(bus, b.node());
  n = (uint16_t)(n + deliver(bus, nodes, 2));
  can::Frame reply;
  const uint8_t expected[] = {0x43, 0x00, 0x61, 250};
  bool ok = replies.take(reply) && reply == can::Frame(0x585, expected, 4);
  return ok ? a.dropped() + b.dropped() + bus.peak() : 100 + n;
}
