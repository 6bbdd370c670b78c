// Copy initialization from a temporary of the object's own class, a class with a destructor,
// builds the object in place: no temporary, one destruction. Elements of braced initializers
// are built in place the same way.
struct lock { lock(int n); ~lock(); int n; };
struct pair { lock first; lock second; };

lock held = lock(1);
pair both = { lock(5), lock(6) };
lock row[2] = { lock(7), 8 };

int f() {
  lock here = lock(3);
  return here.n;
}
