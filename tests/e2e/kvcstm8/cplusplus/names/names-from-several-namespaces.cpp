// A name that several namespaces nominated by using-directives declare: functions of all of them
// are one overload set, one entity found twice is one result, a class name is hidden by a
// non-type name of its own namespace, and anything else is ambiguous where it is used.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --eec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

namespace Gpio { int scale(int pin) { return pin * 2; } int level = 1; typedef unsigned char byte; }
namespace Timer { long scale(long ticks) { return ticks * 3; } int level = 2; typedef unsigned char byte; }
namespace Common { int shared = 7; }
namespace Left { using namespace Common; }
namespace Right { using namespace Common; }
namespace Tags { struct mode { int m; }; int mode(int); }

using namespace Gpio;
using namespace Timer;
using namespace Left;
using namespace Right;
using namespace Tags;

int by_overload() { return scale(3) + (int)scale(4L); }
int same_entity() { return shared; }
byte same_type() { byte b = 1; return b; }
int hidden_tag() { return mode(1); }
int ambiguous() { return level; }
// CHECK: names-from-several-namespaces.cpp",24  Error[Pe266]: "Timer::level" is ambiguous

namespace Outer { using namespace Gpio; using namespace Timer; }
int qualified() { return Outer::scale(5) + Outer::level; }
// CHECK: names-from-several-namespaces.cpp",28  Error[Pe266]: "Gpio::level" is ambiguous
// CHECK: Errors: 2
