// Texts of the console's message table "Ms".
#include "compiler_core/diag/MsConsoleMessages.h"

// Holds the wording that a message number picks by direct index, so the entries must stay in the
// order of the kMs identity numbers, with slot 0 null.
const char* const kMsMessageTexts[kMsMessageCount + 1] = {
    nullptr,
    "diagnostic tag %sq does not exist",
    "diagnostic tag %sq can not have its level changed",
    "could not open file %sq for writing",
    "problem writing to file %sq",
    "problem closing file %sq",
    "illegal path %sq",
    "could not open file %sq",
    "could not open file %sq1 for writing: %s2",
    "problem writing to file %sq1: %s2",
};
