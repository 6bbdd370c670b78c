// The host's session: the driver library is loaded with dlopen, handed this
// process's kernel table, and driven entry by entry. Everything the kernel, the
// platform stand-ins and the host do is written to standard output as it
// happens, so that a run can be compared line by line.
#include "tools/qvuehost/DriverSession.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelTrace.h"
#include "platform/win32/CallJournal.h"
#include "tools/qvuehost/DriverCalls.h"
#include "tools/qvuehost/DriverLibrary.h"
#include "tools/qvuehost/HostInspection.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

enum ExitStatus { kSuccess = 0, kEntryFailed = 1, kUnusable = 2, kLeaks = 3 };

// The kernel events of a session, in the order the host sends them: the start
// and the settings load after the session started; a run (started, stopped)
// and a reset when asked; at the end the windows close, the session ends and
// the settings are saved, before the driver stops.
struct SessionEvent {
  int32_t code;
  const char* what;
};
const SessionEvent kStartEvents[] = {{7, "session started"}, {10, "settings loaded"}};
const SessionEvent kRunEvents[] = {{1, "target started"}, {0, "target stopped"}, {2, "target reset"}};
const SessionEvent kEndEvents[] = {{12, "windows closing"}, {20, "session ending"}, {11, "settings saved"}};

void Say(const std::string& line) {
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}

void ConfigureKernel(const HostOptions& options) {
  platform::kernel::Kernel& kernel = platform::kernel::TheKernel();
  kernel.SetVersion(options.kernelMajor, options.kernelMinor);
  kernel.SetLogSink([](const std::string& line) { Say("kernel: " + line); });
  if (options.traceKernel) kernel.SetTrace(Say);
  for (auto [slot, value] : options.failures) kernel.InjectFailure(slot, value);
  platform::orvikcore::SetUsingMode(options.mode);
  platform::JournalSetSink([](const std::string& line) { Say("platform: " + line); });
  for (int answer : options.answers) platform::ScriptAnswer(answer);
}

// What the kernel learns of each plug-in it registered: versions and description.
void DescribePlugins() {
  for (const platform::kernel::RegisteredPlugin& plugin : platform::kernel::TheKernel().Plugins()) {
    const DkPluginCallbacks* callbacks = plugin.callbacks;
    DkPluginInfo info = callbacks->GetPluginInfo();
    Say("host: plug-in " + std::to_string(plugin.id) + ": callback table " +
        std::to_string(callbacks->GetMajorVersion()) + "." + std::to_string(callbacks->GetMinorVersion()) + ", " +
        std::to_string(DK_PLUGIN_CALLBACK_COUNT) + " entries");
    Say("host: plug-in " + std::to_string(plugin.id) + ": " + platform::kernel::QuoteText(info.description) +
        " version " + platform::kernel::QuoteText(info.version));
  }
}

class Session {
public:
  Session(const HostOptions& options, const DkDriverEntries* entries, void* library)
      : options_(options), entries_(entries), library_(library) {}

  int Run() {
    Entry(0, "DriverGetApiVersion", Through("DriverGetApiVersion", entries_->DriverGetApiVersion), false);
    Entry(1, "DriverGetApiRevision", Through("DriverGetApiRevision", entries_->DriverGetApiRevision), false);
    int16_t init = Through("DriverInit", entries_->DriverInit, platform::kernel::TheKernel().Table());
    Entry(2, "DriverInit", init);
    DescribePlugins();
    if (init != 0) return kEntryFailed;
    bool gui = options_.mode == platform::orvikcore::UsingMode::Gui ||
               options_.mode == platform::orvikcore::UsingMode::Ide;
    if (gui) GuiModule("IfStartGuiModule");
    std::vector<const char*> arguments;
    for (const std::string& argument : options_.driverArguments) arguments.push_back(argument.c_str());
    arguments.push_back(nullptr);
    Entry(3, "DriverSetup",
          Through("DriverSetup", entries_->DriverSetup, static_cast<int32_t>(options_.driverArguments.size()),
                  arguments.data()));
    int16_t started = Through("DriverStartSession", entries_->DriverStartSession);
    Entry(4, "DriverStartSession", started);
    if (started == 0) {
      Send(kStartEvents);
      ReportServices();
      for (const std::string& text : options_.evaluations) Say("host: eval " + text + " -> " + EvaluateInKernel(text));
      for (const std::string& text : options_.locations) Say("host: locate " + text + " -> " + LocateInKernel(text));
      if (!options_.macros.empty())
        RunMacroCalls(options_.macros, [](const std::string& line) { Say("host: " + line); });
      if (options_.runEvents) Send(kRunEvents);
    }
    if (options_.allEntries) CallRemainingEntries();
    if (started == 0) Send(kEndEvents);
    Entry(5, "DriverStop", Through("DriverStop", entries_->DriverStop));
    if (gui) GuiModule("IfShutDownGuiModule");
    return failed_ ? kEntryFailed : kSuccess;
  }

  // What the host was calling when an exception left the driver.
  const std::string& Calling() const { return calling_; }

private:
  template <typename R, typename... P, typename... A>
  R Through(const char* name, R (*entry)(P...), A... arguments) {
    calling_ = std::string("driver entry ") + name;
    return entry(arguments...);
  }

  void Entry(int number, const char* name, int64_t result, bool zeroIsSuccess = true) {
    Say("host: entry " + std::to_string(number) + " " + name + " -> " + std::to_string(result));
    if (zeroIsSuccess && result != 0) failed_ = true;
  }

  template <std::size_t N>
  void Send(const SessionEvent (&events)[N]) {
    for (const SessionEvent& event : events) {
      Say("host: event " + std::to_string(event.code) + " (" + event.what + ")");
      calling_ = std::string("event ") + std::to_string(event.code) + " (" + event.what + ")";
      platform::kernel::TheKernel().Notify(event.code);
    }
  }

  // The services the driver's providers gave when it announced them (request 29).
  void ReportServices() {
    std::size_t count = platform::kernel::TheKernel().Services().size();
    if (count) Say("host: kernel: " + std::to_string(count) + (count == 1 ? " service" : " services") + " listed");
  }

  void GuiModule(const char* name) {
    calling_ = name;
    const std::optional<int> result = CallGuiModule(library_, name);
    if (!result) {
      Say(std::string("host: ") + name + " is not exported");
      failed_ = true;
      return;
    }
    Say(std::string("host: ") + name + " -> " + std::to_string(*result));
    if (*result != 1) failed_ = true;
  }

  // The entries between session start and stop, in table order; their answers
  // are shown but do not decide the exit status.
  void CallRemainingEntries() {
#define DK_DRIVER_ENTRY(number, name, result, params)                                                        \
  if (number >= 6) {                                                                                         \
    calling_ = "driver entry " #name;                                                                        \
    Say("host: entry " + std::to_string(number) + " " #name " -> " + host::CallEmpty(entries_->name));       \
  }
#include "platform/kernel/DriverEntries.def"
#undef DK_DRIVER_ENTRY
  }

  const HostOptions& options_;
  const DkDriverEntries* entries_;
  void* library_;
  bool failed_ = false;
  std::string calling_;
};

// The kernel reads the program's symbols; false and a report when it cannot.
bool LoadProgram(const HostOptions& options) {
  if (options.program.empty()) return true;
  platform::kernel::Kernel& kernel = platform::kernel::TheKernel();
  std::string error;
  if (!kernel.Program().LoadElf(options.program, error)) {
    std::fprintf(stderr, "qvuehost: cannot read %s: %s\n", options.program.c_str(), error.c_str());
    return false;
  }
  for (const std::string& warning : kernel.Program().Warnings())
    std::fprintf(stderr, "qvuehost: warning: %s: %s\n", options.program.c_str(), warning.c_str());
  Say("host: loaded program " + BaseName(options.program) + ": " + std::to_string(kernel.Program().Symbols().size()) +
      " symbols");
  if (options.listSymbols) ListKernelSymbols(Say);
  return true;
}

int CheckKernelAtExit() {
  const platform::kernel::Kernel& kernel = platform::kernel::TheKernel();
  const platform::kernel::HandleTables& handles = kernel.Handles();
  if (handles.LeakCount() == 0 && kernel.MisuseCount() == 0) {
    Say("host: kernel: nothing left lent out");
    return kSuccess;
  }
  Say("host: kernel: left lent out: " + handles.LeakSummary() + "; misuses: " + std::to_string(kernel.MisuseCount()));
  return kLeaks;
}

}  // namespace

int RunDriverSession(const HostOptions& options) {
  ConfigureKernel(options);
  if (!LoadProgram(options)) return kUnusable;
  DriverLibrary opened;
  std::string fault;
  bool loaded = false;
  const bool usable = OpenDriverLibrary(options.driver, opened, fault, loaded);
  if (loaded)
    Say("host: loaded " + opened.name);
  if (!usable) {
    std::fprintf(stderr, "qvuehost: %s\n", fault.c_str());
    return kUnusable;
  }
  void* library = opened.handle;
  const std::string name = opened.name;
  DkDriverEntries& entries = opened.entries;
  Say(std::string("host: ") + DK_DRIVER_API_ENTRY + " -> " + std::to_string(DK_DRIVER_ENTRY_COUNT) + " entries");
  platform::kernel::TheKernel().SetDriver(&entries);
  Session session(options, &entries, library);
  int status = kSuccess;
  try {
    status = session.Run();
  } catch (...) {
    // The driver's state is unknown after this: it is neither stopped nor unloaded.
    platform::kernel::TheKernel().SetDriver(nullptr);
    std::fprintf(stderr, "qvuehost: %s: an exception left the driver in %s%s\n", name.c_str(),
                 session.Calling().c_str(), Thrown(std::current_exception()).c_str());
    return kUnusable;
  }
  platform::kernel::TheKernel().SetDriver(nullptr);
  dlclose(library);
  Say("host: unloaded " + name);
  int leaks = CheckKernelAtExit();
  return status != kSuccess ? status : leaks;
}
