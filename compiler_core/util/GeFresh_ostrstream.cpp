// The column-tracking string stream.
#include "compiler_core/util/GeFresh_ostrstream.h"

// Builds the string stream first, then hands it to `fresh_` for column tracking.
GeFresh_ostrstream::GeFresh_ostrstream() : fresh_(*this) {}

GeFresh_ostrstream::~GeFresh_ostrstream() = default;

std::string OStringStreamStr(const std::ostringstream& stream) { return stream.str(); }
