// The bases and members an exception passing through a constructor or destructor destroys, and
// function try blocks of constructors and destructors.
struct Part {
  Part(int);
  ~Part();
};
struct Base {
  Base();
  ~Base();
};
struct R {
  R();
  ~R();
};
void work(int);

struct Built : Base {
  Part first, second;
  Built(int);
  ~Built();
};

Built::Built(int n) : first(n), second(n + 1) {
  R local;
  work(n);
}

Built::~Built() {
  work(0);
}

struct Guarded : Base {
  Part part;
  Guarded(int);
  ~Guarded();
};

Guarded::Guarded(int n) try : part(n) {
  work(n);
} catch (...) {
  work(-1);
}

Guarded::~Guarded() try {
  work(2);
} catch (int) {
  return;
}
