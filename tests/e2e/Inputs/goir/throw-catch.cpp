// Throws and typed handlers: a thrown value or object is built in the exception object the
// run-time library allocates and handed to "__cxa_throw" with its type information and its
// destructor (none for an int or a class without one); handlers are chosen by the type
// information of their types, a reference handler marked so; a routine with a throw list lets
// out only the listed types. A thrown temporary is built in the exception object itself.
struct Fault {
  int code;
  Fault(int c) : code(c) {}
  Fault(const Fault& other) : code(other.code) {}
  ~Fault();
};
struct Soft : Fault {
  Soft() : Fault(1) {}
};
void work(int);

int check(int x) {
  try {
    Fault local(x);
    if (x < 0) throw local;
    if (x == 0) throw 7;
    work(x);
  } catch (Soft& soft) {
    return soft.code;
  } catch (Fault copy) {
    return copy.code;
  } catch (int n) {
    return n;
  }
  return 0;
}

void listed(int x) throw(Fault, int&) {
  if (x) throw x;
}

void direct(int x) {
  throw Fault(x);
}

void none(int x) throw() {
  if (x) throw x;
}

// A class without a destructor of its own: no destructor for the library to run.
struct Code {
  int value;
};
void plain(int v) {
  Code code;
  code.value = v;
  throw code;
}
