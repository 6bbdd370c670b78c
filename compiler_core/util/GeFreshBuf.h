// A forwarding stream buffer that knows the output column, so that text can be aligned
// and indented. A process-wide registry answers whether a stream's buffer is one.
#pragma once

#include "compiler_core/util/GeForwardingStreambuf.h"

#include <cstdint>

class GeFreshBuf : public GeForwardingStreambuf {
public:
  explicit GeFreshBuf(std::ios& stream);
  ~GeFreshBuf() override;

  uint32_t Column() const { return column_; }
  // Writes a newline first when the column is already beyond `column`.
  void AlignToColumn(uint32_t column);

  // The registered GeFreshBuf at `buffer`, or null.
  static GeFreshBuf* Find(const std::streambuf* buffer);
  // The stream's current buffer when it is a registered GeFreshBuf, or null.
  static GeFreshBuf* OfStream(const std::ios& stream);

protected:
  int_type overflow(int_type c) override;

private:
  uint32_t column_ = 0;
};

// The column of the stream's GeFreshBuf, 0 when it has none.
uint32_t GeColumnOf(const std::ios& stream);
