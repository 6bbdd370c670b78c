// A const arithmetic or pointer member written with a value in its class is a member constant
// (nonstandard, 382): its name stands for the value, as an enumerator's would, and it takes no
// storage in the objects. Other data members may not be initialized in the class (321). A message
// about a member constant names it, also one of an unnamed class whose declaration breaks off.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %S/../../Inputs/decls/unnamed-class-member-constant.cpp > %t.cxx 2>&1
// RUN: FileCheck --check-prefix=UNNAMED --input-file=%t.cxx --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %S/../../Inputs/decls/unnamed-class-member-constant.cpp > %t.ecxx 2>&1
// RUN: FileCheck --check-prefix=UNNAMED --input-file=%t.ecxx --implicit-check-not="Internal error" %s
// UNNAMED: unnamed-class-member-constant.cpp",5  Error[Pe757]: constant "<unnamed>::base" is not a type name

struct Buffer {
  const int size = 8;
// CHECK: member-constants.cpp",[[#@LINE-1]]  Warning[Pe382]: member initializer in a class definition is nonstandard
  const char* const name = "uart";
// CHECK: member-constants.cpp",[[#@LINE-1]]  Warning[Pe382]: member initializer in a class definition is nonstandard
  unsigned char data[size];
  int capacity() const { return size; }
};
char buffer_size[sizeof(Buffer) == 8 ? 1 : -1];

int total(Buffer& buffer) { return buffer.capacity() + buffer.size + Buffer::size + buffer.name[0]; }

struct Refused {
  volatile const int level = 1;
// CHECK: member-constants.cpp",[[#@LINE-1]]  Error[Pe321]: a data member may not be initialized here
  int count = 2;
// CHECK: member-constants.cpp",[[#@LINE-1]]  Error[Pe321]: a data member may not be initialized here
};

struct Named {
  const int width = 4;
// CHECK: member-constants.cpp",[[#@LINE-1]]  Warning[Pe382]: member initializer in a class definition is nonstandard
  void set(width);
// CHECK: member-constants.cpp",[[#@LINE-1]]  Error[Pe757]: constant "Named::width" is not a type name
};
