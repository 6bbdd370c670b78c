// A stream adaptor that writes a prefix at the start of every line; an empty line gets
// the prefix without its trailing blanks, so the output carries no trailing white space.
#pragma once

#include "compiler_core/util/GeForwardingStreambuf.h"

#include <string>
#include <utility>

class GePrefixStreamAdaptor : public GeForwardingStreambuf {
public:
  explicit GePrefixStreamAdaptor(std::ios& stream);
  GePrefixStreamAdaptor(std::ios& stream, std::string prefix);

  void SetPrefix(std::string prefix) { prefix_ = std::move(prefix); }
  const std::string& Prefix() const { return prefix_; }

protected:
  int_type overflow(int_type c) override;

private:
  bool atLineStart_ = true;
  std::string prefix_;
};
