/* Sensor samples dispatched to filters chosen at run time: a local pointer to a filter
   function picked from a table, rows of a two-dimensional sample buffer walked through a
   pointer to an array, and a class that keeps the chosen filter as a member. */
#include <stdint.h>

typedef int16_t (*Filter)(const int16_t *samples, uint8_t count);

static int16_t average(const int16_t *samples, uint8_t count) {
  int32_t sum = 0;
  for (uint8_t i = 0; i < count; ++i)
    sum += samples[i];
  return (int16_t)(sum / count);
}

static int16_t peak(const int16_t *samples, uint8_t count) {
  int16_t best = samples[0];
  for (uint8_t i = 1; i < count; ++i)
    if (samples[i] > best)
      best = samples[i];
  return best;
}

static const Filter filters[] = {average, peak};

class Channel {
public:
  explicit Channel(Filter filter) : filter_(filter), last_(0) {}
  int16_t process(const int16_t *samples, uint8_t count) { return last_ = filter_(samples, count); }
  int16_t last() const { return last_; }

private:
  Filter filter_;
  int16_t last_;
};

int16_t buffer[3][4] = {{1, 2, 3, 4}, {10, -20, 30, 0}, {5, 5, 5, 5}};

int main() {
  int16_t (*row)[4] = buffer;
  int16_t (*choose)(const int16_t *, uint8_t) = filters[1];
  Channel averaging(filters[0]);
  int16_t total = 0;
  for (uint8_t r = 0; r < 3; ++r, ++row)
    total = (int16_t)(total + choose(*row, 4) + averaging.process(*row, 4));
  return total == 4 + 30 + 5 + 2 + 5 + 5 && averaging.last() == 5 ? 0 : 1;
}
