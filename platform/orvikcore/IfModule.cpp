// Module bookkeeping of the framework stand-in; every call is journalled.
#include "platform/orvikcore/IfModule.h"

#include "platform/win32/CallJournal.h"
#include "platform/win32/Win32Library.h"

#include <map>
#include <mutex>

namespace platform::orvikcore {

namespace {

struct ModuleState {
  std::mutex lock;
  std::string language = "ENU";
  std::map<HMODULE, HMODULE> resources;
};

ModuleState& State() {
  static ModuleState state;
  return state;
}

std::string ModuleName(HMODULE module) {
  char path[MAX_PATH];
  if (!GetModuleFileNameA(module, path, sizeof path)) return "<unknown>";
  std::string name = path;
  auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

void SetCurrentLanguage(const std::string& code) {
  std::lock_guard<std::mutex> hold(State().lock);
  State().language = code;
}

HMODULE RegisteredResourceModule(HMODULE module) {
  std::lock_guard<std::mutex> hold(State().lock);
  auto it = State().resources.find(module);
  return it == State().resources.end() ? nullptr : it->second;
}

}  // namespace platform::orvikcore

using namespace platform::orvikcore;

std::string IfGetCurrentLanguage() {
  std::lock_guard<std::mutex> hold(State().lock);
  return State().language;
}

void IfRegisterResourceModuleHandle(HMODULE module, HMODULE resources) {
  {
    std::lock_guard<std::mutex> hold(State().lock);
    State().resources[module] = resources;
  }
  platform::JournalRecord("IfRegisterResourceModuleHandle " + ModuleName(module) + " " + ModuleName(resources));
}

void IfUnregisterResourceModuleHandle(HMODULE module) {
  {
    std::lock_guard<std::mutex> hold(State().lock);
    State().resources.erase(module);
  }
  platform::JournalRecord("IfUnregisterResourceModuleHandle " + ModuleName(module));
}

void IfCompareStubFrameworkGeneration(HINSTANCE module, int generation) {
  if (generation != kIfFrameworkGeneration)
    platform::PlatformFatal(ModuleName(module) + " was built for framework generation " + std::to_string(generation) +
                            ", this framework is generation " + std::to_string(kIfFrameworkGeneration));
}

HINSTANCE IfDynamicCmdModule(UINT) { return nullptr; }

UINT IfDynamicCmd2ModuleLocal(UINT id) { return id; }
