// The options of goirc's own, taken off the command line before the compiler reads it:
//   --goir-passes=LIST   run only the named registered passes (cfg or control-flow builds the
//                        blocks, update cleans them up, linearize lays them out as the last
//                        phase does) or whole phase operations (misaligned, phase1, phase2,
//                        phase3, passes)
//                        on every function, instead of the phase driver
//   --goir-dump=STEP|all print the IR after the step of that pass name, or after every step;
//                        --goir-dump=cfg prints each function's blocks, orders and trees at the end,
//                        --goir-dump=df its per-block variable sets and merge definitions,
//                        --goir-dump=loops its loops with counters, trip counts and ranges,
//                        --goir-dump=vn after each value-numbering run every statement
//                        with its value's number and the record behind it
//   --goir-trace         write the pass trace to standard error
//   --goir-verify        run the IR verifier after every step (and its output-readiness rule
//                        before --goir-output)
//   --goir-run[=NAME]    interpret the module from main (or NAME)
//   --goir-check=phases|steps  interpret after every phase or step and compare with the first run
//                        (of the passes named, or of the phase driver's road without a list);
//                        a first run that stops in the unit's own code fails the check
//   --goir-print=A,B     after a run, print the final bytes of the named static objects
//   --goir-output        after the passes (by default the per-function road of the phase
//                        driver), build every function's trees for a recording back end and
//                        print each call it receives
//   --goir-target=bit-fields  the STM8 answers, but every bit-field read is read directly and
//                        fields of several bits are allowed
//   --goir-target=rewrites    the STM8 answers, but every conditional is wanted, every
//                        post-increment, post-decrement and update access performed and
//                        every call forwarded into an enclosing call
//   --goir-target=unrolling   the STM8 answers, but loops are unrolled up to 4 times (the
//                        larger chips' limit) and trip counts widened up to 32 bits
//   --goir-target=switch-bytes  the STM8 answers, but every switch is advised to select on a byte
//   --goir-target=address-ranges  the STM8 answers, but nearby addresses share bases before
//                        global CSE (target flag 14)
//   --goir-target=widening  the STM8 answers, but narrow locals may be widened to 4 bytes
//                        (optimizer flag 30)
//   --goir-target=scalar-promotion  the STM8 answers, but statics and globals may be kept in
//                        temporaries (optimizer flag 26)
//   --goir-packed-data   lay static data out from address 1 without gaps (to compare pointers
//                        stored in it with another program's memory)
#pragma once

#include "tools/goir/GoIrTestTarget.h"

#include <cstdint>
#include <string>
#include <vector>

struct GoIrOptions {
  std::vector<std::string> passes;
  std::string dump;
  bool trace = false;
  bool verify = false;
  bool run = false;
  std::string entry = "main";
  std::string check;
  std::vector<std::string> print;
  bool packedData = false;
  bool output = false;
  GoIrTestTarget target = GoIrTestTarget::stm8;
  uint64_t budget = 400'000'000;

  // Whether the converted module is written out as text (when no other goir action is asked).
  bool DumpsModule() const { return !run && check.empty() && !output; }
};

// Takes the goir options out of argv; a bad one ends the program with a message.
GoIrOptions GoIrTakeOptions(int& argc, char** argv);
