// A peripheral-simulation plug-in for the configuration tests, built into several libraries.
// On initialisation it finds the driver's entry table in the process and hands its unit
// provider to "DriverRegisterPsp" (with PSP_PLUGIN_NO_PROVIDER it hands over nothing; with
// PSP_PLUGIN_NO_ENTRY the library lacks its "PluginApi_3" entry). Its provider makes a pass-
// through unit of any name: output "out" follows input "in". Each unit reserves a menu
// command; the unit "Timer" intercepts the byte at 0x5340. A unit configured with private
// data reports it, and one whose private data holds "fail" refuses. At termination the
// plug-in deletes its units, which unregister.
#include "driver/sim/psp/unit/DpPspUnitProvider.h"
#include "platform/kernel/DkHostInterface.h"
#include "platform/orvikxml/PxXmlNode.h"

#include <dlfcn.h>

#include <memory>

namespace {

constexpr uint32_t kTimerRegister = 0x5340;

class PassThroughUnit final : public DpPspUnit {
public:
  explicit PassThroughUnit(std::string name) : name_(std::move(name)) {}

  std::string GetName() const override { return name_; }
  std::string GetDisplayName() const override { return name_ + " unit"; }
  void ResetAtCycle(uint64_t) override {}
  bool Configure(const PxXmlNode& privateData) override {
    std::string rate;
    privateData.GetValue("rate", rate);
    ReportInfo("configured from " + privateData.Name() + " with rate " + rate);
    return !privateData.GetChild("fail");
  }
  bool ConfigureDefault() override {
    ReportInfo("configured by default");
    return true;
  }
  void RegisterPorts() override {
    RegisterOutput(0, "out");
    RegisterInput(0, "in");
    Simulator()->AllocCommandId(name_ + " Settings");
    if (name_ == "Timer")
      SetReadWriteIntercept({0, 0, kTimerRegister}, 8, 0xF0);
  }
  void HandleInput(int32_t index, uint32_t value) override {
    ReportInfo("input " + std::to_string(index) + " = " + std::to_string(value));
    SetOutput(0, value);
  }
  void DebuggerRead(uint64_t, const DkKernelLocation&, uint32_t, uint32_t& value) override { value = 0xA5; }
  void DebuggerWrite(uint64_t, const DkKernelLocation& location, uint32_t size, uint32_t value) override {
    ReportInfo("debugger wrote " + std::to_string(value) + " at " + std::to_string(location.address) + "/" +
               std::to_string(size));
  }

private:
  std::string name_;
};

class TestProvider final : public DpPspUnitProvider {
public:
  void CreateUnit(const std::string& name) override { AddUnit(new PassThroughUnit(name)); }
};

std::unique_ptr<TestProvider> provider;

int32_t Major() { return 0; }
int32_t Minor() { return 0; }

int16_t Initialize(const DkKernelFunctions_1*) {
  provider = std::make_unique<TestProvider>();
#ifndef PSP_PLUGIN_NO_PROVIDER
  const auto driverApi = reinterpret_cast<DkDriverApiFn>(dlsym(RTLD_DEFAULT, DK_DRIVER_API_ENTRY));
  if (!driverApi)
    return -1;
  driverApi()->DriverRegisterPsp(provider.get());
#endif
  return 0;
}

int16_t Terminate() {
  provider->DeleteAllUnits();
  provider.reset();
  return 0;
}

[[maybe_unused]] const DkPluginFunctions_1 functions = {&Major, &Minor, &Initialize, &Terminate};

}  // namespace

#ifndef PSP_PLUGIN_NO_ENTRY
extern "C" __attribute__((visibility("default"))) const DkPluginFunctions_1* PluginApi_3() { return &functions; }
#endif
