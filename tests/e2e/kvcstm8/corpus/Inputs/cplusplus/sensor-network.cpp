/* A sensor network's node table: sensors of a small hierarchy (an abstract base, analog and
   digital kinds, a filtered analog kind that refines its base's reading and calls the base's
   version explicitly), a node that is both a sensor holder and a link endpoint by multiple
   inheritance, queries of the kind through dynamic_cast, readings that throw a range error the
   poller catches per sensor, and a scope guard that records the poll's length. */
#include <stdint.h>

namespace net {

class RangeError {
public:
  RangeError(uint8_t channel, int16_t value) : channel_(channel), value_(value) {}
  uint8_t channel() const { return channel_; }
  int16_t value() const { return value_; }

private:
  uint8_t channel_;
  int16_t value_;
};

class Sensor {
public:
  explicit Sensor(uint8_t channel) : channel_(channel) {}
  virtual ~Sensor() {}
  virtual int16_t read() = 0;
  virtual const char *unit() const { return ""; }
  uint8_t channel() const { return channel_; }

protected:
  int16_t checked(int16_t value, int16_t low, int16_t high) const {
    if (value < low || value > high)
      throw RangeError(channel_, value);
    return value;
  }

private:
  uint8_t channel_;
};

int16_t samples[8] = {215, 219, 4000, 1, 0, 1, 230, 228};

class AnalogSensor : public Sensor {
public:
  AnalogSensor(uint8_t channel, int16_t low, int16_t high) : Sensor(channel), low_(low), high_(high) {}
  virtual int16_t read() { return checked(samples[channel()], low_, high_); }
  virtual const char *unit() const { return "dC"; }

private:
  int16_t low_;
  int16_t high_;
};

class FilteredSensor : public AnalogSensor {
public:
  FilteredSensor(uint8_t channel) : AnalogSensor(channel, -400, 1250), last_(0), primed_(false) {}
  virtual int16_t read() {
    int16_t now = AnalogSensor::read();
    last_ = primed_ ? (int16_t)((last_ * 3 + now) / 4) : now;
    primed_ = true;
    return last_;
  }

private:
  int16_t last_;
  bool primed_;
};

class DigitalSensor : public Sensor {
public:
  explicit DigitalSensor(uint8_t channel) : Sensor(channel) {}
  virtual int16_t read() { return checked(samples[channel()], 0, 1); }
};

class LinkEndpoint {
public:
  LinkEndpoint() : sent_(0) {}
  virtual ~LinkEndpoint() {}
  void send(int16_t) { ++sent_; }
  uint16_t sent() const { return sent_; }

private:
  uint16_t sent_;
};

class PollTimer {
public:
  explicit PollTimer(uint16_t &longest) : longest_(longest), ticks_(0) {}
  ~PollTimer() {
    if (ticks_ > longest_)
      longest_ = ticks_;
  }
  void tick() { ++ticks_; }

private:
  uint16_t &longest_;
  uint16_t ticks_;
};

class Node : public LinkEndpoint {
public:
  enum { maxSensors = 6 };
  Node() : count_(0), errors_(0), longest_(0) {}

  void attach(Sensor *sensor) {
    if (count_ < maxSensors)
      sensors_[count_++] = sensor;
  }

  void poll() {
    PollTimer timer(longest_);
    for (uint8_t i = 0; i < count_; ++i) {
      timer.tick();
      try {
        send(sensors_[i]->read());
      } catch (const RangeError &error) {
        ++errors_;
        lastBad_ = error.channel();
      }
    }
  }

  uint8_t analogCount() const {
    uint8_t n = 0;
    for (uint8_t i = 0; i < count_; ++i)
      if (dynamic_cast<AnalogSensor *>(sensors_[i]) != 0)
        ++n;
    return n;
  }

  uint8_t errors() const { return errors_; }
  uint8_t lastBad() const { return lastBad_; }
  uint16_t longest() const { return longest_; }

private:
  Sensor *sensors_[maxSensors];
  uint8_t count_;
  uint8_t errors_;
  uint8_t lastBad_;
  uint16_t longest_;
};

} // namespace net

int main() {
  net::FilteredSensor inside(0);
  net::AnalogSensor outside(2, -400, 600);
  net::DigitalSensor door(3);
  net::DigitalSensor window(4);
  net::Node node;
  node.attach(&inside);
  node.attach(&outside);
  node.attach(&door);
  node.attach(&window);
  node.poll();
  node.poll();
  const net::LinkEndpoint &link = node;
  net::Sensor &first = inside;
  bool unitOk = first.unit()[0] == 'd' && door.unit()[0] == '\0';
  return unitOk && node.errors() == 2 && node.lastBad() == 2 && link.sent() == 6 && node.analogCount() == 2 &&
                 node.longest() == 4
             ? 0
             : 1;
}
