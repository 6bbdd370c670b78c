// Copy initialization from a temporary of the object's own class, a class with a destructor,
// builds the object in place: no temporary, one destruction.
struct lock { lock(int n); ~lock(); int n; };

lock held = lock(1);

int f() {
  lock here = lock(3);
  return here.n;
}
