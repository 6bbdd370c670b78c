// The compiler's clock for time stamps (object files, list-file headers, the front end's
// date and time), which the environment can freeze for reproducible output, and the switch
// that makes the sign-on independent of version and year.
#pragma once

#include <cstdint>

// Seconds since 1970; also stored through `out` when it is not null.
int64_t GeTime(int64_t* out);
// "ZRN_INTERNAL__USE_FAKE_TIME" is present: the clock is frozen.
bool GeUseFakeTime();
// "ZRN_INTERNAL__USE_FAKE_SIGNON" is present.
bool GeUseFakeSignOn();
