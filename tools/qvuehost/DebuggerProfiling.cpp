// "profile" and "callstack": function profiling and the call-stack log through the
// driver's options, as a host without the profiling window and the timeline reads them.
// What the driver reads out goes through a file of the host's, since an option's buffer
// is short; its bytes are printed as they are.
#include "tools/qvuehost/HostDebugger.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qvuehost {

namespace {

// A file of the host's own that a driver writes into; removed with the object.
class ScratchFile {
public:
  ScratchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvuehost-XXXXXX").string();
    if (const int fd = mkstemp(pattern.data()); fd >= 0) {
      close(fd);
      path_ = pattern;
    }
  }
  ~ScratchFile() {
    if (!path_.empty())
      std::remove(path_.c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Path() const { return path_; }
  std::string Text() const {
    std::ifstream file(path_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

private:
  std::string path_;
};

}  // namespace

bool Debugger::SetProfilingOption(const std::string& command, const char* name, const std::string& value) {
  char text[kOptionBuffer] = {};
  if (value.size() >= sizeof text) {
    Refuse(command + ": the option's text is longer than " + std::to_string(sizeof text - 1) + " bytes");
    return false;
  }
  std::memcpy(text, value.data(), value.size());
  if (const int16_t result = entries_.DriverSetOption(name, 0, text); result != 0) {
    Refuse(command + ": the driver refused " + name + " '" + value + "' (" + std::to_string(result) + ")");
    return false;
  }
  return true;
}

// The driver's text written to a scratch file and printed byte for byte.
void Debugger::PrintProfilingText(const std::string& command, const char* name, const std::string& prefix) {
  const ScratchFile file;
  if (file.Path().empty()) {
    Refuse(command + ": no scratch file can be made");
    return;
  }
  if (!SetProfilingOption(command, name, prefix + file.Path()))
    return;
  const std::string text = file.Text();
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void Debugger::Profile(const std::string& rest) {
  const std::vector<std::string> args = Words(rest);
  if (args.empty()) {
    PrintProfilingText("profile", "profiling_log", "");
  } else if (args.size() == 1 && (args[0] == "on" || args[0] == "off")) {
    SetProfilingOption("profile " + args[0], "profiling_enabled", args[0] == "on" ? "1" : "0");
  } else if (args.size() == 1 && args[0] == "clear") {
    SetProfilingOption("profile clear", "profiling_clear", "");
  } else if (uint64_t source = 0; args.size() == 2 && args[0] == "source" && ParseCount(args[1], source)) {
    SetProfilingOption("profile source", "profiling_source", args[1]);
  } else {
    Refuse("profile: on|off, source N, clear, or nothing for the figures");
  }
}

void Debugger::CallStack(const std::string& rest) {
  const std::vector<std::string> args = Words(rest);
  uint64_t from = 0;
  uint64_t to = UINT64_MAX;
  if ((args.size() != 0 && args.size() != 2) ||
      (args.size() == 2 && (!ParseCount(args[0], from) || !ParseCount(args[1], to) || from > to))) {
    Refuse("callstack: FROM TO (cycles, FROM not above TO), or nothing for the whole log");
    return;
  }
  PrintProfilingText("callstack", "call_stacks", std::to_string(from) + " " + std::to_string(to) + " ");
}

}  // namespace qvuehost
