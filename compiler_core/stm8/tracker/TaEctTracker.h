// The context tracker as the STM8 pass schedule runs it: one tracker and flow optimiser per
// graph, the flow passes real, the passes that need the data-flow analyses registered skips.
#pragma once

class TaTrackerPasses;

// The tracker of the run.
TaTrackerPasses& TaRunTracker();
