// Unnamed structs as C++ class members (register-header style: a byte and its bit-fields share
// storage, which the sizes show), and anonymous unions of namespaces and blocks: their members are used by name where
// the unnamed object stands. An unnamed member is nonstandard (620 in strict mode); an unnamed
// struct that is not an aggregate declares nothing (64).
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --c++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --strict %s > %t.strict 2>&1
// RUN: FileCheck --check-prefix=STRICT --input-file=%t.strict %s

typedef union {
  unsigned char byte;
  struct {
// STRICT: unnamed-members.cpp",[[#@LINE-1]]  Error[Pe620]: an unnamed member is nonstandard
    unsigned char enable : 1;
    unsigned char mode : 2;
    unsigned char : 5;
  };
} control_reg;
char control_size[sizeof(control_reg) == 1 ? 1 : -1];

struct Timer {
  control_reg control;
  union {
    unsigned short counter;
    struct { unsigned char counter_high, counter_low; };
  };
  struct { unsigned char prescaler; unsigned char flags; };
  unsigned char status() const { return control.mode + counter_low + flags; }
};
char timer_size[sizeof(Timer) == 5 ? 1 : -1];

void start(Timer& timer) {
  timer.control.enable = 1;
  timer.counter_high = 0;
  timer.prescaler = 3;
}

static union { long ticks; unsigned char tick_bytes[4]; };
namespace clock { static union { unsigned short period; struct { unsigned char period_high, period_low; }; }; }
unsigned char tick_low() { return tick_bytes[3] + clock::period_low; }

unsigned char low_byte(long value) {
  union { long whole; unsigned char bytes[4]; };
  whole = value;
  return bytes[3];
}

struct Odd {
  struct { int a; int get() const { return a; } };
// CHECK: unnamed-members.cpp",[[#@LINE-1]]  Warning[Pe064]: declaration does not declare anything
};
