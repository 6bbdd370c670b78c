// Accumulates a total and a step count through members mostly defined outside the class template.
// Both add overloads return the object, so main can chain them.
template<class T> struct Acc {
  T total;
  int steps;
  Acc() : total(0), steps(0) {}
  Acc(T start) : total(start), steps(1) {}
  Acc& add(T value);
  Acc& add(T value, int times);
  T get() const;
  int count() const { return steps; }
  static T twice(T value);
  T scaled(int by);
  void unused();
};

// Named before the members are defined: the definitions below still serve this instance.
Acc<char> early(3);

template<class U> Acc<U>& Acc<U>::add(U value) {
  total += value;
  ++steps;
  return *this;
}

template<class U> Acc<U>& Acc<U>::add(U value, int times) {
  // Each round goes through the one-argument add, so steps grows by times; zero or less changes
  // nothing.
  for (int i = 0; i < times; ++i) add(value);
  return *this;
}

template<class T> T Acc<T>::get() const { return total; }

template<class T> T Acc<T>::twice(T value) { return T(value * 2); }

template<class T> T Acc<T>::scaled(int by) {
  // Works on a copy, leaving this object's total as it was.
  Acc<T> copy(*this);
  T local = twice(copy.get());
  return T(local * by);
}

template<class T> void Acc<T>::unused() { total = 0; }

int main() {
  Acc<long> wide;
  wide.add(40000L).add(5L, 3);
  early.add(2).add(1, 4);
  Acc<int> mid(7);
  // 40 + 9 + 6 + 42 + 18 = 115; the 6 steps include the one counted by the constructor.
  long result = wide.get() / 1000 + early.get() + early.count() + mid.scaled(3) + Acc<char>::twice(9);
  return int(result & 0x7FFF);
}
