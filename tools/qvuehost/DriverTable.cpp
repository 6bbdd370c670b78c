// Reading a driver's entry table without trusting it: the copy goes through the
// kernel, which answers an error for an address that is not mapped instead of
// ending the process, and every entry must lie inside a loaded library.
#include "tools/qvuehost/DriverTable.h"

#include <dlfcn.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>

namespace host {

namespace {

bool CopyReadable(const void* from, void* to, std::size_t size) {
  iovec local{to, size};
  iovec remote{const_cast<void*>(from), size};
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

bool InLoadedLibrary(const void* code) {
  Dl_info info{};
  return dladdr(code, &info) != 0 && info.dli_fname != nullptr;
}

}  // namespace

bool TakeDriverTable(const DkDriverEntries* answered, DkDriverEntries& table, std::string& fault) {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(answered));
  if (!CopyReadable(answered, &table, sizeof table)) {
    fault = std::string("the driver table at ") + address + " cannot be read";
    return false;
  }
#define DK_DRIVER_ENTRY(number, name, result, params)                                                             \
  if (!table.name) {                                                                                              \
    fault = "driver entry " #number " " #name " is null";                                                         \
    return false;                                                                                                 \
  }                                                                                                               \
  if (!InLoadedLibrary(reinterpret_cast<const void*>(table.name))) {                                              \
    fault = "driver entry " #number " " #name " points outside every loaded library";                             \
    return false;                                                                                                 \
  }
#include "platform/kernel/DriverEntries.def"
#undef DK_DRIVER_ENTRY
  return true;
}

}  // namespace host
