// Loading libxml2 by its shared-object name and finding its functions, once per process.
#include "platform/orvikxml/PxLibXml2.h"

#include <dlfcn.h>

#include <cassert>

namespace {

// libxml2's interface has kept this name since its first stable release.
constexpr char kLibXml2[] = "libxml2.so.2";

void Silent(void*, const char*, ...) {}

const PxLibXml2* Load() {
  void* handle = dlopen(kLibXml2, RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    return nullptr;
  static PxLibXml2 library;
  bool complete = true;
#define PX_LIBXML2_FIND(name)                                                         \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name)); \
  complete = complete && library.name;
  PX_LIBXML2_FUNCTIONS(PX_LIBXML2_FIND)
#undef PX_LIBXML2_FIND
  if (!complete || library.xmlMemGet(&library.free, nullptr, nullptr, nullptr) != 0 || !library.free)
    return nullptr;
  // The parser options keep parse errors quiet, but a file whose bytes do not fit its declared
  // encoding still had libxml2 print to the process's standard error: silenced for this
  // thread and every thread that first uses libxml2 later. Loading answers false instead.
  library.xmlSetGenericErrorFunc(nullptr, &Silent);
  library.xmlThrDefSetGenericErrorFunc(nullptr, &Silent);
  // Kept loaded: documents made from it may live until the process ends.
  return &library;
}

}  // namespace

const PxLibXml2* PxLoadLibXml2() {
  static const PxLibXml2* const library = Load();
  return library;
}

const PxLibXml2& PxLoadedLibXml2() {
  const PxLibXml2* library = PxLoadLibXml2();
  assert(library && "a document exists only when libxml2 was loaded");
  return *library;
}
