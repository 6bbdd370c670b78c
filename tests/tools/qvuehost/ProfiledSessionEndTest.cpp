// A session of the simulator driver with function profiling, the trace and the call-stack
// log on, run as qvuehost runs it: once the session has ended, none of the driver's
// threads (the profiling updater, the trace's worker) runs on. Run once more under
// AddressSanitizer (tests/sanitized), where the library's objects go at the process's
// end, after the sessions.
#include "tools/qvuehost/Debugger.h"
#include "tools/qvuehost/HostOptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

size_t RunningThreads() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    ++count;
  return count;
}

// Named by the process: other builds' copies of the test may run at the same time.
std::string ScratchPath(const std::string& name) {
  return testing::TempDir() + "profiled-session-" + std::to_string(getpid()) + "-" + name;
}

std::string Scratch(const std::string& name, const std::string& text) {
  const std::string path = ScratchPath(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A worker left running wakes within its period; the updater's is 600 ms.
size_t ThreadsAfterASession(const std::string& log) {
  const std::string storage = Scratch("storage", "CallStackLog\tEnabled\tnumber\t1\n");
  const std::string script = Scratch("commands", "profile on\nrun\nprofile\ncallstack\nquit\n");
  const ParsedOptions parsed = ParseHostOptions({"--driver", "qvuesim", "--mode=gui", "--storage", storage, "-x",
                                                 script, PROFILE_ELF, "--", "-d", "sim", "--function_profiling", log});
  EXPECT_TRUE(parsed.options) << parsed.error;
  if (!parsed.options)
    return 0;
  EXPECT_EQ(0, RunDebugger(*parsed.options));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  return RunningThreads();
}

TEST(ProfiledSessionEndTest, NoWorkerOfTheDriverOutlivesItsSession) {
  const std::string log = ScratchPath("log");
  // The driver library stays mapped after its session (the host loads it so): one
  // session a process, as qvuehost runs it.
  const size_t before = RunningThreads();
  EXPECT_EQ(before, ThreadsAfterASession(log));
  std::ifstream written(log);
  std::string title;
  std::getline(written, title);
  EXPECT_EQ(0u, title.rfind("Function\tCalls\t", 0)) << "the profiling log was not written";
  for (const char* name : {"log", "storage", "commands"})
    std::remove(ScratchPath(name).c_str());
}

}  // namespace
