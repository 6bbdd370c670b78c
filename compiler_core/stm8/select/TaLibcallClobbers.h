// What a library call destroys, as the register allocator must hear it: the registers the
// routine's own convention (the one the tracker and the library bench read) says it changes,
// less those the rule's own nodes hold at the call. One source for all three.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace TaLibfun {
class Base;
}
namespace C01 {
struct reg_node;
}

// A node the rule keeps live at the call must not be a mere copy of its operand in a register
// the routine changes: the operand would be taken to live on in it. Such copies end before the
// call (or are marked changed in place), and the clobbers below cover their registers.
//
// The single-register classes covering what the routines change outside `kept` (register
// numbers, TaReg), widest first: ?l1 rather than its four bytes. A rule whose one allocation
// serves several routines names them all.
using TaLibcallRoutines = std::vector<const TaLibfun::Base*>;
std::vector<int32_t> TaLibcallClobberClasses(const TaLibcallRoutines& routines, std::initializer_list<uint32_t> kept);
// The allocation phase: a node defined at the call and dead at once for each of them.
void TaClobberLibcall(const TaLibcallRoutines& routines, std::initializer_list<uint32_t> kept);
void TaClobberLibcall(const TaLibfun::Base& routine, std::initializer_list<uint32_t> kept);
// The code phase: the turns of those nodes in the queue.
void TaSkipLibcallClobbers(const TaLibcallRoutines& routines, std::initializer_list<uint32_t> kept, const char* rule);
void TaSkipLibcallClobbers(const TaLibfun::Base& routine, std::initializer_list<uint32_t> kept, const char* rule);

// A copy of an operand that the rule keeps live at the call in register `reg` stops being a
// copy when the routine changes `reg`: called once the operand is released, so that only an
// operand that lives on is kept out of that register.
void TaLibcallChangesCopy(const TaLibfun::Base& routine, C01::reg_node* copy, uint32_t reg);
