// The context tracker as the STM8 pass schedule runs it: one tracker and flow optimiser per
// graph, its flow, dead-code, redundant-code and peephole passes.
#pragma once

class TaTrackerPasses;

// The tracker of the run.
TaTrackerPasses& TaRunTracker();
