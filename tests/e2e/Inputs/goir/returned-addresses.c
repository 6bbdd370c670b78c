/* A routine that the function-effects pragma says returns its first argument, called on a
   local buffer, then calls that pass the buffer again: in the same block, in the one block
   after it, after a call of another routine, and at a join. main adds up what they read. */
int calls;

#pragma function_effects = returns 1
char *fill(char *p, char c);

#pragma inline=never
char *fill(char *p, char c) {
  p[0] = c;
  p[1] = (char)(c + 1);
  return p;
}

#pragma inline=never
int sum(const char *p) { return p[0] + p[1]; }

#pragma inline=never
void other(void) { ++calls; }

int same_block(char c) {
  char buffer[2];
  fill(buffer, c);
  return sum(buffer);
}

int next_block(char c, int more) {
  char buffer[2];
  fill(buffer, c);
  if (more) return sum(buffer) * 2;
  return 0;
}

int interrupted(char c) {
  char buffer[2];
  fill(buffer, c);
  other();
  return sum(buffer);
}

int joined(char c, int more) {
  char buffer[2];
  if (more) {
    fill(buffer, c);
  } else {
    fill(buffer, (char)(c + 10));
  }
  return sum(buffer);
}

/* 7 + 2 * 9 + 11 + 23 + 35 + 1 = 95 */
int main(void) {
  return same_block(3) + next_block(4, 1) + next_block(9, 0) + interrupted(5) + joined(11, 1) +
         joined(7, 0) + calls;
}
