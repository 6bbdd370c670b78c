// A check of converted IR for the faults a wrong front-end type leaves behind: operands whose
// sizes disagree where the node's kind wants them equal (a store of a 4-byte value into a
// 6-byte object, an addition of a long to an int, a comparison of pointers of two sizes, a load
// of a 4-byte object through a pointer to a 6-byte one).
#pragma once

#include <string>
#include <vector>

class GoRootCvm;

// One line per disagreement in the ring of roots that `head` starts, in tree order:
// "KIND of A bytes and B bytes" (an operation's operands), "store of a B-byte value into A bytes"
// or "KIND of A bytes through a pointer to B" (a load or store).
std::vector<std::string> GoIrSizeCheck(const GoRootCvm* head);
