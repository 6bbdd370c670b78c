/* Each operation computed twice: folded by the compiler from constants, and at run time by
   the library routine the call reaches. Bit k of the result is set when case k disagrees. */
float add(float x, float y) { return x + y; }
float sub(float x, float y) { return x - y; }
float mul(float x, float y) { return x * y; }
float dvd(float x, float y) { return x / y; }

int main(void) {
  int bad = 0;
  if (add(1.5f, 2.25f) != 1.5f + 2.25f) bad |= 0x001;
  if (add(1e30f, -1e30f) != 1e30f + -1e30f) bad |= 0x002;
  if (add(16777216.0f, 1.0f) != 16777216.0f + 1.0f) bad |= 0x004;
  if (sub(0.1f, 0.3f) != 0.1f - 0.3f) bad |= 0x008;
  if (sub(1.0f, 1.1920929e-7f) != 1.0f - 1.1920929e-7f) bad |= 0x010;
  if (mul(0.1f, 3.0f) != 0.1f * 3.0f) bad |= 0x020;
  if (mul(1.17549435e-38f, 0.5f) != 1.17549435e-38f * 0.5f) bad |= 0x040;
  if (mul(3.4e38f, 2.0f) != 3.4e38f * 2.0f) bad |= 0x080;
  if (dvd(1.0f, 3.0f) != 1.0f / 3.0f) bad |= 0x100;
  if (dvd(-7.0f, 0.125f) != -7.0f / 0.125f) bad |= 0x200;
  if (dvd(2.0f, 1e-30f) != 2.0f / 1e-30f) bad |= 0x400;
  if (add(1.0f, 1e-8f) != 1.0f) bad |= 0x800;
  if (add(1.0f, 2.0f) == 4.0f || sub(1.0f, 2.0f) != -1.0f) bad |= 0x1000;
  return bad;
}
