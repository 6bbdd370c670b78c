// libFuzzer's custom mutator for the timeline fuzzer's inputs. Byte-wise mutation
// rarely keeps a call parseable, so most steps parse the input back into its message
// (the call after an odd first byte, the whole envelope after an even one), change one
// value of it the way a front end could send it wrongly (wrong kind, out of range,
// too few or too many arguments, records nested in records) and write it out again.
// One step in four is left to libFuzzer's own byte mutation, so wire-level damage
// still reaches the services library.
#include "driver/protocol/eclipse/DbgTimelineService.h"
#include "platform/qvueservices/protocol/qvueRPC.pb.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

using Random = std::minstd_rand;

constexpr size_t kMaxValues = 64;

template <typename T>
T Pick(Random& random, const std::vector<T>& choices) {
  return choices[random() % choices.size()];
}

int64_t Number(Random& random) {
  return Pick<int64_t>(random, {0, 1, 2, 3, 4, -1, 100, std::numeric_limits<int32_t>::max(),
                                std::numeric_limits<int32_t>::min(), int64_t{1} << 32, (int64_t{1} << 32) + 1,
                                std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
                                static_cast<int64_t>(random())});
}

std::string Text(Random& random) {
  return Pick<std::string>(random, {"", "interruptLog.1", "interruptLog.*", "dataLog.-1", "{", "}",
                                    std::string("a\0b", 3), std::string(300, 'x')});
}

// Every value of the call, the nested ones too, gathered without recursion.
std::vector<qvueRPC::Value*> Values(qvueRPC::RPCInvokeMethod& call) {
  std::vector<qvueRPC::Value*> all{call.mutable_method_id(), call.mutable_return_value()};
  for (qvueRPC::Value& arg : *call.mutable_args())
    all.push_back(&arg);
  for (size_t i = 0; i < all.size() && all.size() < kMaxValues; ++i)
    for (qvueRPC::Value& inner : *all[i]->mutable_values())
      all.push_back(&inner);
  return all;
}

void ChangeValue(qvueRPC::Value& value, Random& random) {
  switch (random() % 9) {
  case 0: value.set_int_value(static_cast<int32_t>(Number(random))); break;
  case 1: value.set_int64_value(Number(random)); break;
  case 2: value.set_string_value(Text(random)); break;
  case 3: value.set_bool_value(random() % 2 != 0); break;
  case 4: value.set_double_value(static_cast<double>(Number(random)) / 3); break;
  case 5: value.set_bytes_value(Text(random)); break;
  case 6: value.add_values()->set_int64_value(Number(random)); break;
  case 7: value.clear_values(); break;
  default: value.Clear(); break;
  }
}

void ChangeCall(qvueRPC::RPCInvokeMethod& call, Random& random) {
  switch (random() % 4) {
  case 0: ChangeValue(*call.add_args(), random); break;
  case 1:
    if (call.args_size() > 0)
      call.mutable_args()->RemoveLast();
    break;
  default: {
    std::vector<qvueRPC::Value*> values = Values(call);
    ChangeValue(*values[random() % values.size()], random);
  }
  }
}

// The envelope as a front end addresses it: to the timeline service, as a request.
void ChangeEnvelope(qdp::DebugCommand& command, Random& random) {
  switch (random() % 4) {
  case 0: command.set_receiver_id(kTimelineServiceId); break;
  case 1: command.set_id(static_cast<int32_t>(Number(random))); break;
  default:
    ChangeCall(*command.MutableExtension(qvueRPC::rpc_invoke_ext)->mutable_rpc_extension(), random);
  }
}

size_t Store(const google::protobuf::MessageLite& message, uint8_t* data, size_t maxSize) {
  std::string bytes = message.SerializePartialAsString();
  if (bytes.size() + 1 > maxSize)
    return 0;
  std::memcpy(data + 1, bytes.data(), bytes.size());
  return bytes.size() + 1;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  Random random(seed);
  if (size == 0 || maxSize < 2 || random() % 4 == 0)
    return LLVMFuzzerMutate(data, size, maxSize);
  if (random() % 8 == 0)
    data[0] = static_cast<uint8_t>(random());
  size_t stored = 0;
  if (data[0] % 2 != 0) {
    qvueRPC::RPCInvokeMethod call;
    call.ParsePartialFromArray(data + 1, static_cast<int>(size - 1));
    ChangeCall(call, random);
    stored = Store(call, data, maxSize);
  } else {
    qdp::DebugCommand command;
    command.ParsePartialFromArray(data + 1, static_cast<int>(size - 1));
    ChangeEnvelope(command, random);
    stored = Store(command, data, maxSize);
  }
  return stored != 0 ? stored : LLVMFuzzerMutate(data, size, maxSize);
}
