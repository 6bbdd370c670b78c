// Loading the Eclipse front-end module: by its name first (a copy already in
// the process, or the loading library's search path), then beside the library
// or program that holds this code.
#include "driver/protocol/frontend/DfEclipseFrontend.h"

#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/framework/DbuReports.h"
#include "driver/framework/DkTasks.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

constexpr DfEclipseHost kHost = {
    GetKernelServices,
    DbuCyclesAndTime::DbuCyclesToMicroSec,
    DbuCyclesAndTime::DbuCyclesToMilliSec,
    DbuCyclesAndTime::DbuCyclesToNanoSec,
    [](const std::string& line) { PostToDebugLog(1, line); },
};

std::string BesideThisCode() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&EclipseFrontend), &info) || !info.dli_fname) return kEclipseFrontendModule;
  std::string path = info.dli_fname;
  std::string::size_type slash = path.rfind('/');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + kEclipseFrontendModule;
}

DfEclipseFrontend* Load() {
  void* module = dlopen(kEclipseFrontendModule, RTLD_NOW | RTLD_LOCAL);
  if (!module) module = dlopen(BesideThisCode().c_str(), RTLD_NOW | RTLD_LOCAL);
  auto open = module ? reinterpret_cast<decltype(&DfOpenEclipseFrontend)>(dlsym(module, "DfOpenEclipseFrontend"))
                     : nullptr;
  if (!open) {
    const char* why = dlerror();
    std::fprintf(stderr, "cannot load the Eclipse front-end module %s: %s\n", kEclipseFrontendModule,
                 why ? why : "no entry DfOpenEclipseFrontend");
    return nullptr;
  }
  return open(&kHost);
}

}  // namespace

DfEclipseFrontend* EclipseFrontend() {
  static DfEclipseFrontend* const frontend = Load();
  return frontend;
}
