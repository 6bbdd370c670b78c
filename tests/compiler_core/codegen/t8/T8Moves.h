// Moves of the test target between registers, constants and memory, as the rules and the
// spill and reload code need them.
#pragma once

#include <cstdint>

struct T8Operand;

bool T8IsWordRegister(int32_t reg);
// Nothing when the operand already is that register.
void T8EmitMove(int32_t reg, const T8Operand& from);

// Marks the attributes of the access a rule's own record holds as consumed.
void T8UseAttributes(void* input);
