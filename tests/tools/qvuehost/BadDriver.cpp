// Driver libraries that break the host's trust, one way per library: BAD_DRIVER
// names the way, DRIVER_API_EXPORT the name of its table's export. Every entry of a table that is not the point of the library
// answers 0; the host must refuse the library before it calls a broken entry.
#include "platform/kernel/DkHostInterface.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::string_view kWay = BAD_DRIVER;

template <typename Entry>
struct Zero;
template <typename R, typename... A>
struct Zero<R (*)(A...)> {
  static R Answer(A...) { return R(); }
};

int16_t ThrowingInit(const DkKernelFunctions_1*) { throw std::runtime_error("no target attached"); }

DkDriverEntries ZeroTable() {
  DkDriverEntries table{};
#define DK_DRIVER_ENTRY(number, name, result, params) table.name = &Zero<DkDriverFn_##name>::Answer;
#include "platform/kernel/DriverEntries.def"
#undef DK_DRIVER_ENTRY
  return table;
}

const DkDriverEntries* Answer() {
  static DkDriverEntries table = ZeroTable();
  if (kWay == "unreadable-table") return reinterpret_cast<const DkDriverEntries*>(uintptr_t{16});
  if (kWay == "no-table") return nullptr;
  if (kWay == "throwing-api") throw std::runtime_error("no table today");
  if (kWay == "null-init") table.DriverInit = nullptr;
  if (kWay == "null-last") table.DriverNoOp = nullptr;
  if (kWay == "wild-stop") table.DriverStop = reinterpret_cast<DkDriverFn_DriverStop>(uintptr_t{0x1234});
  if (kWay == "throwing-init") table.DriverInit = &ThrowingInit;
  return &table;
}

}  // namespace

// DRIVER_API_EXPORT is "DriverApi_4", or another name when the export itself is
// what the library lacks.
extern "C" __attribute__((visibility("default"))) const DkDriverEntries* DRIVER_API_EXPORT() { return Answer(); }
