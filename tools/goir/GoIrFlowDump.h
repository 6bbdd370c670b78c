// The text of a function's control flow for --goir-dump=cfg: each block with its successors,
// the forward and backward orders, the dominator and post-dominator trees as child:parent
// pairs (a block without exit path marked "!"), and the loop tree with each loop's header,
// parent and body list.
#pragma once

#include <string>

class GoFunctionImpl;

std::string GoIrFlowText(const GoFunctionImpl& function);
