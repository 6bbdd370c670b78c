/* A unipolar stepper driver: the coil patterns of half stepping as a constant table, a motor
   class that walks the table forwards or backwards and writes the pattern to a port through a
   reference, moves overloaded on a signed count and on a direction with a count, a default
   argument for the step delay, a limit switch that stops a move, and a static count of the
   steps all motors made. */
#include <stdint.h>

volatile uint8_t PB_ODR;
volatile uint8_t PD_ODR;
volatile uint8_t PC_IDR;

static const uint8_t halfSteps[8] = {0x01, 0x03, 0x02, 0x06, 0x04, 0x0C, 0x08, 0x09};

enum Direction { forward = 1, backward = -1 };

inline void spin(uint16_t loops) {
  for (volatile uint16_t i = 0; i < loops; ++i) {
  }
}

class LimitSwitch {
public:
  LimitSwitch(volatile uint8_t &port, uint8_t mask) : port_(port), mask_(mask) {}
  bool hit() const { return (port_ & mask_) == 0; }

private:
  volatile uint8_t &port_;
  uint8_t mask_;
};

class Stepper {
public:
  Stepper(volatile uint8_t &port, uint8_t shift, const LimitSwitch *limit = 0)
      : port_(port), shift_(shift), phase_(0), position_(0), limit_(limit) {}

  int16_t move(int16_t steps, uint16_t delay = 200) {
    return steps < 0 ? move(backward, (uint16_t)-steps, delay) : move(forward, (uint16_t)steps, delay);
  }

  int16_t move(Direction direction, uint16_t steps, uint16_t delay = 200) {
    int16_t made = 0;
    while (steps-- != 0) {
      if (direction == backward && limit_ != 0 && limit_->hit())
        break;
      phase_ = (uint8_t)((phase_ + direction) & 7);
      output(halfSteps[phase_]);
      position_ += direction;
      made += direction;
      ++totalSteps;
      spin(delay);
    }
    return made;
  }

  void release() { output(0); }
  int16_t position() const { return position_; }
  void home() {
    move(backward, 0x7FFF, 50);
    position_ = 0;
  }

  static uint32_t totalSteps;

private:
  void output(uint8_t pattern) {
    uint8_t mask = (uint8_t)(0x0F << shift_);
    port_ = (uint8_t)((port_ & (uint8_t)(mask ^ 0xFF)) | (pattern << shift_));
  }

  volatile uint8_t &port_;
  uint8_t shift_;
  uint8_t phase_;
  int16_t position_;
  const LimitSwitch *limit_;
};

uint32_t Stepper::totalSteps = 0;

class Plotter {
public:
  Plotter(Stepper &x, Stepper &y) : x_(x), y_(y) {}

  /* Bresenham's line between the current point and (tx, ty), one step of either axis at a time. */
  void lineTo(int16_t tx, int16_t ty) {
    int16_t dx = (int16_t)(tx - x_.position());
    int16_t dy = (int16_t)(ty - y_.position());
    int16_t sx = dx < 0 ? -1 : 1;
    int16_t sy = dy < 0 ? -1 : 1;
    if (dx < 0)
      dx = (int16_t)-dx;
    if (dy < 0)
      dy = (int16_t)-dy;
    int16_t error = (int16_t)(dx - dy);
    while (x_.position() != tx || y_.position() != ty) {
      int16_t twice = (int16_t)(2 * error);
      if (twice > -dy) {
        error = (int16_t)(error - dy);
        x_.move(sx, 10);
      }
      if (twice < dx) {
        error = (int16_t)(error + dx);
        y_.move(sy, 10);
      }
    }
  }

private:
  Stepper &x_;
  Stepper &y_;
};

int main() {
  PC_IDR = 0xFF;
  LimitSwitch xHome(PC_IDR, 0x10);
  Stepper x(PB_ODR, 0, &xHome);
  Stepper y(PB_ODR, 4);
  Stepper z(PD_ODR, 0);
  Plotter plotter(x, y);
  plotter.lineTo(12, 5);
  plotter.lineTo(3, 9);
  z.move(forward, 4);
  z.move(-2);
  x.release();
  y.release();
  return x.position() == 3 && y.position() == 9 && z.position() == 2 && Stepper::totalSteps == 17 + 13 + 6 ? 0 : 1;
}
