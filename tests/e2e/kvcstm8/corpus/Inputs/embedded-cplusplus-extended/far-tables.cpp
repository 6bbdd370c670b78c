/* Look-up tables in the far memory read through a class: a const table of structs placed in
   far memory, a reader class that holds a far pointer to it, a near buffer filled from it, and
   a function taking a reference to a far constant. */
#include <stdint.h>

struct Calibration {
  uint16_t raw;
  int16_t value;
};

__far const Calibration curve[] = {{0, -400}, {512, 0}, {1024, 250}, {2048, 800}, {4095, 1250}};

class CurveReader {
public:
  CurveReader(const Calibration __far *table, uint8_t points) : table_(table), points_(points) {}
  int16_t interpolate(uint16_t raw) const {
    for (uint8_t i = 1; i < points_; ++i) {
      const Calibration __far &high = table_[i];
      if (raw <= high.raw) {
        const Calibration __far &low = table_[i - 1];
        int32_t span = (int32_t)(high.value - low.value) * (int32_t)(raw - low.raw);
        return (int16_t)(low.value + span / (int32_t)(high.raw - low.raw));
      }
    }
    return table_[points_ - 1].value;
  }

private:
  const Calibration __far *table_;
  uint8_t points_;
};

static int16_t first(const Calibration __far &c) { return c.value; }

int main() {
  CurveReader reader(curve, sizeof curve / sizeof curve[0]);
  int16_t values[4];
  static const uint16_t raws[4] = {0, 256, 1536, 5000};
  for (uint8_t i = 0; i < 4; ++i)
    values[i] = reader.interpolate(raws[i]);
  return values[1] == -200 && values[2] == 525 && first(curve[0]) == -400 ? 0 : 1;
}
