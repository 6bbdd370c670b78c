// The rule routines of the STM8 grammar written so far; the generated table names them in its
// action tables. Each takes (input record, output record) as the table's entries do.
#pragma once

// Links whose whole effect is the value their propagation hands on emit nothing.
void Stm8NoCode(void* input, void* output);

// Leaves and statement roots.
void Stm8RegvarLeaf(void* input, void* output);
void Stm8ConstantLeaf(void* input, void* output);
void Stm8ReleaseFirst(void* input, void* output);
void Stm8ReleaseOperands(void* input, void* output);

// Moves between register classes and reads of register variables: one allocation routine per
// action, one emission for all.
#define TA_MOVE(action, cls, weight, ...) void Stm8AllocateMove##action(void* input, void* output);
#define TA_READ(action, cls, cost, weight) void Stm8AllocateRead##action(void* input, void* output);
#include "compiler_core/stm8/select/TaMoves.def"
void Stm8EmitMove(void* input, void* output);

// The rule that names every single-register class.
void Stm8AllocateDummy(void* input, void* output);
void Stm8EmitDummy(void* input, void* output);
