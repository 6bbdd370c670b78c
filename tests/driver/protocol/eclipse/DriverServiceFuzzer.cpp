// libFuzzer entry for the driver service as the front end reaches it: every
// input goes to the services library as wire bytes, and, when it parses at all,
// once more as a command addressed to the driver service. Each delivery must
// come back as exactly one reply or failure.
#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/protocol/eclipse/DbgDriverService.h"
#include "driver/protocol/frontend/DfEclipseFrontend.h"

#include <cstdint>
#include <cstdlib>

namespace {

void ExpectOneAnswer(QssFrontendService& frontend) {
  if (frontend.TakeOutgoing().size() != 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static DbgDriverService* service = [] {
    DbuCyclesAndTime::SetClockSource([] { return uint64_t{16'000'000}; });
    // Opens the module with this driver's clock.
    if (!EclipseFrontend()) std::abort();
    return new DbgDriverService;
  }();
  QssFrontendService& frontend = *service->Frontend();

  frontend.DeliverBytes(data, size);
  ExpectOneAnswer(frontend);

  qdp::DebugCommand command;
  if (size > INT32_MAX || !command.ParsePartialFromArray(data, static_cast<int>(size))) return 0;
  command.set_receiver_id(service->GetServiceTypeId());
  frontend.Deliver(command);
  ExpectOneAnswer(frontend);
  return 0;
}
