// The pending driver result: after a fatal error every driver table entry
// answers it, the first time -4 or -2 and from then on 10. Reports may come from
// worker threads, so it is one atomic value.
#pragma once

#include <cstdint>

void SetPendingDriverResult(bool fatal);
bool GetPendingDriverResult(int16_t& out, bool markReported);
void ClearPendingDriverResult();
