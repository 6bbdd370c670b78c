/* A loop to stop in: add runs ten times, then the line after the loop. */
unsigned char count;
unsigned int sum;
void add(unsigned char v) {
  sum += v;
}
int main(void) {
  for (count = 0; count < 10; ++count)
    add(count);
  sum = sum + 1;
  return sum;
}
