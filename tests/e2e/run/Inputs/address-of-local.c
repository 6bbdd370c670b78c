/* The address of a local passed to a function that changes the local through it. */
void bump(int *p) { *p += 10; }
int main(void) {
  int given = 2;
  bump(&given);
  return given;
}
