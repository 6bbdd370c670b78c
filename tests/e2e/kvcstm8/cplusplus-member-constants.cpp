// A const arithmetic or pointer member written with a value in its class is a member constant
// (nonstandard, 382): its name stands for the value, as an enumerator's would, and it takes no
// storage in the objects. Other data members may not be initialized in the class (321).
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s

struct Buffer {
  const int size = 8;
// CHECK: cplusplus-member-constants.cpp",[[#@LINE-1]]  Warning[Pe382]: member initializer in a class definition is nonstandard
  const char* const name = "uart";
// CHECK: cplusplus-member-constants.cpp",[[#@LINE-1]]  Warning[Pe382]: member initializer in a class definition is nonstandard
  unsigned char data[size];
  int capacity() const { return size; }
};
char buffer_size[sizeof(Buffer) == 8 ? 1 : -1];

int total(Buffer& buffer) { return buffer.capacity() + buffer.size + Buffer::size + buffer.name[0]; }

struct Refused {
  volatile const int level = 1;
// CHECK: cplusplus-member-constants.cpp",[[#@LINE-1]]  Error[Pe321]: a data member may not be initialized here
  int count = 2;
// CHECK: cplusplus-member-constants.cpp",[[#@LINE-1]]  Error[Pe321]: a data member may not be initialized here
};
