// Base classes in constructors' mem-initializer lists: a direct base is named by its class or a
// typedef of it and built by the constructor its values select; one the list leaves out is built
// by its default constructor (291 when it has none). 357 for a base named twice, 293 for an
// indirect base, 286 for an ambiguous one, 292 for a class that is no base; 1719 when the list
// is out of the order of initialization (bases before members). The first line's error keeps
// the unit in the front end to its end.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --remarks %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" --implicit-check-not=Remark[Pe1719] %s

int bad(void) const;
// CHECK: base-initializers.cpp",10  Error[Pe1670]
struct Counter {
  Counter() : n(0) { }
  Counter(int n) : n(n) { }
  ~Counter() { }
  int n;
};
struct Named {
  Named(int id) : id(id) { }
  int id;
};
struct Plain {
  int p;
};
typedef Named Alias;
struct Box : public Counter, public Named {
  Box() : Alias(1), total(0) { }
  Box(int n) : Counter(n), Named(n), total(n) { }
  Box(long n) : total(0), Named(2) { }
  // CHECK: base-initializers.cpp",29  Remark[Pe1719]: the initialization of class "Named" will be done before that of member "Box::total"
  Box(char) : Named(1), Named(2) { }
  // CHECK: base-initializers.cpp",31  Error[Pe357]: base class "Named" has already been initialized
  Box(short) : Named(1), Plain(2) { }
  // CHECK: base-initializers.cpp",33  Error[Pe292]: "Plain" is not a nonstatic data member or base class of class "Box"
  Box(unsigned) : Counter(1) { }
  // CHECK: base-initializers.cpp",35  Error[Pe291]: no default constructor exists for class "Named"
  int total;
};
struct Middle : public Named {
  Middle() : Named(1) { }
};
struct Outer : public Middle {
  Outer() : Named(2) { }
  // CHECK: base-initializers.cpp",43  Error[Pe293]: indirect nonvirtual base class is not allowed
};
struct Left : public Plain { };
struct Right : public Plain { };
struct Both : public Left, public Right {
  Both() : Plain() { }
  // CHECK: base-initializers.cpp",49  Error[Pe286]: base class "Plain" is ambiguous
};
// The old form without a name is an anachronism, refused without anachronisms.
struct Unnamed : public Named {
  Unnamed() : (1) { }
};
// CHECK: base-initializers.cpp",54  Error[Pe360]: name of member or base class is missing
// CHECK: base-initializers.cpp",54  Error[Pe291]: no default constructor exists for class "Named"
