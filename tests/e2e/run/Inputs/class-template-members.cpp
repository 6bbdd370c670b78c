/* Two instances of one class template used through their member functions; main returns
   2 * 150 + 'x' + 5 = 425 (0x01A9) when each instance holds its own type, the other unit's
   Box<int> members are the same ones and the constructor wrote each pad. */
#include "class-template-members.h"

Box<int> a;
Box<char> b;

int main() {
  a.set(150);
  b.set('x');
  // A wrong layout or a pad left unwritten shows in the value: each adds 1000.
  int faults = (sizeof(a) == 4 ? 0 : 1000) + (sizeof(b) == 2 ? 0 : 1000) + (a.padded() && b.padded() ? 0 : 1000);
  return a.twice() + b.get() + from_other_unit() + faults;
}
