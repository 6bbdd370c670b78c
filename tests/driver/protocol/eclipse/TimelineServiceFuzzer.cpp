// libFuzzer entry for the timeline service as the front end reaches it, and for the value
// forms' decoders. An input whose first byte is even goes to the services library as wire
// bytes; an odd one is read, after that byte, as a call (method_id, return_value, args)
// that goes to the service with a method id of 0 to 11 picked by the byte, so that every
// handler sees shaped but arbitrary arguments. Each delivery must come back as exactly
// one answer; every argument is then read with every decoder, whose results must write
// back to forms of the right size.
#include "driver/protocol/eclipse/DbgTimelineForms.h"
#include "driver/protocol/eclipse/DbgTimelineService.h"
#include "driver/protocol/frontend/DfEclipseFrontend.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Answers as the driver does for a handful of handles; 1 to 3 name channels, 4 is a
// handed-out channel no longer registered.
class Handlers final : public DfTimelineHandlers {
public:
  uint64_t CpuClock() override { return 16'000'000; }
  void ListChannels(std::vector<DbuTimelineChannelInfo>& list) override {
    for (uint32_t handle = 1; handle <= 3; ++handle)
      list.push_back({"interruptLog." + std::to_string(handle), L"{descriptorVersion,1}"});
  }
  uint32_t FindChannel(const std::string& name) override { return name.size() % 4; }
  bool GetRecords(uint32_t handle, std::string& text, uint64_t from, uint64_t to) override {
    if (!Live(handle))
      return false;
    if (from <= to)
      text += "{" + std::to_string(from) + "," + std::to_string(to) + "}";
    return true;
  }
  bool GetMarks(uint32_t handle, std::string& text, uint64_t from, uint64_t to) override {
    return GetRecords(handle, text, from, to);
  }
  bool SetEnabled(uint32_t handle, bool on) override {
    enabled_ = on;
    return Live(handle);
  }
  bool IsEnabled(uint32_t handle, bool& out) override {
    out = enabled_;
    return Live(handle);
  }
  bool GetInfo(uint32_t handle, DbuTimelineChannelInfo& out) override {
    out = {"interruptLog." + std::to_string(handle), L"{id," + std::to_wstring(handle) + L"}"};
    return Live(handle);
  }
  bool Dispose(uint32_t handle) override { return handle == 0 || handle == 4; }

private:
  static bool Live(uint32_t handle) { return handle >= 1 && handle <= 3; }
  bool enabled_ = false;
};

void ExpectOneAnswer(QssFrontendService& frontend) {
  if (frontend.TakeOutgoing().size() != 1)
    std::abort();
}

void ExpectSize(const qvueRPC::Value& form, int count) {
  if (form.values_size() != count)
    std::abort();
}

void Decode(const qvueRPC::Value& form) {
  qvueRPC::Value out;
  WriteTimelineForm(out, ReadDataAvailable(form));
  ExpectSize(out, 4);
  WriteTimelineForm(out, ReadClock(form));
  ExpectSize(out, 1);
  WriteTimelineForm(out, ReadChannelAvailable(form));
  ExpectSize(out, 2);
  WriteTimelineForm(out, ReadRemoved(form));
  ExpectSize(out, 1);
  WriteTimelineForm(out, ReadEnablementChanged(form));
  ExpectSize(out, 2);
  WriteTimelineForm(out, ReadChannelInfo(form));
  ExpectSize(out, 2);
  uint32_t handle = 0;
  ReadReference(form, handle);
  WriteReference(out, handle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static DbuTimelineService* const service = [] {
    static Handlers handlers;
    // Opens the module; without a kernel its debug-log lines go to standard error.
    if (!EclipseFrontend())
      std::abort();
    return new DbuTimelineService(handlers);
  }();
  QssFrontendService& frontend = *QssFrontendService::GetFrontendService();
  if (!service || size == 0 || size > INT32_MAX)
    return 0;

  qdp::DebugCommand command;
  if (data[0] % 2 == 0) {
    frontend.DeliverBytes(data + 1, size - 1);
    ExpectOneAnswer(frontend);
    if (!command.ParsePartialFromArray(data + 1, static_cast<int>(size - 1)))
      return 0;
  } else {
    qvueRPC::RPCInvokeMethod* call = command.MutableExtension(qvueRPC::rpc_invoke_ext)->mutable_rpc_extension();
    if (!call->ParsePartialFromArray(data + 1, static_cast<int>(size - 1)))
      return 0;
    call->mutable_method_id()->set_int_value(data[0] / 2 % 12);
  }
  command.set_receiver_id(kTimelineServiceId);
  frontend.Deliver(command);
  ExpectOneAnswer(frontend);
  const qvueRPC::RPCInvokeMethod& call = command.GetExtension(qvueRPC::rpc_invoke_ext).rpc_extension();
  Decode(call.return_value());
  for (const qvueRPC::Value& arg : call.args()) {
    Decode(arg);
    for (const qvueRPC::Value& element : arg.values())
      Decode(element);
  }
  return 0;
}
