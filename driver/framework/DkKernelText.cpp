// Copying and handing back the kernel's texts.
#include "driver/framework/DkKernelText.h"

#include "driver/framework/DkKernelCall.h"

std::string TakeKernelText(const char* text) {
  if (!text) return {};
  std::string copy = text;
  KernelCall<DK_KERNEL_FreeString>(text);
  return copy;
}
