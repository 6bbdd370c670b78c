// The test target's function entry and returns when the listing lays frames out.
#pragma once

// Saves the callee-saved bytes in use, lays the frame out and drops SP over the autos.
void T8EmitEnter(void* input, void* output);
// Releases the frame, restores the saved bytes, returns.
void T8EmitEpilogue();
