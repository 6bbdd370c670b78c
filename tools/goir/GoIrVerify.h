// The IR verifier of the test tools, run after every pipeline step with --goir-verify: every
// node's parent link, every use link held by a statement sitting in its target's ring of
// users and every ring element having a user, no statement reached that is not in the
// function's statements, every statement knowing its block, the shape of every block (label
// first, one closing transfer, the exit block last) while the statements are in blocks, and
// the operand sizes of the size check. One line per finding; none for sound IR.
#pragma once

#include <string>
#include <vector>

class GoFunction;

std::vector<std::string> GoIrVerify(const GoFunction& function);
