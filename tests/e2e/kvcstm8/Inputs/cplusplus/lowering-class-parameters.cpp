// Class parameters whose copy or end runs code are the caller's temporaries, passed by address.
struct Own {
  int* p;
  Own(int* q) : p(q) {}
  Own(const Own& o) : p(o.p) {}
  ~Own();
  int* release() {
    int* r = p;
    p = 0;
    return r;
  }
};
struct Plain {
  int a, b;
};
int* kept;
// What the routine does to its parameter, the caller's destructor sees.
void sink(Own o) { kept = o.release(); }
int plain(Plain s) { return s.a; }
void give(Own& source, Plain s) {
  sink(source);
  plain(s);
  void (*through)(Own) = sink;
  through(Own(0));
}
struct Taker {
  Own held;
  Taker(Own o) : held(o) {}
  virtual void put(Own o, int k);
};
void Taker::put(Own o, int k) { held = o; }
void call_members(Taker& t, Own& o) {
  t.put(o, 1);
  void (Taker::*member)(Own, int) = &Taker::put;
  (t.*member)(o, 2);
}
Taker made(kept);
// Copy and swap: the old pointer goes into the parameter, which the caller destroys.
struct Text {
  char* p;
  Text(const Text& o);
  ~Text();
  Text& operator=(Text other) {
    char* old = p;
    p = other.p;
    other.p = old;
    return *this;
  }
};
void assign(Text& to, Text& from) { to = from; }
// A derived class's constructor calls the base-object variant.
struct SubTaker : Taker {
  SubTaker(Own o) : Taker(o) {}
};
SubTaker sub_made(kept);
