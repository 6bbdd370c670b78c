/*
 * Takes the kernel's base context when a kernel is bound; without one, base_ stays empty and
 * RemapLocation1 answers -1.
 */
#include "driver/ui/trace/DbuSimpleTraceRemapper.h"

#include "driver/framework/DkKernelCall.h"

#include <stdexcept>

DbuSimpleTraceRemapper::DbuSimpleTraceRemapper() {
  if (KernelIsBound())
    base_ = KernelContext::CreateBase();
}

int32_t DbuSimpleTraceRemapper::RemapLocation1(const DkLocation&, int32_t, int32_t, int32_t) {
  if (!base_)
    return -1;
  throw std::logic_error("DbuSimpleTraceRemapper::RemapLocation1: not built yet");
}
