// new[] of GNU C++'s zero-size classes: the size allocated is the count times 0, and the
// array routines get the count itself (the count of the innermost elements for an array of
// arrays); a count with effects is still evaluated.
struct Guard { Guard(); ~Guard(); };
struct Plain { };
struct Own {
  Own();
  ~Own();
  void* operator new[](unsigned short);
  void operator delete[](void*);
};
int f();

Guard* counted(unsigned n) { return new Guard[n]; }
Guard* four() { return new Guard[4]; }
Guard (*grid(unsigned n))[3] { return new Guard[n][3]; }
Plain* plain() { return new Plain[f()]; }
Own* own(unsigned n) { return new Own[n]; }
void drop(Guard* g) { delete[] g; }
