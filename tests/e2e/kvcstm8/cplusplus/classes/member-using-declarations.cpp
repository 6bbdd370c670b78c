// Using-declarations in classes (and the older access declarations, `Base::name;`): a member of
// a base becomes a name of the class, beside the class's own functions of that name; the class's
// own function hides a base function with the same parameters. What may not be named is reported (265, 1012, 135, 264, 1021, 101, 735, 720,
// 941). The error first stops the run before the lowering.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.ec 2>&1
// RUN: FileCheck --check-prefix=EC --input-file=%t.ec %s

int stop = undeclared;
// CHECK: member-using-declarations.cpp",[[#@LINE-1]]  Error[Pe020]: identifier "undeclared" is undefined

struct Channel {
  void send(int word);
  void send();
  void reset(long mask);
  int level;
protected:
  int pending;
private:
  int secret;
};

struct Uart : Channel {
  using Channel::send;
// EC: member-using-declarations.cpp",[[#@LINE-1]]  Error[Pe880]: Embedded C++ does not support using-declarations.
  using Channel::reset;
  void send(char byte);
  void reset(long mask);
  void flush() { send(); send('\n'); reset(0L); }
};

class Port : private Channel {
public:
  using Channel::level;
  using Channel::pending;
  int read() { return level + pending; }
  using Channel::secret;
// CHECK: member-using-declarations.cpp",[[#@LINE-1]]  Error[Pe265]: member "Channel::secret" (declared at line 21) is inaccessible
  using Channel::Channel;
// CHECK: member-using-declarations.cpp",[[#@LINE-1]]  Error[Pe1012]: a using-declaration may not name a constructor or destructor
  using Channel::missing;
// CHECK: member-using-declarations.cpp",[[#@LINE-1]]  Error[Pe135]: class "Channel" has no member "missing"
  using Uart::flush;
// CHECK: member-using-declarations.cpp",[[#@LINE-1]]  Error[Pe264]: invalid base class
  int read_count;
  using Channel::level;
// CHECK: member-using-declarations.cpp",[[#@LINE-1]]  Warning[Pe941]: using-declaration of member "Channel::level" repeats an earlier one and is ignored
protected:
  using Channel::level;
// CHECK: member-using-declarations.cpp",[[#@LINE-1]]  Error[Pe720]: redeclaration of member "Channel::level" is not allowed to alter its access
};

struct Clash : Channel {
  int level;
  using Channel::level;
// CHECK: member-using-declarations.cpp",[[#@LINE-1]]  Error[Pe101]: "level" has already been declared in the current scope (at line [[#@LINE-2]])
  void send(int word);
  using Channel::send;
// CHECK: member-using-declarations.cpp",[[#@LINE-1]]  Error[Pe735]: using-declaration of function "Channel::send(int)" conflicts with function "Clash::send(int)" (declared at line [[#@LINE-2]])
};

class Legacy : private Channel {
public:
  Channel::level;
  Channel::send;
  void poll() { send(level); }
  Channel::absent;
// CHECK: member-using-declarations.cpp",[[#@LINE-1]]  Error[Pe135]: class "Channel" has no member "absent"
};

union Shared { using Channel::level; };
// CHECK: member-using-declarations.cpp",[[#@LINE-1]]  Error[Pe1021]: access declarations and using-declarations are not allowed in a union
