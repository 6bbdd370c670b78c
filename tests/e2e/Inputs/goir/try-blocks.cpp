// try blocks with catch-all handlers: the protected calls unwind to the region's exception
// switch; a handler is entered through "__cxa_begin_catch" and left through "__cxa_end_catch",
// also on the way out of a return and when an exception leaves it (a rethrow among them).
// Declaring conditions in a try block and in a handler.
struct R {
  R();
  ~R();
};
void work(int);

int guarded(int x) {
  R outer;
  try {
    R inner;
    work(x);
  } catch (...) {
    work(-1);
    throw;
  }
  return 0;
}

int answered() {
  try {
    work(1);
  } catch (...) {
    return 2;
  }
  return 0;
}

int whole(int x) try {
  work(x);
  return x;
} catch (...) {
  return -1;
}

int loop(int n) {
  for (int i = 0; i < n; i++) {
    try {
      work(i);
    } catch (...) {
      if (i > 3) break;
      continue;
    }
    work(100);
  }
  return n;
}

int compute();
int returned() {
  try {
    return compute();
  } catch (...) {
  }
  return 0;
}

struct Flag {
  Flag(int v);
  ~Flag();
  operator bool() const;
};
const int* lookup(int k);

int declared(int k) {
  try {
    if (const int* p = lookup(k)) return *p;
  } catch (...) {
    while (Flag more = k--) work(k);
  }
  return 0;
}
