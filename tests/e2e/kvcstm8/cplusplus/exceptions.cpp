// A unit that throws and catches, with local objects to destroy on the way, compiles cleanly
// with exceptions on: try blocks with typed and catch-all handlers, throws of values and
// objects, rethrows, returns and jumps out of handlers, function try blocks (of a constructor
// and a destructor too, whose members an exception destroys) and a throw list.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: goirc --no_wrap_diagnostics --c++ %s -o %t.o > %t.ir 2>&1
// RUN: FileCheck --check-prefix=IR --input-file=%t.ir --implicit-check-not="Internal error" %s
// CHECK: Errors: none
// IR-LABEL: function _Z7attempti(int)
// IR: exswitch try catch _ZTI5Fault& {{L[0-9]+}} catch _ZTIi {{L[0-9]+}} catch ... {{L[0-9]+}}{{$}}
// IR-LABEL: function _Z5retryi(int)
// IR: exswitch try unmatched catch _ZTI5Fault {{L[0-9]+}} catch ...
// IR-LABEL: function _Z5wholei(int)
// IR: exswitch try catch ...
// IR-LABEL: function _Z7limitedi(int)
// IR: leave 5
// IR: exswitch catch _ZTI5Fault {{L[0-9]+}} catch ...
// IR-LABEL: function Keeper::_ZN6KeeperC1Ei
// IR: exswitch try unmatched catch _ZTI5Fault& {{L[0-9]+}} catch ...
// IR-LABEL: function Keeper::_ZN6KeeperD1Ev
// IR: exswitch try catch ...
// IR: Errors: none

struct Fault {
  int code;
  Fault(int c) : code(c) {}
  Fault(const Fault& other) : code(other.code) {}
  ~Fault();
};
struct Guard {
  Guard();
  ~Guard();
};
void work(int);

int attempt(int x) {
  Guard outer;
  try {
    Guard inner;
    Fault fault(x);
    if (x < 0) throw fault;
    if (x == 0) throw 1;
    work(x);
  } catch (const Fault& f) {
    return f.code;
  } catch (int n) {
    if (n > 1) throw;
    return n;
  } catch (...) {
    throw;
  }
  return 0;
}

int retry(int count) {
  int failures = 0;
  for (int i = 0; i < count; i++) {
    try {
      work(i);
    } catch (Fault f) {
      ++failures;
      if (f.code > 9) break;
      continue;
    }
  }
  return failures;
}

int whole(int x) try {
  return attempt(x);
} catch (...) {
  return -1;
}

void limited(int x) throw(Fault) {
  if (x) throw Fault(x);
}

struct Keeper {
  Guard first, second;
  Keeper(int);
  ~Keeper();
};

Keeper::Keeper(int x) try : first(), second() {
  limited(x);
} catch (const Fault&) {
  work(-2);
}

Keeper::~Keeper() try {
  work(0);
} catch (...) {
}
