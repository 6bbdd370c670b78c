// Deleting a Derived through a pointer to its polymorphic Base: the deleting destructor the
// table names runs ~Derived, ~Base and the unit's operator delete (10 + 1 + 100).
static int trail;
void operator delete(void*) { trail += 100; }
// The exit-time destructions of the global are the run-time library's, which has none here.
extern "C" int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }
extern "C" void* __dso_handle;
void* __dso_handle;
struct Base {
  virtual ~Base() { trail += 1; }
  int b;
};
struct Derived : Base {
  ~Derived() { trail += 10; }
  int d;
};
Derived object;
int main() {
  Base* base = &object;
  delete base;
  return trail;
}
