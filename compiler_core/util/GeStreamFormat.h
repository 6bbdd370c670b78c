// A process-wide stack of saved stream formats (flags, precision, fill), so that code
// which changes a stream's format for a few writes can give the stream back unchanged.
#pragma once

#include <iosfwd>

class GeStreamFormat {
public:
  static void Push(const std::ios& stream);
  // Restores the most recently pushed format into `stream` and drops it.
  static void PopInto(std::ios& stream);
};
