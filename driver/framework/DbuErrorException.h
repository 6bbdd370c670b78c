// The one error exception of the driver: code 0 silent abort, 1 fatal error
// already reported, 2 user error already reported. The driver table entry that
// was called turns it into the result the host sees.
#pragma once

#include <cstdint>

class DbuErrorException {
public:
  explicit DbuErrorException(int32_t code) : code_(code) {}
  int32_t Code() const { return code_; }

private:
  int32_t code_;
};
