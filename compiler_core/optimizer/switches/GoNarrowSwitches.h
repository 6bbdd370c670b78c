// Switch-selector narrowing: where the target would rather select on a narrower integer than
// a switch's selector, and the cases stay apart in it, every selector value outside the narrow
// range is sent to the default first and the switch selects on the narrowed value.
#pragma once

class GoFunction;
class PaType;

// Asks the target for its advice; without one, or without an integer type for it, nothing
// changes. Answers whether a switch was narrowed.
bool GoNarrowSwitches(GoFunction& function);
// Narrows every switch it can to the unsigned type `narrow`, in the order of the blocks.
bool GoNarrowSwitchSelectors(GoFunction& function, PaType* narrow);
