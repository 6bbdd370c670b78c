// Operator function names as declarators, after a type and after pointer and reference
// operators: members and nonmembers are declared, a copy assignment written in a class replaces
// the implicit one, the object of a member counts among the operands (344), and the operators
// that must be members are refused elsewhere (341). The error at the end stops the run before
// the lowering.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error --implicit-check-not="Internal error" %s

struct Counter {
  int count;
  Counter& operator=(const Counter& other);
  Counter& operator+=(int step);
  int operator[](int index);
  Counter* operator->();
  void operator()(int first, int second);
  void* operator new(unsigned short size);
};
struct Holder { Counter counter; };

// A member's object is its operator's first operand.
struct Pair {
  int operator+(int left, int right);
  // CHECK: operator-names.cpp",[[@LINE-1]]  Error[Pe344]: too many parameters for this operator function
  int operator!(int operand);
  // CHECK: operator-names.cpp",[[@LINE-1]]  Error[Pe344]: too many parameters for this operator function
  int operator-(int right);
  int operator-();
};

Counter operator+(const Counter& left, int right);
Counter& operator-(Counter& left, int right);
bool operator==(const Counter& left, const Counter& right);

Counter& operator=(Counter& left, int right);
// CHECK: operator-names.cpp",[[@LINE-1]]  Error[Pe341]: "operator=" must be a member function
int* operator[](Counter& left, int right);
// CHECK: operator-names.cpp",[[@LINE-1]]  Error[Pe341]: "operator[]" must be a member function

int stop = undeclared;
// CHECK: operator-names.cpp",[[@LINE-1]]  Error[Pe020]: identifier "undeclared" is undefined
// CHECK: Errors: 5
