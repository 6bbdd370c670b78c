// A fuzz target for the readers of serialized user breakpoints: an input whose first byte
// is even is a text as the driver's entry 36 gets it; one whose first byte is odd is the
// words of a stored "Breakpoints2" key (4 bytes a word). The categories are those of a
// simulator session on the breakpoint tests' program. A breakpoint that was made must
// give a text that makes a breakpoint with that same text again.
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/DbpCategories.h"
#include "driver/ui/breakpoints/DbpSerialization.h"
#include "platform/kernel/Kernel.h"
#include "platform/orvikcore/IfPersistentStorage.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FuzzedCategories {
  Dbp::CodeWithSizeCategory code;
  Dbp::SimpleCodeCategory simpleCode;
  Dbp::DataWithSizeCategory data;
  Dbp::LogCategory log;
  Dbp::TraceStartCategory traceStart;
  Dbp::TraceStopCategory traceStop;
  Dbp::DataImmCategory immediate;
  Dbp::DataLogCategory dataLog;
};

DkUserBreakpointBase* Read(const uint8_t* data, size_t size) {
  if (data[0] % 2 == 0) {
    const int32_t id = Dbp::CreateUserBreakpointFromText(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
      if (breakpoint->GetId() == id)
        return breakpoint;
    return nullptr;
  }
  std::vector<uint32_t> words((size - 1) / 4);
  if (!words.empty())
    std::memcpy(words.data(), data + 1, words.size() * 4);
  IfPerIStream stream(std::move(words));
  return Dbp::DeserializeUserBreakpoint(stream);
}

std::string TextOf(DkUserBreakpointBase* breakpoint) {
  std::string text;
  if (!breakpoint || !Dbp::GetUserBreakpointText(breakpoint->GetId(), text))
    std::abort();
  return text;
}

void DeleteAll() {
  for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
    breakpoint->GetCategory()->DeleteBreakpoint(breakpoint);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::kernel::Kernel& kernel = platform::kernel::TheKernel();
  kernel.Reset();
  kernel.SetLogSink([](const std::string&) {});
  if (BindKernelTable(kernel.Table()) != 0)
    std::abort();
  std::string error;
  if (!kernel.Program().LoadElf(TEST_PROGRAM_ELF, error))
    std::abort();
  static std::unique_ptr<FuzzedCategories> categories = std::make_unique<FuzzedCategories>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  if (DkUserBreakpointBase* made = Read(data, size)) {
    const std::string text = TextOf(made);
    DeleteAll();
    const int32_t again = Dbp::CreateUserBreakpointFromText(text);
    DkUserBreakpointBase* remade = nullptr;
    for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
      if (breakpoint->GetId() == again)
        remade = breakpoint;
    if (TextOf(remade) != text)
      std::abort();
  }
  DeleteAll();
  return 0;
}
