// Declares static data members in ordinary, union and local classes, some with in-class
// initializers.
struct Config {
  static int count;
  static const char* name;
  int local;
};
union U { static int bad; int x; };
void f() { struct L { static int n; }; }
struct Limits {
  static const int size = 4 * 2;
  static const unsigned char mask = 0x1ff;
  static int counter = 1;
  static const double ratio = 1.5;
};
