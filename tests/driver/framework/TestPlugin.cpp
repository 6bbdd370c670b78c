// A kernel plug-in library for the binding tests. Compiled in several forms:
// TEST_PLUGIN_MAJOR sets the version it reports, TEST_PLUGIN_NULL_TABLE makes
// its entry answer no table, TEST_PLUGIN_NULL_VERSION leaves the table's
// version entries null, TEST_PLUGIN_NO_ENTRY leaves the entry out. It posts
// request 900 when initialised and 901 when terminated, so that tests can count.
#include "platform/kernel/DkHostInterface.h"

#ifndef TEST_PLUGIN_MAJOR
#define TEST_PLUGIN_MAJOR 0
#endif

namespace {

const DkKernelFunctions_1* kernel = nullptr;

void Post(int32_t code) {
  reinterpret_cast<DkKernelFn_Request>(kernel->slot[DK_KERNEL_Request])(code);
}

[[maybe_unused]] int32_t Major() { return TEST_PLUGIN_MAJOR; }
[[maybe_unused]] int32_t Minor() { return 0; }

int16_t Initialize(const DkKernelFunctions_1* table) {
  kernel = table;
  Post(900);
  return 0;
}

int16_t Terminate() {
  Post(901);
  return 0;
}

#ifdef TEST_PLUGIN_NULL_VERSION
[[maybe_unused]] const DkPluginFunctions_1 functions = {nullptr, nullptr, &Initialize, &Terminate};
#else
[[maybe_unused]] const DkPluginFunctions_1 functions = {&Major, &Minor, &Initialize, &Terminate};
#endif

}  // namespace

#ifndef TEST_PLUGIN_NO_ENTRY
extern "C" __attribute__((visibility("default"))) const DkPluginFunctions_1* PluginApi_3() {
#ifdef TEST_PLUGIN_NULL_TABLE
  return nullptr;
#else
  return &functions;
#endif
}
#endif
