// Implicit constructors that cannot initialize every member.
struct Counter { Counter(); int ticks; };
struct Limits {
  const int maximum;
  int& source;
  Counter uses;
};
int check() { Limits limits; return limits.maximum; }

// A member whose copy constructor is private cannot be copied by the compiler's.
class Sealed { Sealed(const Sealed&); public: Sealed(); };
struct Keeper { Sealed sealed; };
void copy_keeper(Keeper& keeper) { Keeper copy(keeper); }
