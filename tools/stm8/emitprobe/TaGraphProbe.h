// emitprobe's graph mode: functions of STM8 instruction lines in a script as llscript writes
// them ("function NAME [level N] [speed]", "label NAME", instruction lines, "end"), each made
// into a function graph of the STM8 module handler and run through the machine-level pass
// schedule, with the context tracker's passes when asked; every graph is printed before and
// after.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class OgOutput;

// Answers the exit status: 0, or 2 for a line the probe cannot read (reported on `errors`).
int TaProbeGraph(const std::vector<std::string>& lines, OgOutput& output, std::ostream& out, std::ostream& errors,
                 bool tracker);
