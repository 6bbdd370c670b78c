// Class objects copied by assignment (an empty class stores nothing) and structures
// initialized by braces with elements known only at run time, at namespace and block scope.
struct pair { int first; int second; };
struct none {};

pair left, right;
none a, b;

int level = 4;
pair start = {1, level};

int copy() {
  left = right;
  a = b;
  pair local = {level, 2};
  local = left;
  return local.second;
}
