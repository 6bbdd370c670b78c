// The output generator connected to the back end: one process-wide pointer, set once per run
// by the back end's setup before any module is generated and read by data generation, function
// generation and the low-level graphs.
#pragma once

class OgOutput;

// Null disconnects (tests); the back end's SetOutputObject is the one caller in a compile run.
void ConnectOutputGenerator(OgOutput* output);
// Whether one is connected, for the questions that may be asked before it is.
bool HasOutputGenerator();
// Ends the run when none is connected.
OgOutput& GetOutputGenerator();
