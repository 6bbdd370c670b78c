// A typedef name after a class key names no class, not even the one it stands for (1201), at
// file scope, in a block and for a definition; the typedef name alone still names the class.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

typedef struct sample { int raw; } sample_t;
struct sample_t* bad_pointer;
// CHECK: elaborated-typedef-names.cpp",[[@LINE-1]]  Error[Pe1201]: typedef "sample_t" may not be used in an elaborated type specifier
int read(sample_t* s) {
  union sample_t* other = 0;
// CHECK: elaborated-typedef-names.cpp",[[@LINE-1]]  Error[Pe1201]: typedef "sample_t" may not be used in an elaborated type specifier
  return s->raw + (other != 0);
}
struct sample_t { int again; };
// CHECK: elaborated-typedef-names.cpp",[[@LINE-1]]  Error[Pe1201]: typedef "sample_t" may not be used in an elaborated type specifier
