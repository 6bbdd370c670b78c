// A string stream that tracks its output column for its whole life, so that GeTabTo,
// GeWriteIndented and GeColumnOf work on it.
#pragma once

#include "compiler_core/util/GeFreshBuf.h"

#include <sstream>
#include <string>

class GeFresh_ostrstream : public std::ostringstream {
public:
  GeFresh_ostrstream();
  ~GeFresh_ostrstream() override;

private:
  // Constructed after the string stream and destroyed before it, so the string buffer
  // is back in place when the base class goes.
  GeFreshBuf fresh_;
};

// A copy of the text written to the stream so far.
std::string OStringStreamStr(const std::ostringstream& stream);
