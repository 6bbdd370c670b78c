// Scoped installation of a GeFreshBuf where a stream lacks one.
#include "compiler_core/util/GeFreshBufHolder.h"

#include "compiler_core/util/GeFreshBuf.h"

GeFreshBufHolder::GeFreshBufHolder(std::ios& stream) {
  if (!GeFreshBuf::OfStream(stream)) owned_ = std::make_unique<GeFreshBuf>(stream);
}

GeFreshBufHolder::~GeFreshBufHolder() = default;
