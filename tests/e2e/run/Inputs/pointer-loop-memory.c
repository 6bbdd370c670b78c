/* Memory read through p[i] inside loops, where the place changes with i: every loop changes the
   memory or the place between two reads some way, and each read must see it. The callers pass
   pointers that do point to the changed memory. */
int shared[4];

/* Each round reads another element: nothing read in one round stands for the next. */
int summed(const int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) s += p[i] + p[i];
  return s;
}

/* Another pointer to the same element writes it between the reads. */
int other_pointer(int *p, int *q, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    int before = p[i];
    q[i] = before + 10;
    s += before + p[i];
  }
  return s;
}

/* The array the pointer walks, written by name between the reads: neither the sum nor the
   difference of the two reads takes them for one value. */
int named_array(int n) {
  int local[4] = {1, 2, 3, 4};
  int *p = local;
  int s = 0, d = 0;
  for (int i = 0; i < n; ++i) {
    int before = p[i];
    local[i] = 20;
    s += before + p[i];
    d += p[i] - before;
  }
  return s * 100 + d;
}

/* A call between the reads writes the element. */
void bump(int i) { shared[i] += 100; }
int across_call(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    int before = p[i];
    bump(i);
    s += before + p[i];
  }
  return s;
}

/* The inner loop reads the place the outer one chose; a store in the outer loop changes it. */
int nested(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < 2; ++j) s += p[i];
    p[i] = 1;
    s += p[i];
  }
  return s;
}

/* Two sibling loops over the same elements; the first writes what the second reads. */
int siblings(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    s += p[i];
    p[i] = p[i] * 2;
  }
  for (int j = 0; j < n; ++j) s += p[j] + p[j];
  return s;
}

/* The index moves within a round: the two reads are of different elements. */
int moved_index(const int *p, int n) {
  int s = 0;
  for (int i = 0; i + 1 < n; ++i) {
    s += p[i];
    ++i;
    s += p[i] * 10;
  }
  return s;
}

/* Stores of one round that the next round's index moves away from: none is dead. */
void filled(int *p, int n) {
  for (int i = 0; i < n; ++i) {
    p[i] = 7;
    p[i] = p[i] + i;
  }
}

int main(void) {
  int values[4] = {1, 2, 3, 4};
  int total = 0;
  total += summed(values, 4) == 20;
  total += other_pointer(values, values, 4) == (1 + 11) + (2 + 12) + (3 + 13) + (4 + 14);
  total += named_array(4) == (10 + 80) * 100 + (80 - 10);
  for (int k = 0; k < 4; ++k) shared[k] = k;
  total += across_call(shared, 4) == 6 + 406;
  for (int k = 0; k < 4; ++k) values[k] = k + 1;
  total += nested(values, 3) == 2 * (1 + 2 + 3) + 3;
  for (int k = 0; k < 4; ++k) values[k] = k + 1;
  total += siblings(values, 4) == 10 + 40;
  for (int k = 0; k < 4; ++k) values[k] = k + 1;
  total += moved_index(values, 4) == 1 + 20 + 3 + 40;
  filled(values, 4);
  total += values[0] + values[1] + values[2] + values[3] == 7 * 4 + 6;
  return total == 8 ? 0x77 : total;
}
