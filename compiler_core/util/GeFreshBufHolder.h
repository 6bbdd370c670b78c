// Makes a stream column-tracking for a scope: installs a GeFreshBuf unless the stream's
// buffer already is one, and removes only what it installed.
#pragma once

#include <iosfwd>
#include <memory>

class GeFreshBuf;

class GeFreshBufHolder {
public:
  explicit GeFreshBufHolder(std::ios& stream);
  ~GeFreshBufHolder();
  GeFreshBufHolder(const GeFreshBufHolder&) = delete;
  GeFreshBufHolder& operator=(const GeFreshBufHolder&) = delete;

private:
  std::unique_ptr<GeFreshBuf> owned_;
};
