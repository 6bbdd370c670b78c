// Implicit constructors that cannot initialize every member.
struct Counter { Counter(); int ticks; };
struct Limits {
  const int maximum;
  int& source;
  Counter uses;
};
int check() { Limits limits; return limits.maximum; }
