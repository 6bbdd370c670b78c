// Assigns objects whose compiler-defined copy assignment has to go through the operators of their
// parts: elements of a two-dimensional array, a base shared virtually, and a member whose operator
// takes its operand by value.
struct Log {
  int count;
  Log& operator=(const Log& other) { count = other.count + 1; return *this; }
};
struct Grid { Log cells[2][3]; int rows; };
void assign_grid(Grid& to, const Grid& from) { to = from; }

struct Shared : Log { int tag; };
struct Left : virtual Shared { int left; };
// Shared is a single subobject, named directly and again through Left. Log's operator computes
// count from the source, so assigning it twice from another object gives the same result as once.
struct Both : virtual Shared, Left { int both; };
void assign_left(Left& to, const Left& from) { to = from; }
void assign_both(Both& to, const Both& from) { to = from; }

struct Swapped {
  int value;
  Swapped(int v) : value(v) {}
  Swapped(const Swapped& other) : value(other.value) {}
  ~Swapped() {}
  // Taking the operand by value runs the copy constructor before the body and the destructor after
  // it, also when Holder's assignment calls this.
  Swapped& operator=(Swapped other) { value = other.value; return *this; }
};
struct Holder { Swapped held; int count; };
void assign_holder(Holder& to, const Holder& from) { to = from; }
