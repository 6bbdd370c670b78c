// goirc's own options.
#include "tools/goir/GoIrOptions.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Takes goirc's own switches out of the command line and turns them into a GoIrOptions.
// GoIrTakeOptions walks the arguments once and closes the gaps in argv as it goes, so the
// remaining arguments keep their order. An argument that starts with --goir- but is not recognised
// ends the program through Bad with exit status 2. When an option that takes a value is repeated,
// the later value replaces the earlier one.
std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Empty pieces are dropped: "a,,b" gives a and b. After a trailing comma start equals the size,
  // where substr still yields an empty string, so the loop ends without adding anything.
  while (start <= list.size()) {
    const size_t comma = list.find(',', start);
    const std::string part = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!part.empty()) parts.push_back(part);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

[[noreturn]] void Bad(const std::string& argument) {
  std::cerr << "goirc: bad option " << argument << "\n";
  std::exit(2);
}

// The value after "NAME=", or null when the argument is not that option.
const char* ValueOf(const char* argument, const char* name) {
  const size_t length = std::strlen(name);
  // Comparing the first length characters before reading argument[length] keeps that read within
  // the string, and the '=' test keeps a longer option name from matching a shorter one.
  if (std::strncmp(argument, name, length) != 0 || argument[length] != '=') return nullptr;
  return argument + length + 1;
}

}  // namespace

GoIrOptions GoIrTakeOptions(int& argc, char** argv) {
  GoIrOptions options;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strncmp(argument, "--goir-", 7) != 0) {
      argv[kept++] = argv[i];
      continue;
    }
    const std::string text = argument;
    if (const char* value = ValueOf(argument, "--goir-passes")) {
      options.passes = Split(value);
    } else if (const char* value = ValueOf(argument, "--goir-dump")) {
      options.dump = value;
    } else if (text == "--goir-trace") {
      options.trace = true;
    } else if (text == "--goir-packed-data") {
      options.packedData = true;
    } else if (text == "--goir-verify") {
      options.verify = true;
    } else if (text == "--goir-output") {
      options.output = true;
    } else if (text == "--goir-run") {
      options.run = true;
    } else if (const char* value = ValueOf(argument, "--goir-run")) {
      // Reached only with an equals sign; the bare form above leaves entry as it was, "main" by
      // default.
      options.run = true;
      options.entry = value;
    } else if (const char* value = ValueOf(argument, "--goir-check")) {
      options.check = value;
      if (options.check != "phases" && options.check != "steps") Bad(text);
    } else if (const char* value = ValueOf(argument, "--goir-target")) {
      if (std::strcmp(value, "bit-fields") == 0)
        options.target = GoIrTestTarget::bit_fields;
      else if (std::strcmp(value, "rewrites") == 0)
        options.target = GoIrTestTarget::rewrites;
      else if (std::strcmp(value, "unrolling") == 0)
        options.target = GoIrTestTarget::unrolling;
      else if (std::strcmp(value, "load-promotion") == 0)
        options.target = GoIrTestTarget::load_promotion;
      else if (std::strcmp(value, "exit-compares") == 0)
        options.target = GoIrTestTarget::exit_compares;
      else if (std::strcmp(value, "block-copy") == 0)
        options.target = GoIrTestTarget::block_copy;
      else if (std::strcmp(value, "shifts") == 0)
        options.target = GoIrTestTarget::shifts;
      else if (std::strcmp(value, "address-ranges") == 0)
        options.target = GoIrTestTarget::address_ranges;
      else if (std::strcmp(value, "switch-bytes") == 0)
        options.target = GoIrTestTarget::switch_bytes;
      else if (std::strcmp(value, "widening") == 0)
        options.target = GoIrTestTarget::widening;
      else if (std::strcmp(value, "scalar-promotion") == 0)
        options.target = GoIrTestTarget::scalar_promotion;
      else if (std::strcmp(value, "misaligned") == 0)
        options.target = GoIrTestTarget::misaligned;
      else
        Bad(text);
    } else if (const char* value = ValueOf(argument, "--goir-print")) {
      options.print = Split(value);
    } else {
      Bad(text);
    }
    // Catches "--goir-dump=" without a step name, which the branch above stores as an empty value.
    if (options.dump.empty() && text.rfind("--goir-dump", 0) == 0) Bad(text);
  }
  // kept is at most argc, so the terminator falls within the array and the shortened argv still
  // ends in null.
  argv[kept] = nullptr;
  argc = kept;
  return options;
}
