// A stand-in for the simulator driver object behind the real entry table, steered
// by the driver arguments, so that the host's tests can make entries fail and
// watch the framework's facades at work:
//   --throw=OPERATION:CODE  OPERATION (setup, start, stop) throws DbuErrorException(CODE),
//                           or an exception of another kind when CODE is "other";
//   --warn=OPERATION        OPERATION reports a warning;
//   --events                print every kernel event and log text the driver receives;
//   --eval=EXPRESSION       at the start, print the expression's value as the
//                           framework's values and expressions see it;
//   --announce-service      at the start, offer a service and announce it;
//   --leak-value            at the start, make a kernel value and never hand it back.
#include "driver/framework/DbuErrorException.h"
#include "driver/framework/DbuReports.h"
#include "driver/framework/DkNotify.h"
#include "driver/framework/DkTasks.h"
#include "driver/framework/KernelValue.h"
#include "driver/sim/entry/SimDriverSeam.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void Print(const std::string& line) {
  std::fprintf(stdout, "driver: %s\n", line.c_str());
  std::fflush(stdout);
}

class EventPrinter : public DkNotifySubscriber, public DkLoggingSubscriber {
public:
  void Notify(uint8_t code) override { Print("event " + std::to_string(code)); }
  void Log(uint8_t level, std::string text) override { Print("log " + std::to_string(level) + " " + text); }
};

class TestService : public DkService {
public:
  const char* GetServiceTypeId() override { return "qvuetestsim.service"; }
  const char* GetProviderId() override { return "qvuetestsim"; }
};

class TestServiceProvider : public DkServiceProvider {
public:
  DkService* GetService() override {
    Print("service provider asked for its service");
    return &service_;
  }

private:
  TestService service_;
};

struct Script {
  std::map<std::string, std::string> throws;
  std::set<std::string> warns;
  std::vector<std::string> evaluations;
  bool events = false;
  bool announce = false;
  bool leak = false;
};

Script script;
std::unique_ptr<EventPrinter> printer;
std::unique_ptr<TestServiceProvider> provider;

void Act(const std::string& operation) {
  if (script.warns.count(operation)) ReportWarning("scripted warning in " + operation);
  auto it = script.throws.find(operation);
  if (it == script.throws.end()) return;
  if (it->second == "other") throw std::runtime_error("scripted");
  throw DbuErrorException(std::stoi(it->second));
}

std::string Evaluate(const std::string& text) {
  KernelExpression expression;
  std::string error;
  if (expression.CompileInNewContext(text, true, &error) != 0) return "error: " + error;
  KernelValue value = KernelValue::Create();
  if (expression.EvaluateInNewContext(value, true, false, false, &error) != 0) return "error: " + error;
  std::string shown;
  return value.Format(shown, 0, false) == 0 ? shown + " (" + value.GetType().ToText(false) + ")" : "error: " + value.GetText();
}

}  // namespace

int16_t CreateSimulatorDriver() {
  script = Script{};
  return 0;
}

int16_t SetupSimulatorDriver(int32_t count, const char* const* arguments) {
  for (int32_t i = 0; i < count; ++i) {
    std::string argument = arguments[i];
    if (argument.rfind("--throw=", 0) == 0) {
      std::string thrown = argument.substr(8);
      auto colon = thrown.find(':');
      script.throws[thrown.substr(0, colon)] = thrown.substr(colon + 1);
    } else if (argument.rfind("--warn=", 0) == 0) {
      script.warns.insert(argument.substr(7));
    } else if (argument.rfind("--eval=", 0) == 0) {
      script.evaluations.push_back(argument.substr(7));
    } else if (argument == "--events") {
      script.events = true;
    } else if (argument == "--announce-service") {
      script.announce = true;
    } else if (argument == "--leak-value") {
      script.leak = true;
    }
  }
  if (script.events) printer = std::make_unique<EventPrinter>();
  Act("setup");
  return 0;
}

// The stand-in keeps no driver object: the entries that need one refuse.
TduDriver* SimulatorDriver() { return nullptr; }
int16_t CheckSimulatorMemoryModels() { return 0; }
int16_t SetSimulatorOption(const char*, char*) { return -1; }

void CreateDriverCommandHandler() {}
void DeleteDriverCommandHandler() {}

int16_t StartSimulatorSession() {
  Act("start");
  for (const std::string& text : script.evaluations) Print("eval " + text + " -> " + Evaluate(text));
  if (script.announce) {
    provider = std::make_unique<TestServiceProvider>();
    DkAnnounceServiceProvider();
  }
  if (script.leak) new KernelValue(KernelValue::Create());  // deliberately never released
  return 0;
}

int16_t StopSimulatorSession(bool) {
  provider.reset();
  printer.reset();
  Act("stop");
  return 0;
}

int StartSimulatorGui() { return 1; }
void ShutDownSimulatorGui() {}
