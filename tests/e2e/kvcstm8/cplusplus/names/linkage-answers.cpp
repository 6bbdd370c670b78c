// What a C++ unit's symbols answer the object writers: a routine or object defined here with
// external linkage is a global symbol of its section, one only declared an undefined global,
// a static routine or object and a local static are the unit's own (local, "??" before their
// external name, the local static named through its function); a const object that nothing
// takes the address of needs no storage. The list file's tables name each routine as the
// front end prints it: qualified, with its parameter list, the plain name for C linkage.
// RUN: kvcstm8 --c++ --no_wrap_diagnostics %s -o %t.o -lC %t.lst > %t.out 2>&1
// RUN: FileCheck --check-prefix=OUT --input-file=%t.out --implicit-check-not="Internal error" %s
// RUN: llvm-readelf -s %t.o > %t.symbols
// RUN: FileCheck --check-prefix=SYM --input-file=%t.symbols --implicit-check-not=constant %s
// RUN: FileCheck --check-prefix=LIST --input-file=%t.lst %s
// OUT: Errors: none

int declared_f(int);
// SYM-DAG: FUNC GLOBAL DEFAULT UND _Z10declared_fi{{$}}
extern "C" int c_declared(void);
// SYM-DAG: FUNC GLOBAL DEFAULT UND c_declared{{$}}
static int static_f(char c) { return c + 1; }
// SYM-DAG: FUNC LOCAL DEFAULT {{[0-9]+}} ??_Z8static_fc{{$}}
int defined_f(int a) {
  static int local_static;
  local_static += a;
  return local_static + declared_f(a) + static_f('a') + c_declared();
}
// SYM-DAG: FUNC GLOBAL DEFAULT {{[0-9]+}} _Z9defined_fi{{$}}
// SYM-DAG: OBJECT LOCAL DEFAULT {{[0-9]+}} ??_ZZ9defined_fiE12local_static{{$}}
extern "C" int c_defined(void) { return 3; }
// SYM-DAG: FUNC GLOBAL DEFAULT {{[0-9]+}} c_defined{{$}}
const int constant = 2;
extern const int shared = 3;
// SYM-DAG: OBJECT GLOBAL DEFAULT {{[0-9]+}} shared{{$}}
int defined = 1;
// SYM-DAG: OBJECT GLOBAL DEFAULT {{[0-9]+}} defined{{$}}
static int file_static;
// SYM-DAG: OBJECT LOCAL DEFAULT {{[0-9]+}} ??file_static{{$}}
extern int declared;
// SYM-DAG: OBJECT GLOBAL DEFAULT UND declared{{$}}
int use() { return constant + shared + defined + file_static + declared; }
namespace space { int inner(long) { return 4; } }
// SYM-DAG: FUNC GLOBAL DEFAULT {{[0-9]+}} _ZN5space5innerEl{{$}}

// LIST:      {{^ +}}CSTACK Function{{$}}
// LIST-NEXT: {{^ +[0-9]+}}   c_defined{{$}}
// LIST-NEXT: {{^ +[0-9]+}}   defined_f(int){{$}}
// LIST-NEXT: {{^ +[0-9]+}}     -> c_declared{{$}}
// LIST-NEXT: {{^ +[0-9]+}}     -> declared_f(int){{$}}
// LIST-NEXT: {{^ +[0-9]+}}     -> static_f(char){{$}}
// LIST-NEXT: {{^ +[0-9]+}}   space::inner(long){{$}}
// LIST-NEXT: {{^ +[0-9]+}}   static_f(char){{$}}
// LIST-NEXT: {{^ +[0-9]+}}   use(){{$}}
