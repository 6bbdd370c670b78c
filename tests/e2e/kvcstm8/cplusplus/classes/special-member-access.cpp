// Constructors and destructors that a declaration calls without naming them are checked for
// access: a class's members may use its private constructor and destructor, other code may not.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

class Uart {
  Uart() : baud(9600) {}
public:
  static Uart& instance();
  long baud;
};

Uart& Uart::instance() {
  static Uart the_uart;
  return the_uart;
}

class Token {
public:
  Token() : id(1) {}
  int id;
  static int spend() { Token t; return t.id; }
private:
  ~Token() {}
};

long outside() {
  Uart console;
// CHECK: special-member-access.cpp",28  Error[Pe330]: "Uart::Uart()" (declared at line 7) is inaccessible
  return Uart::instance().baud;
}

int stranger() {
  Token t;
// CHECK: special-member-access.cpp",34  Error[Pe330]: "Token::~Token()" (declared at line 24) is inaccessible
  return t.id;
}
// CHECK: Errors: 2
