/* A motor controller driven by a command table of pointers to member functions: each entry
   names a command and the member that handles it, calls go through ".*" on an object and
   "->*" through a pointer; a second table selects data members through pointers to members
   for a generic limit check, and a state machine keeps its current state as a pointer to a
   member function that each state replaces. */
#include <stdint.h>

class Motor {
public:
  typedef bool (Motor::*Command)(int16_t argument);
  typedef void (Motor::*State)();

  struct Entry {
    char name;
    Command command;
  };

  struct Limits {
    int16_t speed;
    int16_t current;
    int16_t temperature;
  };

  Motor() : speed_(0), target_(0), ticks_(0), state_(&Motor::stopped) {
    limits_.speed = 0;
    limits_.current = 0;
    limits_.temperature = 0;
  }

  bool start(int16_t speed) {
    if (speed <= 0)
      return false;
    target_ = speed;
    state_ = &Motor::ramping;
    return true;
  }
  bool stop(int16_t) {
    target_ = 0;
    state_ = &Motor::braking;
    return true;
  }
  bool limit(int16_t speed) {
    limits_.speed = speed;
    return speed > 0;
  }

  void tick() {
    ++ticks_;
    (this->*state_)();
  }

  int16_t speed() const { return speed_; }
  bool running() const { return state_ == &Motor::running_; }
  bool idle() const { return state_ == &Motor::stopped; }
  Limits &limits() { return limits_; }

  static const Entry commands[3];

private:
  void stopped() {}
  void ramping() {
    int16_t goal = limits_.speed && target_ > limits_.speed ? limits_.speed : target_;
    speed_ = (int16_t)(speed_ + 100 > goal ? goal : speed_ + 100);
    if (speed_ == goal)
      state_ = &Motor::running_;
  }
  void running_() {}
  void braking() {
    speed_ = (int16_t)(speed_ > 250 ? speed_ - 250 : 0);
    if (speed_ == 0)
      state_ = &Motor::stopped;
  }

  int16_t speed_;
  int16_t target_;
  uint16_t ticks_;
  State state_;
  Limits limits_;
};

const Motor::Entry Motor::commands[3] = {{'g', &Motor::start}, {'s', &Motor::stop}, {'l', &Motor::limit}};

static bool run(Motor &motor, char name, int16_t argument) {
  for (uint8_t i = 0; i < 3; ++i)
    if (Motor::commands[i].name == name)
      return (motor.*Motor::commands[i].command)(argument);
  return false;
}

static bool runThrough(Motor *motor, char name, int16_t argument) {
  for (uint8_t i = 0; i < 3; ++i)
    if (Motor::commands[i].name == name) {
      Motor::Command command = Motor::commands[i].command;
      return (motor->*command)(argument);
    }
  return false;
}

typedef int16_t Motor::Limits::*LimitField;

static uint8_t exceeded(const Motor::Limits &limits, const Motor::Limits &reading) {
  static const LimitField fields[3] = {&Motor::Limits::speed, &Motor::Limits::current, &Motor::Limits::temperature};
  uint8_t count = 0;
  for (uint8_t i = 0; i < 3; ++i)
    if (limits.*fields[i] != 0 && reading.*fields[i] > limits.*fields[i])
      ++count;
  return count;
}

int main() {
  Motor motor;
  if (!run(motor, 'l', 450) || run(motor, 'x', 0) || !motor.idle())
    return 1;
  if (!runThrough(&motor, 'g', 1000))
    return 2;
  for (uint8_t i = 0; i < 10; ++i)
    motor.tick();
  if (!motor.running() || motor.speed() != 450)
    return 3;

  run(motor, 's', 0);
  motor.tick();
  motor.tick();
  if (!motor.idle() || motor.speed() != 0)
    return 4;

  Motor::Limits &limits = motor.limits();
  limits.current = 800;
  Motor::Limits reading = {500, 900, 40};
  LimitField field = &Motor::Limits::temperature;
  limits.*field = 35;
  return exceeded(limits, reading) == 3 ? 0 : 5;
}
