// A stream adaptor that lays out tab-separated cells as aligned columns. It holds all its
// output, because a column's width is known only when every line has been seen, and
// writes it when it is destroyed.
#pragma once

#include "compiler_core/util/GeForwardingStreambuf.h"

#include <cstdint>
#include <string>
#include <vector>

class GeTabAlignStreamAdaptor : public GeForwardingStreambuf {
public:
  explicit GeTabAlignStreamAdaptor(std::ios& stream) : GeForwardingStreambuf(stream) {}
  ~GeTabAlignStreamAdaptor() override;

protected:
  int_type overflow(int_type c) override;

private:
  void EndCell();
  void WriteLine(const std::string& line);

  std::vector<std::string> lines_{std::string()};
  std::vector<uint32_t> widths_;
  uint32_t cellWidth_ = 0;
  uint32_t column_ = 0;
};
