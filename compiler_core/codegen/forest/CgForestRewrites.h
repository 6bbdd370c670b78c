// The two rewrites of a forest before its first allocation round: calls of the compiler's
// built-in functions are lowered, and the prologue copies of parameters into their variables
// are folded into their one use, sunk next to their first uses (in front of a loop rather than
// into it), or dropped when nothing uses the variable.
#pragma once

class CgCvmForest;

void CgLowerIntrinsicCalls(CgCvmForest& forest);
void CgPlaceParameterInitialisations(CgCvmForest& forest);
