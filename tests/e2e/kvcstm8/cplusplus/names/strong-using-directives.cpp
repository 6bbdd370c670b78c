// GNU C++: a using-directive with the `strong` attribute makes its namespace use the nominated one
// strongly. A qualified name that finds functions in the using namespace finds those of the
// nominated namespace too, and the arguments choose among all of them; an argument whose type the
// nominated namespace declares associates the using namespace (the global one at file scope). A
// plain directive does neither. Outside a namespace scope the attribute is 1300.
// RUN: goirc --no_wrap_diagnostics --c++ --enable_gnu_compatibility %s > %t.lowered 2>&1
// RUN: FileCheck --check-prefix=LOWERED --input-file=%t.lowered --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --c++ --enable_gnu_compatibility -DERRORS %s > %t.errors 2>&1
// RUN: FileCheck --check-prefix=ERRORS --input-file=%t.errors --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

namespace Outer {
namespace Inner {
struct Port {};
int g(int) { return 1; }
namespace Deep {
struct Pin {};
int g(char) { return 2; }
}  // namespace Deep
using namespace Deep __attribute__((strong));
}  // namespace Inner
using namespace Inner __attribute__((strong));
int g(long) { return 3; }
int attach(Inner::Port) { return 4; }
int attach(Inner::Deep::Pin) { return 5; }
}  // namespace Outer

namespace Plain {
namespace Hidden {
struct Port {};
int g(int) { return 6; }
}  // namespace Hidden
using namespace Hidden;
int g(long) { return 7; }
int attach(Hidden::Port) { return 8; }
}  // namespace Plain

namespace Board {
struct Led {};
}  // namespace Board
using namespace Board __attribute__((strong));
int light(Board::Led) { return 9; }

int qualified() { return Outer::g(1) + Outer::g('c') + Outer::g(1L) + Plain::g(1); }
// LOWERED-LABEL: function _Z9qualifiedv()
// LOWERED:       Outer::Inner::_ZN5Outer5Inner1gEi(int)
// LOWERED-SAME:  Outer::Inner::Deep::_ZN5Outer5Inner4Deep1gEc(char)
// LOWERED-SAME:  Outer::_ZN5Outer1gEl(long)
// LOWERED-SAME:  Plain::_ZN5Plain1gEl(long)

int associated() {
  Outer::Inner::Port port;
  Outer::Inner::Deep::Pin pin;
  Board::Led led;
  return attach(port) + attach(pin) + light(led);
}
// LOWERED-LABEL: function _Z10associatedv()
// LOWERED:       Outer::_ZN5Outer6attachENS_5Inner4PortE
// LOWERED:       Outer::_ZN5Outer6attachENS_5Inner4Deep3PinE
// LOWERED:       _Z5lightN5Board3LedE

#ifdef ERRORS
int plain() {
  Plain::Hidden::Port port;
  return attach(port);
}
// ERRORS: strong-using-directives.cpp",[[@LINE-2]]  Error[Pe020]: identifier "attach" is undefined
void in_block() { using namespace Outer __attribute__((strong)); }
// ERRORS: strong-using-directives.cpp",[[@LINE-1]]  Error[Pe1300]: a strong using-directive may only appear in a namespace scope
// ERRORS: Errors: 2
#endif
