// qvuehost: a command-line debugger host that loads one driver library and
// drives it, for running and testing the drivers outside an IDE.
#include "tools/qvuehost/Debugger.h"
#include "tools/qvuehost/DriverSession.h"
#include "tools/qvuehost/HostOptions.h"

#include <cstdio>

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  ParsedOptions parsed = ParseHostOptions(arguments);
  if (parsed.help) {
    std::fputs(kHostUsage, stdout);
    return 0;
  }
  if (!parsed.options) {
    std::fprintf(stderr, "qvuehost: %s\n%s", parsed.error.c_str(), kHostUsage);
    return 2;
  }
  if (parsed.options->debugger.on)
    return RunDebugger(*parsed.options);
  return RunDriverSession(*parsed.options);
}
