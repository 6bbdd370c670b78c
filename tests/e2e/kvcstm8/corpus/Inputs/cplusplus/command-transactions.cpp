// Configuration commands applied as transactions with exceptions on: each command runs through
// a handler reached by a pointer to member function or a plain callback, an undo log object
// rolls back the applied steps when a handler throws, a scope guard puts a shared flag back, a
// member subobject whose constructor throws leaves its built siblings destroyed, a function
// try block translates errors of a constructor, and handlers catch by reference, by pointer
// and everything, rethrowing where the caller must decide.
#include <stdint.h>

namespace cfg {

class Failure {
public:
  explicit Failure(uint8_t code) : code_(code) {}
  virtual ~Failure() {}
  uint8_t code() const { return code_; }
  virtual const char *what() const { return "failure"; }

private:
  uint8_t code_;
};

class RangeFailure : public Failure {
public:
  RangeFailure(uint8_t field, int16_t value) : Failure(2), field_(field), value_(value) {}
  const char *what() const { return "range"; }
  uint8_t field() const { return field_; }
  int16_t value() const { return value_; }

private:
  uint8_t field_;
  int16_t value_;
};

struct Busy {};

int16_t registers[8];
uint8_t liveObjects;
bool applying;

class UndoLog {
public:
  UndoLog() : count_(0), committed_(false) { ++liveObjects; }
  ~UndoLog() {
    if (!committed_)
      while (count_) {
        --count_;
        registers[fields_[count_]] = old_[count_];
      }
    --liveObjects;
  }
  void record(uint8_t field) {
    fields_[count_] = field;
    old_[count_] = registers[field];
    ++count_;
  }
  void commit() { committed_ = true; }

private:
  uint8_t fields_[8];
  int16_t old_[8];
  uint8_t count_;
  bool committed_;
};

class FlagGuard {
public:
  explicit FlagGuard(bool &flag) : flag_(flag), before_(flag) {
    if (flag)
      throw Busy();
    flag = true;
  }
  ~FlagGuard() { flag_ = before_; }

private:
  bool &flag_;
  bool before_;
};

struct Step {
  uint8_t field;
  int16_t value;
};

typedef void (*Check)(const Step &);

void checkRange(const Step &s) {
  static const int16_t highest[8] = {100, 100, 255, 255, 1000, 1000, 1, 1};
  if (s.value < 0 || s.value > highest[s.field & 7])
    throw RangeFailure(s.field, s.value);
}

class Device {
public:
  typedef void (Device::*Handler)(const Step &);
  Device() : writes_(0) {}
  void write(const Step &s) {
    if (s.field >= 8)
      throw Failure(1);
    registers[s.field] = s.value;
    ++writes_;
  }
  void writeChecked(const Step &s) {
    checkRange(s);
    write(s);
  }
  unsigned writes() const { return writes_; }

  void apply(const Step *steps, uint8_t n, Handler h, Check pre) {
    FlagGuard busy(applying);
    UndoLog log;
    for (uint8_t i = 0; i < n; ++i) {
      if (pre)
        pre(steps[i]);
      log.record(steps[i].field & 7);
      (this->*h)(steps[i]);
    }
    log.commit();
  }

private:
  unsigned writes_;
};

class Channel {
public:
  explicit Channel(int16_t scale) : scale_(scale) {
    if (scale == 0)
      throw Failure(3);
    ++liveObjects;
  }
  ~Channel() { --liveObjects; }
  int16_t scale() const { return scale_; }

private:
  int16_t scale_;
};

class Pair {
public:
  Pair(int16_t a, int16_t b) try : first_(a), second_(b) {
  } catch (const Failure &f) {
    // The built first channel is already gone here; the caller sees a range failure.
    throw RangeFailure(9, (int16_t)f.code());
  }
  int16_t product() const { return (int16_t)(first_.scale() * second_.scale()); }

private:
  Channel first_;
  Channel second_;
};

int runAll(Device &d) {
  static const Step good[] = {{0, 10}, {2, 200}, {4, 900}};
  static const Step bad[] = {{1, 50}, {3, 300}, {5, 5}};
  static const Step wild[] = {{6, 1}, {12, 0}};
  int score = 0;
  d.apply(good, 3, &Device::writeChecked, 0);
  try {
    d.apply(bad, 3, &Device::write, checkRange);
  } catch (const RangeFailure &r) {
    score += r.field() * 10 + (registers[1] == 0);
  }
  try {
    d.apply(wild, 2, &Device::write, 0);
  } catch (Failure &f) {
    score += f.code();
  }
  return score;
}

}  // namespace cfg

int nested(cfg::Device &d) {
  static const cfg::Step one[] = {{7, 1}};
  cfg::FlagGuard outer(cfg::applying);
  try {
    d.apply(one, 1, &cfg::Device::write, 0);
  } catch (cfg::Busy *) {
    return -2;
  } catch (cfg::Busy &) {
    return 7;
  }
  return 0;
}

int main() {
  cfg::Device d;
  int score = 0;
  try {
    score = cfg::runAll(d);
    score += nested(d);
    cfg::Pair p(3, 0);
    score += p.product();
  } catch (const cfg::Failure &f) {
    score += f.code() + (f.what()[0] == 'r') * 100;
  } catch (...) {
    score = -1;
  }
  return score + cfg::liveObjects + cfg::applying + (int)d.writes();
}
