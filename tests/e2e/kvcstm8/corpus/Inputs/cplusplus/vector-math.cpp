/* Accelerometer arithmetic in a namespace: a small vector class of three 16-bit components
   with operator functions (addition, subtraction, scaling, compound assignment, equality and
   indexing through a reference), a dot product and a squared length as free functions taking
   const references, and a motion detector that compares samples against a threshold. */
#include <stdint.h>

namespace sensor {

class Vec3 {
public:
  Vec3() : x(0), y(0), z(0) {}
  Vec3(int16_t ax, int16_t ay, int16_t az) : x(ax), y(ay), z(az) {}

  Vec3 &operator+=(const Vec3 &o) {
    x = (int16_t)(x + o.x);
    y = (int16_t)(y + o.y);
    z = (int16_t)(z + o.z);
    return *this;
  }
  Vec3 operator-(const Vec3 &o) const { return Vec3((int16_t)(x - o.x), (int16_t)(y - o.y), (int16_t)(z - o.z)); }
  Vec3 operator/(int16_t d) const { return Vec3((int16_t)(x / d), (int16_t)(y / d), (int16_t)(z / d)); }
  bool operator==(const Vec3 &o) const { return x == o.x && y == o.y && z == o.z; }
  int16_t &operator[](uint8_t axis) { return axis == 0 ? x : axis == 1 ? y : z; }

  int16_t x, y, z;
};

inline Vec3 operator+(Vec3 a, const Vec3 &b) { return a += b; }

int32_t dot(const Vec3 &a, const Vec3 &b) { return (int32_t)a.x * b.x + (int32_t)a.y * b.y + (int32_t)a.z * b.z; }

inline int32_t lengthSquared(const Vec3 &v) { return dot(v, v); }

} // namespace sensor

using sensor::Vec3;

static Vec3 average(const Vec3 *samples, uint8_t count) {
  Vec3 sum;
  for (uint8_t i = 0; i < count; ++i)
    sum += samples[i];
  return sum / count;
}

static bool moved(const Vec3 &rest, const Vec3 &now, int32_t threshold) {
  return sensor::lengthSquared(now - rest) > threshold;
}

Vec3 samples[4];

int main() {
  samples[1][2] = 1000;
  samples[3] = Vec3(10, -20, 990);
  Vec3 rest = average(samples, 4);
  if (rest == Vec3())
    return 1;
  return moved(rest, samples[3] + Vec3(0, 0, 40), 400) ? 0 : 2;
}
