// The STM8 peephole over a function's tracker: single instructions made cheaper where the
// tracker says the flags or registers they would change differently are dead (a load or AND
// of zero into CLR, a move of zero into CLR, an add of 0 or 1 into nothing, TNZ, INC or DEC,
// an AND into BCP), and rotate or exchange pairs that cancel. Needs the tracker's dead-code
// analysis; leaves the tracker's analyses up to date.
#pragma once

class EctTracker;

namespace TaPeephole {

// Passes until one changes nothing (bounded); true only when at least two passes changed
// something, so that one change alone does not make the caller go round again.
bool Light(EctTracker& tracker);
// The rules that would need value numbers: none yet; changes nothing.
bool Heavy(EctTracker& tracker);

}  // namespace TaPeephole
