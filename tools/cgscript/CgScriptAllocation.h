// cgscript's register allocation of a function: one iteration of the allocator over T8's
// rules (live ranges are computed already), the code pass that follows it, checked rule by rule
// to take exactly the vertices the allocation pass made, and the prints of the interference
// graph, the colouring and the emitted code; or the whole per-function loop.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class CgCvmForest;
struct CgScriptNames;

// Prints among `prints`: "graph" (every vertex in creation order with its class, style, cost,
// hard and soft partners and preferences), "colouring" (its register, or memory, and the
// colouring's result), "code" (the T8 listing) and "time" (the instructions and vertices, and
// the time from the iteration's start to the end of the code pass). The answer is the process
// status.
int RunAllocation(CgCvmForest& forest, const CgScriptNames& names, const std::vector<std::string>& prints,
                  std::ostream& out);
// The whole per-function loop over a forest nothing was run on yet: its rounds until storage
// settles and the code pass. Prints "rounds" (how many the loop took), "frame" and "code".
// With `stopAt` > 0 an agent asks the console to stop at its stopAt-th question: the run ends
// there with "stopped at question N after K rounds" and status 1.
int RunLoop(CgCvmForest& forest, const CgScriptNames& names, const std::vector<std::string>& prints, int32_t stopAt,
            std::ostream& out);
