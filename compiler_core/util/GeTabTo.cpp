// Column alignment through the stream's GeFreshBuf.
#include "compiler_core/util/GeTabTo.h"

#include "compiler_core/util/GeFreshBuf.h"

#include <ostream>

std::ostream& operator<<(std::ostream& stream, GeTabTo tab) {
  if (GeFreshBuf* buffer = GeFreshBuf::OfStream(stream)) buffer->AlignToColumn(tab.column);
  return stream;
}
