// Texts of the setup sequence's message table "Su".
#include "compiler_core/driver/SuMessages.h"

const char* const kSuMessageTexts[kSuMessageCount + 1] = {
    nullptr,
    "No source file specified",
    "Unexpected command line arguments:",
    "[internal]in %sq:",
    "[internal]%s",
    "[internal]%s",
    "The parameter to the command line option %sq1 was %sq2, which has an initial \"-\". If that is desired, "
    "use an initial \"---\" instead",
    "Unable to open the command file %sq",
    "Command file recursion. A request to process %sq was found while already processing that file",
    "Missing closing quote in command file",
    "Comment unclosed at end of command file",
    "More than one source file specified:",
    "[internal]%s %p",
    "Command files nested too deeply. A request to process %sq was found inside 256 nested command files",
    "The command file %sq is larger than 16 MB",
    "The output file %sq1 is the input file %sq2. Nothing was written or removed",
};
