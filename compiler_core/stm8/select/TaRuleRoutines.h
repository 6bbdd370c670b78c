// Rule routines shared by many actions of the STM8 grammar; the generated table names them.
#pragma once

// The empty emission of a link whose whole effect is the value its propagation hands on.
void Stm8NoCode(void* input, void* output);
