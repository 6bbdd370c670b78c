/* One routine and no caller: a doubling, its entry and its return. */
int twice(int a) { return a * 2; }
