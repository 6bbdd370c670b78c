// Initializers of plain-old-data objects in a C++ unit: braced lists (empty ones too) for
// structs, arrays of structs and nested members, with brace elision and left-out members
// zero-filled; a copy of a struct at namespace scope (run at start-up) and in a function, a
// local static copied on first pass, a local struct copied before it is set (its class might
// have set it: no warning). Refused: an array without braces (an error in C++, unlike C),
// braces for a class that is no aggregate, an array element left out whose class has a const
// member; extra braces around a scalar member are nonstandard. The run ends at a stop of a
// later phase; what is checked is which declarations were reported, where.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct Point { int x; int y; };
struct Segment { Point from; Point to; char name[4]; };
Point origin = {0, 0};
Point half = {5};
Segment first = {{1, 2}, {3, 4}, "ab"};
Segment elided = {1, 2, 3, 4, "cd"};
const Point corners[] = {{0, 0}, {0, 9}, {9}};
int counts[4] = {1};
int single = {7};
Point copy = half;

int unbraced[2] = 3;
// CHECK: aggregate-initializers.cpp",23  Error[Pe520]: initialization with "{...}" expected for aggregate object
class Hidden { int secret; public: int shown; };
Hidden hidden = {1, 2};
// CHECK: aggregate-initializers.cpp",26  Error[Pe285]: initialization with "{...}" is not allowed for object of type "Hidden"
Point braced = {{1}, 2};
// CHECK: aggregate-initializers.cpp",28  Warning[Pe991]: extra braces are nonstandard
struct Limit { const int most; int now; };
Limit limits[3] = {{4, 0}};
// CHECK: aggregate-initializers.cpp",31  Error[Pe369]: variable "limits" has an uninitialized const or reference member
Limit one = {4};

int use(int i) {
  Point local = {i, 2};
  static Point kept = local;
  Point again = kept;
  Point unset;
  Point copied = unset;
  return i;
}
// Empty braces zero-fill the object (an error only in C).
Point nothing = {};
int zeros(void) {
  int empty[3] = {};
  return empty[0];
}
