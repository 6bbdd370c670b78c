// base is not const, so next, which becomes 3, has no constant initializer.
int base = 2;
int next = base + 1;
int table[3] = {1, 2, 3};
int *cursor = table;
