// Pragmas written before a member function or a static data member defined outside its class
// bind to that member, as they bind to any other definition: a pragma of the member's kind is
// accepted, one of another kind is misplaced, and the definitions after them are read as usual.
// RUN: not kvcstm8 --NCG --c++ --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct S {
  int f(int a);
  int g(int a);
  int h(int a);
  int k(int a);
  static int count;
  static int total;
};

#pragma optimize=none
int S::f(int a) { return a; }
#pragma inline=never
int S::g(int a) { return a + 1; }
#pragma function_effects=no_state, no_errno
int S::h(int a) { return a + 2; }
#pragma data_alignment=4
int S::k(int a) { return a + 3; }
// CHECK: member-definition-pragmas.cpp",[[@LINE-2]]  Warning[Pe609]: this kind of pragma may not be used here

// The same for static data members defined outside their class.
#pragma data_alignment=2
int S::count = 0;
#pragma vector=3
int S::total;
// CHECK: member-definition-pragmas.cpp",[[@LINE-2]]  Warning[Pe609]: this kind of pragma may not be used here

// A definition the class declared nothing for still takes its pragmas along.
#pragma optimize=size
int S::missing(int a) { return a; }
// CHECK: member-definition-pragmas.cpp",[[@LINE-1]]  Error[Pe135]: class "S" has no member "missing"

// Inside a class a pragma binds to the member after it, across access specifiers; one that no
// member follows is misplaced.
class C {
#pragma optimize=none
public:
  int inside(int a) { return a; }
#pragma optimize=size
private:
};
// CHECK: member-definition-pragmas.cpp",[[@LINE-3]]  Warning[Pe609]: this kind of pragma may not be used here

#pragma optimize=speed
int after(int a) { return a; }
// CHECK: Errors: 1
