/* Orientation arithmetic on small fixed-point matrices and vectors: a 3x3 matrix class with a
   call operator for element access (const and non-const), products of matrices and of a
   matrix with a vector returned by value, a transpose, an identity made by a static member
   function, comparison operators, a rotation table of const objects built by constructors,
   and a check that rotating by a quarter turn four times comes back. */
#include <stdint.h>

class Vector3 {
public:
  Vector3(int16_t x = 0, int16_t y = 0, int16_t z = 0) {
    v_[0] = x;
    v_[1] = y;
    v_[2] = z;
  }
  int16_t &operator[](uint8_t i) { return v_[i]; }
  int16_t operator[](uint8_t i) const { return v_[i]; }
  bool operator==(const Vector3 &o) const { return v_[0] == o.v_[0] && v_[1] == o.v_[1] && v_[2] == o.v_[2]; }
  int32_t dot(const Vector3 &o) const { return (int32_t)v_[0] * o.v_[0] + (int32_t)v_[1] * o.v_[1] + (int32_t)v_[2] * o.v_[2]; }

private:
  int16_t v_[3];
};

class Matrix3 {
public:
  enum { One = 1 << 14 }; /* Q2.14 */
  Matrix3() {
    for (uint8_t r = 0; r < 3; ++r)
      for (uint8_t c = 0; c < 3; ++c)
        m_[r][c] = 0;
  }
  Matrix3(int16_t a, int16_t b, int16_t c, int16_t d, int16_t e, int16_t f, int16_t g, int16_t h, int16_t i) {
    m_[0][0] = a; m_[0][1] = b; m_[0][2] = c;
    m_[1][0] = d; m_[1][1] = e; m_[1][2] = f;
    m_[2][0] = g; m_[2][1] = h; m_[2][2] = i;
  }
  static Matrix3 identity() { return Matrix3(One, 0, 0, 0, One, 0, 0, 0, One); }

  int16_t &operator()(uint8_t r, uint8_t c) { return m_[r][c]; }
  int16_t operator()(uint8_t r, uint8_t c) const { return m_[r][c]; }

  Matrix3 operator*(const Matrix3 &o) const {
    Matrix3 p;
    for (uint8_t r = 0; r < 3; ++r)
      for (uint8_t c = 0; c < 3; ++c) {
        int32_t sum = 0;
        for (uint8_t k = 0; k < 3; ++k)
          sum += (int32_t)m_[r][k] * o.m_[k][c];
        p.m_[r][c] = (int16_t)(sum >> 14);
      }
    return p;
  }
  Vector3 operator*(const Vector3 &v) const {
    Vector3 out;
    for (uint8_t r = 0; r < 3; ++r)
      out[r] = (int16_t)(((int32_t)m_[r][0] * v[0] + (int32_t)m_[r][1] * v[1] + (int32_t)m_[r][2] * v[2]) >> 14);
    return out;
  }
  Matrix3 transposed() const {
    Matrix3 t;
    for (uint8_t r = 0; r < 3; ++r)
      for (uint8_t c = 0; c < 3; ++c)
        t.m_[c][r] = m_[r][c];
    return t;
  }
  bool operator==(const Matrix3 &o) const {
    for (uint8_t r = 0; r < 3; ++r)
      for (uint8_t c = 0; c < 3; ++c)
        if (m_[r][c] != o.m_[r][c])
          return false;
    return true;
  }
  bool operator!=(const Matrix3 &o) const { return !(*this == o); }

private:
  int16_t m_[3][3];
};

static const Matrix3 quarterTurns[3] = {
    Matrix3(Matrix3::One, 0, 0, 0, 0, -Matrix3::One, 0, Matrix3::One, 0),
    Matrix3(0, 0, Matrix3::One, 0, Matrix3::One, 0, -Matrix3::One, 0, 0),
    Matrix3(0, -Matrix3::One, 0, Matrix3::One, 0, 0, 0, 0, Matrix3::One),
};

static Matrix3 power(const Matrix3 &m, uint8_t n) {
  Matrix3 result = Matrix3::identity();
  while (n-- > 0)
    result = result * m;
  return result;
}

int main() {
  const Matrix3 id = Matrix3::identity();
  for (uint8_t axis = 0; axis < 3; ++axis) {
    const Matrix3 &q = quarterTurns[axis];
    if (power(q, 4) != id || q * q.transposed() != id)
      return 1 + axis;
  }

  Vector3 north(1000, 0, 0);
  Vector3 turned = quarterTurns[2] * north;
  if (!(turned == Vector3(0, 1000, 0)) || turned.dot(north) != 0)
    return 4;

  Matrix3 scaled = id;
  scaled(1, 1) = Matrix3::One / 2;
  Vector3 v = scaled * Vector3(100, 100, 100);
  const Matrix3 &view = scaled;
  return v[1] == 50 && v[0] == 100 && view(1, 1) == 8192 && view(0, 1) == 0 ? 0 : 5;
}
