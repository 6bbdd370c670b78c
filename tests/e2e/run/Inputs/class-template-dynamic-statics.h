// Static data members of a class template whose initializers run at start-up, used by two
// units: each unit defines Box<int>'s members, and the link keeps one object of each. The
// members of an instance are initialized in no set order, so no initializer reads another.
int made();
int other_first();
int other_tally();

struct Tally {
  int v;
  Tally() : v(made()) {}
};

template <class T> struct Box {
  static T first;
  static Tally tally;
};
template <class T> T Box<T>::first = T(made());
template <class T> Tally Box<T>::tally;
