/* A class template whose member functions read and write its data members, one of them
   calling another; both units of the program use the Box<int> members. */
template <class T> struct Box {
  T v;
  T pad;
  Box() : pad(-1) { v = 0; }
  void set(T x) { v = x; }
  T get() { return v; }
  T twice() { return get() + get(); }
  int padded() { return pad == T(-1); }
};

int from_other_unit();
