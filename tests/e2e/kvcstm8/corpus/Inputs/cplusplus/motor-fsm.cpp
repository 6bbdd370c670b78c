/* A motor controller state machine: states as an enumeration in a namespace, the transition
   table as an array of structs naming member functions through pointers to members, guards
   written as const member functions, and the controller stepping through a list of events. */
#include <stdint.h>

namespace motor {

enum State { Idle, Starting, Running, Braking, Fault, StateCount };
enum Event { Start, SpeedReached, Stop, Stopped, OverCurrent, EventCount };

class Controller {
public:
  Controller() : state_(Idle), speed_(0), target_(0), faults_(0) {}

  void handle(Event event);
  State state() const { return state_; }
  uint8_t faults() const { return faults_; }

private:
  typedef void (Controller::*Action)();
  struct Transition {
    State from;
    Event event;
    State to;
    Action action;
  };

  void ramp() { target_ = 1200; }
  void hold() { speed_ = target_; }
  void brake() { target_ = 0; }
  void halt() { speed_ = 0; }
  void trip() { ++faults_; speed_ = 0; target_ = 0; }

  static const Transition table_[];
  static const uint8_t tableSize_;

  State state_;
  uint16_t speed_;
  uint16_t target_;
  uint8_t faults_;
};

const Controller::Transition Controller::table_[] = {
    {Idle, Start, Starting, &Controller::ramp},
    {Starting, SpeedReached, Running, &Controller::hold},
    {Starting, OverCurrent, Fault, &Controller::trip},
    {Running, Stop, Braking, &Controller::brake},
    {Running, OverCurrent, Fault, &Controller::trip},
    {Braking, Stopped, Idle, &Controller::halt},
};

const uint8_t Controller::tableSize_ = sizeof table_ / sizeof table_[0];

void Controller::handle(Event event) {
  for (uint8_t i = 0; i < tableSize_; ++i) {
    const Transition &t = table_[i];
    if (t.from == state_ && t.event == event) {
      (this->*t.action)();
      state_ = t.to;
      return;
    }
  }
}

}  // namespace motor

int main() {
  using namespace motor;
  static const Event script[] = {Start, SpeedReached, OverCurrent, Stop};
  Controller controller;
  for (unsigned i = 0; i < sizeof script / sizeof script[0]; ++i)
    controller.handle(script[i]);
  return controller.state() == Fault && controller.faults() == 1 ? 0 : 1;
}
