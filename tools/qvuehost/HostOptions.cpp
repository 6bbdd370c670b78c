// Parsing of the host's command line; every malformed option is an error.
#include "tools/qvuehost/HostOptions.h"

#include <charconv>

const char kHostUsage[] =
    "usage: qvuehost [options] DRIVER [-- DRIVER-ARGUMENT...]\n"
    "Loads a debugger driver library, binds it to this host's kernel and drives its\n"
    "entries: versions, initialisation, setup, session start, session stop.\n"
    "DRIVER is a path to a shared library, or a name such as qvuesim that is looked\n"
    "up as libNAME.so in the lib folder beside this program.\n"
    "  --kernel-version=MAJOR.MINOR  version reported by the kernel (default 4.11)\n"
    "  --trace-kernel                print every call of the kernel function table\n"
    "  --mode=MODE                   batch (default), interactive, gui, ide, eclipse\n"
    "  --fail=SLOT:VALUE             kernel slot SLOT answers VALUE without acting\n"
    "  --answer=BUTTON               answer of the next message box (repeatable)\n"
    "  --all-entries                 after the session start, call entries 6 to 38\n"
    "                                with empty arguments\n"
    "  --load=ELF                    the kernel reads the program's symbols from ELF\n"
    "  --symbols                     list the symbols the kernel knows\n"
    "  --eval=EXPRESSION             after the session start, print the expression's\n"
    "                                value (repeatable)\n"
    "  --locate=LOCATION             after the session start, print what the location\n"
    "                                expression stands for: FILE:LINE[:COLUMN], an\n"
    "                                address (0x8000), ZONE:ADDRESS (Memory:0x8000),\n"
    "                                or an expression (repeatable)\n"
    "  --macro=NAME(ARGUMENT, ...)   after the session start, run a macro the driver\n"
    "                                registered, each argument an expression, and\n"
    "                                print its result (repeatable)\n"
    "  --run-events                  tell the driver that the target started,\n"
    "                                stopped and was reset (events 1, 0, 2)\n"
    "Exit status: 0 every entry succeeded, 1 an entry failed, 2 bad command line,\n"
    "unusable library or unreadable program, 3 the kernel found texts, arrays or contexts not handed back\n"
    "or other misuse of its entries,\n"
    "70 the driver called a kernel slot that this kernel does not provide.\n";

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ValueOf(const std::string& argument, const char* name, std::string& value) {
  std::string prefix = std::string(name) + "=";
  if (argument.compare(0, prefix.size(), prefix) != 0) return false;
  value = argument.substr(prefix.size());
  return true;
}

bool SplitPair(const std::string& text, char separator, std::string& first, std::string& second) {
  auto at = text.find(separator);
  if (at == std::string::npos) return false;
  first = text.substr(0, at);
  second = text.substr(at + 1);
  return true;
}

}  // namespace

ParsedOptions ParseHostOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  HostOptions options;
  auto fail = [&](const std::string& error) {
    parsed.error = error;
    return parsed;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string value, first, second;
    if (argument == "--") {
      options.driverArguments.assign(arguments.begin() + static_cast<long>(i) + 1, arguments.end());
      break;
    }
    if (argument == "--help") {
      parsed.help = true;
      return parsed;
    }
    if (argument == "--trace-kernel") {
      options.traceKernel = true;
    } else if (argument == "--all-entries") {
      options.allEntries = true;
    } else if (argument == "--symbols") {
      options.listSymbols = true;
    } else if (argument == "--run-events") {
      options.runEvents = true;
    } else if (ValueOf(argument, "--load", value)) {
      if (value.empty()) return fail("--load needs a file");
      options.program = value;
    } else if (ValueOf(argument, "--eval", value)) {
      options.evaluations.push_back(value);
    } else if (ValueOf(argument, "--locate", value)) {
      options.locations.push_back(value);
    } else if (ValueOf(argument, "--macro", value)) {
      options.macros.push_back(value);
    } else if (ValueOf(argument, "--kernel-version", value)) {
      if (!SplitPair(value, '.', first, second) || !ParseNumber(first, options.kernelMajor) ||
          !ParseNumber(second, options.kernelMinor))
        return fail("bad kernel version '" + value + "': expected MAJOR.MINOR");
    } else if (ValueOf(argument, "--mode", value)) {
      auto mode = platform::orvikcore::ParseUsingMode(value);
      if (!mode) return fail("unknown mode '" + value + "'");
      options.mode = *mode;
    } else if (ValueOf(argument, "--fail", value)) {
      int slot = 0;
      int64_t answer = 0;
      if (!SplitPair(value, ':', first, second) || !ParseNumber(first, slot) || !ParseNumber(second, answer) ||
          slot < 0 || slot >= 318)
        return fail("bad failure '" + value + "': expected SLOT:VALUE with SLOT below 318");
      options.failures.emplace_back(slot, answer);
    } else if (ValueOf(argument, "--answer", value)) {
      int answer = 0;
      if (!ParseNumber(value, answer) || answer <= 0) return fail("bad answer '" + value + "': expected a button id");
      options.answers.push_back(answer);
    } else if (argument.rfind("--", 0) == 0) {
      return fail("unknown option '" + argument + "'");
    } else if (options.driver.empty()) {
      options.driver = argument;
    } else {
      return fail("more than one driver given: '" + options.driver + "' and '" + argument + "'");
    }
  }
  if (options.driver.empty()) return fail("no driver given");
  parsed.options = options;
  return parsed;
}
