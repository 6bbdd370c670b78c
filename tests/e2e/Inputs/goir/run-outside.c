/* Adds successive ints read through table into sum, which main returns. */
int table[3];
int main(void) {
  int i, sum = 0;
  for (i = 0; i <= 40; i++) sum += table[i];
  return sum;
}
