// An object's labels are the external names of its entities, never their source names: each
// constructor variant, overload, namesake in another namespace or block, and each dynamic
// class's virtual table, VTT and type information gets a label of its own. A global variable, a
// function with C linkage and a redeclaration of the file scope's variable keep the plain name.
// What every unit using it defines again (implicit members, tables and type information of a
// class without a key function) is weak, one copy for the program; the members of a local
// class are the unit's own.
// RUN: kvcstm8 --c++ --no_wrap_diagnostics %s -o %t.o > %t.out 2>&1
// RUN: FileCheck --check-prefix=OUT --input-file=%t.out --implicit-check-not="Internal error" %s
// RUN: llvm-readelf -s %t.o > %t.symbols
// RUN: FileCheck --check-prefix=SYM --input-file=%t.symbols %s
// OUT: Errors: none

struct point { int x; };
struct s2 : virtual point { int z; };
s2 c2;
// SYM-DAG: WEAK {{.*}} _ZN2s2C1Ev{{$}}
// SYM-DAG: WEAK {{.*}} _ZN2s2C2Ev{{$}}
// SYM-DAG: WEAK {{.*}} _ZTV2s2{{$}}
// SYM-DAG: WEAK {{.*}} _ZTT2s2{{$}}
// SYM-DAG: WEAK {{.*}} _ZTI2s2{{$}}
// SYM-DAG: WEAK {{.*}} _ZTS2s2{{$}}
// SYM-DAG: GLOBAL {{.*}} c2{{$}}

// C5 holds C1 twice, directly at 0 and in its virtual base C3 at 4: a construction table each;
// a C3 of its own builds its C1 with one more. A table the unit does not use is not kept.
struct V { virtual int h() { return 0; } };
struct C1 : virtual V { int m1; };
struct C3 : C1 { int m3; };
struct C5 : virtual C3, C1 { };
C5 c5;
C3 c3;
// SYM-DAG: WEAK {{.*}} _ZTC2C50_2C1{{$}}
// SYM-DAG: WEAK {{.*}} _ZTC2C54_2C1{{$}}
// SYM-DAG: WEAK {{.*}} _ZTC2C54_2C3{{$}}
// SYM-DAG: WEAK {{.*}} _ZTC2C30_2C1{{$}}

struct A { virtual int f(); };
int A::f() { return 1; }
struct B : A { int f(); };
int B::f() { return 2; }
B b;
// SYM-DAG: GLOBAL {{.*}} _ZN1A1fEv{{$}}
// SYM-DAG: GLOBAL {{.*}} _ZN1B1fEv{{$}}
// SYM-DAG: GLOBAL {{.*}} _ZTV1A{{$}}
// SYM-DAG: GLOBAL {{.*}} _ZTV1B{{$}}
// SYM-DAG: GLOBAL {{.*}} _ZTI1A{{$}}
// SYM-DAG: WEAK {{.*}} _ZN1BC1Ev{{$}}
// SYM-DAG: WEAK {{.*}} _ZTv0_n9_N1V1hEv{{$}}

int f(int x) { return x; }
int f(char c) { return c + 1; }
// SYM-DAG: GLOBAL {{.*}} _Z1fi{{$}}
// SYM-DAG: GLOBAL {{.*}} _Z1fc{{$}}

int g;
namespace n {
int g;
extern "C" int h() { return 3; }
}
namespace m { int g; }
// SYM-DAG: GLOBAL {{.*}} g{{$}}
// SYM-DAG: GLOBAL {{.*}} _ZN1n1gE{{$}}
// SYM-DAG: GLOBAL {{.*}} _ZN1m1gE{{$}}
// SYM-DAG: GLOBAL {{.*}} h{{$}}

int level = 4;
namespace dev {
extern int ::level;
int level = 5;
int read() { return ::level + level; }
}
// SYM-DAG: GLOBAL {{.*}} level{{$}}
// SYM-DAG: GLOBAL {{.*}} _ZN3dev5levelE{{$}}

int use() {
  struct L { static int get() { return 6; } };
  return L::get();
}
int use2() {
  struct L { static int get() { return 7; } };
  return L::get();
}
// SYM-DAG: LOCAL {{.*}} ??_ZZ3usevEN1L3getEv{{$}}
// SYM-DAG: LOCAL {{.*}} ??_ZZ4use2vEN1L3getEv{{$}}
