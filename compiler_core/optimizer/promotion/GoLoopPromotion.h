// Loop promotion: a static or global scalar that a loop stores, and that nothing in the loop
// other than its own whole loads and stores may read or write, lives in a temporary while the
// loop runs: loaded before the loop and stored back where the loop is left.
#pragma once

class GoFunction;
class GoPromotionWebMap;

// The control flow with its loop tree must be current; `webs` tells the variables with a
// volatile access anywhere in the function. True when a loop was rewritten.
bool GoPromoteLoopScalars(GoFunction& function, const GoPromotionWebMap& webs);
