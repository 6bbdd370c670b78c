/* Relay auto-tuning of a PID loop in floating point: a simulated first-order plant with dead
   time kept in a delay line, the relay experiment that measures the oscillation's period and
   amplitude, tuning rules chosen from a table of structures with gains as members, structures
   passed and returned by value, a two-dimensional log of samples passed as a pointer to arrays,
   and a square root and absolute value of the program's own. */
#include <stdint.h>
#include <stdbool.h>

typedef struct {
  float kp, ki, kd;
} gains_t;

typedef struct {
  float gain;      /* plant's static gain */
  float tau;       /* time constant, in samples */
  uint8_t delay;   /* dead time, in samples */
  float state;
  float line[16];
  uint8_t head;
} plant_t;

static float absf(float x) { return x < 0.0f ? -x : x; }

static float sqrtf_own(float x) {
  if (x <= 0.0f) return 0.0f;
  float r = x > 1.0f ? x / 2.0f : 1.0f;
  for (int i = 0; i < 12; ++i) r = 0.5f * (r + x / r);
  return r;
}

static float plant_step(plant_t *p, float input) {
  p->line[p->head] = input;
  uint8_t out = (uint8_t)((p->head + 16 - p->delay) & 15);
  p->head = (uint8_t)((p->head + 1) & 15);
  p->state += (p->gain * p->line[out] - p->state) / p->tau;
  return p->state;
}

typedef struct {
  float period;     /* samples */
  float amplitude;  /* of the process value */
  uint8_t cycles;
} oscillation_t;

enum { LOG_ROWS = 4, LOG_COLUMNS = 32 };

static oscillation_t relay_experiment(plant_t plant, float setpoint, float relay, float (*log)[LOG_COLUMNS]) {
  oscillation_t o = {0.0f, 0.0f, 0};
  bool high = true;
  uint16_t last_switch = 0, periods = 0;
  float period_sum = 0.0f, peak = setpoint, trough = setpoint, amplitude_sum = 0.0f;
  for (uint16_t t = 0; t < 600 && o.cycles < 6; ++t) {
    float pv = plant_step(&plant, high ? relay : -relay);
    if (pv > peak) peak = pv;
    if (pv < trough) trough = pv;
    if (t < LOG_ROWS * LOG_COLUMNS) log[t / LOG_COLUMNS][t % LOG_COLUMNS] = pv;
    bool should_be_high = pv < setpoint;
    if (should_be_high != high) {
      high = should_be_high;
      if (high) {
        if (last_switch != 0) {
          period_sum += (float)(t - last_switch);
          amplitude_sum += (peak - trough) / 2.0f;
          ++periods;
          ++o.cycles;
        }
        last_switch = t;
        peak = trough = pv;
      }
    }
  }
  if (periods) {
    o.period = period_sum / periods;
    o.amplitude = amplitude_sum / periods;
  }
  return o;
}

typedef gains_t (*rule_fn)(float ku, float tu);

static gains_t ziegler_nichols(float ku, float tu) { return (gains_t){0.6f * ku, 1.2f * ku / tu, 0.075f * ku * tu}; }
static gains_t some_overshoot(float ku, float tu) { return (gains_t){0.33f * ku, 0.66f * ku / tu, 0.11f * ku * tu}; }
static gains_t no_overshoot(float ku, float tu) { return (gains_t){0.2f * ku, 0.4f * ku / tu, 0.066f * ku * tu}; }

static const struct rule {
  const char *name;
  rule_fn make;
} rules[] = {{"classic", ziegler_nichols}, {"some overshoot", some_overshoot}, {"no overshoot", no_overshoot}};

static float run_closed_loop(plant_t plant, gains_t g, float setpoint, uint16_t steps) {
  float integral = 0.0f, previous = 0.0f, cost = 0.0f;
  for (uint16_t t = 0; t < steps; ++t) {
    float pv = plant.state;
    float error = setpoint - pv;
    integral += error;
    float u = g.kp * error + g.ki * integral + g.kd * (error - previous);
    previous = error;
    if (u > 10.0f) u = 10.0f, integral -= error; /* anti-windup */
    if (u < -10.0f) u = -10.0f, integral -= error;
    plant_step(&plant, u);
    cost += error * error;
  }
  return sqrtf_own(cost / steps);
}

float sample_log[LOG_ROWS][LOG_COLUMNS];
gains_t chosen;

int main(void) {
  const float pi = 3.14159265f;
  plant_t plant = {.gain = 2.0f, .tau = 8.0f, .delay = 3};
  oscillation_t o = relay_experiment(plant, 1.0f, 1.0f, sample_log);
  if (o.cycles == 0 || absf(o.amplitude) < 1e-3f) return 1;
  float ku = 4.0f * 1.0f / (pi * o.amplitude);
  float best = 1e9f;
  int best_rule = -1;
  for (unsigned i = 0; i < sizeof rules / sizeof rules[0]; ++i) {
    gains_t g = rules[i].make(ku, o.period);
    float cost = run_closed_loop(plant, g, 1.0f, 200);
    if (cost < best) {
      best = cost;
      best_rule = (int)i;
      chosen = g;
    }
  }
  return best_rule < 0 ? 2 : rules[best_rule].name[0] == 'c' ? 0 : 3;
}
