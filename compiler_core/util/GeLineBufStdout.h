// The adaptor of the standard output stream: switches the C runtime's standard output to
// line buffering and flushes after every line, so that output interleaves correctly with
// other writers of the console (an integrated environment reads it line by line).
#pragma once

#include "compiler_core/util/GeForwardingStreambuf.h"

class GeLineBufStdout : public GeForwardingStreambuf {
public:
  explicit GeLineBufStdout(std::ios& stream);

  // How many have been created in this process.
  static unsigned InstanceCount() { return instances_; }

protected:
  int_type overflow(int_type c) override;

private:
  static inline unsigned instances_ = 0;
};
