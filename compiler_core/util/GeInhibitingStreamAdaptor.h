// A stream adaptor that holds output back until Release(); output never released is
// discarded with the adaptor. Lets a writer produce text before it knows whether the
// text is wanted.
#pragma once

#include "compiler_core/util/GeForwardingStreambuf.h"

#include <string>

class GeInhibitingStreamAdaptor : public GeForwardingStreambuf {
public:
  explicit GeInhibitingStreamAdaptor(std::ios& stream) : GeForwardingStreambuf(stream) {}
  ~GeInhibitingStreamAdaptor() override;

  void Release() { released_ = true; }

protected:
  int_type overflow(int_type c) override;

private:
  bool FlushHeld();

  std::string held_;
  bool released_ = false;
  bool flushed_ = false;
};
