// Parsing of the host's command line; every malformed option is an error.
#include "tools/qvuehost/HostOptions.h"

#include <charconv>

// Turns the command line into one set of options, or into the text of the first error. The
// arguments are walked once from left to right, each offered first to the debugger's options and
// then to the host's own. Bare arguments are only collected on the way, because --driver may
// follow them and decides whether they name the program or the driver. The checks that need the
// whole line therefore come after the loop. Nothing ties this usage text to the parser, so the two
// have to be changed together.
const char kHostUsage[] =
    "usage: qvuehost [options] DRIVER [-- DRIVER-ARGUMENT...]\n"
    "       qvuehost --driver DRIVER [-p DEVICE.ddf] [debugger options] PROGRAM [-- DRIVER-OPTION...]\n"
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
    "As a debugger (--driver): downloads PROGRAM (ELF or Intel HEX) through the driver,\n"
    "resets the target and reads commands from standard input or a script:\n"
    "  break|b|tbreak LOCATION (symbol, FILE:LINE or address), info breakpoints,\n"
    "  watch|rwatch|awatch EXPRESSION, condition N [EXPRESSION],\n"
    "  delete|disable|enable [N...], run|continue|c, step|s and next|n (a source line),\n"
    "  stepi|si [N] and nexti|ni (an instruction), until|u [LOCATION], finish,\n"
    "  backtrace|bt|where [N], frame|f [N], up [N], down [N], info frame|locals|args,\n"
    "  list|l [LOCATION], disassemble [FUNCTION], regs, info registers [NAME...],\n"
    "  x/NFU ADDRESS|SYMBOL, print|p[/F] EXPRESSION, set [var] NAME = EXPRESSION,\n"
    "  bp categories|list [long]|new CATEGORY LOCATION [TYPE]|enable|disable|delete|edit ID|\n"
    "  text ID|from-text TEXT (the kernel's user breakpoints), hits, cycles, reset,\n"
    "  source FILE, quit\n"
    "  -p FILE          the device description file the driver loads\n"
    "  -x FILE          read the commands from FILE\n"
    "  --trace          print PC A X Y SP CC before every instruction that runs\n"
    "  --until SYMBOL   run to SYMBOL, print the registers and cycles, and quit\n"
    "  --max-cycles N   a run stops once N cycles have passed\n"
    "  --sp HEX         the stack pointer after the reset (17FF or 0x17FF)\n"
    "  --storage FILE   the IDE's saved settings (the user breakpoints among them): read\n"
    "                   from FILE when it exists, written back to it at the end\n"
    "  --macro=CALL     run a macro of the driver after the reset (repeatable)\n"
    "  Exit status: 0 the run reached its stop, 1 it did not (a fault in the program,\n"
    "  the cycle limit, a refused command, SIGTERM), 2 bad command line or unusable\n"
    "  program, 3 an internal error of the driver. ^C stops a run; SIGTERM stops it\n"
    "  and ends the session.\n"
    "Exit status: 0 every entry succeeded, 1 an entry failed, 2 bad command line,\n"
    "unusable library or unreadable program, 3 the kernel found texts, arrays or contexts not handed back\n"
    "or other misuse of its entries,\n"
    "70 the driver called a kernel slot that this kernel does not provide.\n";

namespace {

// Decimal, and the whole text must be used: an empty text, " 12", "12a" and a number too large for
// T all fail. After a failure `value` may still have changed ("12a" leaves 12 in it), so callers
// must go by the result.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ValueOf(const std::string& argument, const char* name, std::string& value) {
  // The "=" is part of what is compared, so "--eval" does not match "--evaluate=1", nor a bare
  // "--eval". "--eval=" does match, with an empty value, and callers that need one must check for
  // it.
  std::string prefix = std::string(name) + "=";
  if (argument.compare(0, prefix.size(), prefix) != 0) return false;
  value = argument.substr(prefix.size());
  return true;
}

bool SplitPair(const std::string& text, char separator, std::string& first, std::string& second) {
  // Splits at the first separator: "4.11" gives "4" and "11", while "4.1.2" gives "4" and "1.2",
  // which ParseNumber then refuses.
  auto at = text.find(separator);
  if (at == std::string::npos) return false;
  first = text.substr(0, at);
  second = text.substr(at + 1);
  return true;
}

// "--name VALUE" or "--name=VALUE" (and "-p VALUE"); false when the argument is not `name`.
bool TakeValue(const std::vector<std::string>& arguments, std::size_t& i, const char* name, std::string& value,
               std::string& error) {
  const std::string& argument = arguments[i];
  if (ValueOf(argument, name, value)) return true;
  if (argument != name) return false;
  if (i + 1 >= arguments.size()) {
    // Still answers true: the option was recognised, only its value is missing. Callers must
    // therefore look at `error` as well as the result.
    error = std::string(name) + " needs a value";
    return true;
  }
  // Steps `i` over the value so that the caller's loop does not read it again as an argument. The
  // next argument is taken whatever it looks like: "--until --trace" runs until a symbol named
  // "--trace".
  value = arguments[++i];
  return true;
}

// The debugger's own options; false when the argument is none of them.
bool ParseDebuggerOption(const std::vector<std::string>& arguments, std::size_t& i, HostOptions& options,
                         std::string& error) {
  DebuggerOptions& debugger = options.debugger;
  std::string value;
  if (arguments[i] == "--trace") {
    debugger.trace = true;
  } else if (TakeValue(arguments, i, "--driver", value, error)) {
    // Giving the driver this way is what switches to debugger mode, and it leaves the bare
    // argument free to name the program.
    debugger.on = true;
    options.driver = value;
  } else if (TakeValue(arguments, i, "-p", value, error)) {
    debugger.deviceFile = value;
  } else if (TakeValue(arguments, i, "-x", value, error)) {
    debugger.script = value;
  } else if (TakeValue(arguments, i, "--until", value, error)) {
    debugger.until = value;
  } else if (TakeValue(arguments, i, "--storage", value, error)) {
    debugger.storage = value;
  } else if (TakeValue(arguments, i, "--max-cycles", value, error)) {
    uint64_t cycles = 0;
    // An error already set means the value is missing; testing it first keeps "needs a value" from
    // being replaced by a complaint about an empty number.
    if (error.empty() && !ParseNumber(value, cycles)) error = "bad cycle count '" + value + "'";
    debugger.maxCycles = cycles;
  } else if (TakeValue(arguments, i, "--sp", value, error)) {
    // Hexadecimal with or without the 0x that every other hexadecimal number carries.
    std::string_view digits = value;
    // from_chars does not take the prefix itself, so it is removed here and "0x17FF" and "17FF"
    // both give 0x17FF. A bare "0x" keeps its prefix and is refused below, since reading stops at
    // the x.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
      digits.remove_prefix(2);
    unsigned sp = 0;
    auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), sp, 16);
    if (error.empty() && (failed != std::errc() || end != digits.data() + digits.size() || sp > 0xFFFF))
      error = "bad stack pointer '" + value + "': expected up to four hexadecimal digits";
    // The number is stored even when it was refused. That has no effect, because ParseHostOptions
    // drops these options when an error is set.
    debugger.sp = static_cast<uint16_t>(sp);
  } else {
    // Here `i` has not moved and `error` is empty, so the caller can go on to try the same
    // argument as one of the host's options.
    return false;
  }
  return true;
}

}  // namespace

ParsedOptions ParseHostOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  HostOptions options;
  // The options are gathered in a local and reach `parsed` only at the very end, so a failed parse
  // returns the error without half-filled options.
  auto fail = [&](const std::string& error) {
    parsed.error = error;
    return parsed;
  };
  std::vector<std::string> positional;
  // Counted by index because an option with a separate value moves `i` on by itself; `argument`
  // goes on naming the option, not its value.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string value, first, second;
    if (argument == "--") {
      // What follows "--" goes to the driver untouched, even where it looks like an option of the
      // host. With nothing after it the list is empty.
      options.driverArguments.assign(arguments.begin() + static_cast<long>(i) + 1, arguments.end());
      break;
    }
    // Answered before the checks at the end, so that "--help" alone is not met with "no driver
    // given". A malformed option further left is still reported first.
    if (argument == "--help") {
      parsed.help = true;
      return parsed;
    }
    std::string debuggerError;
    if (ParseDebuggerOption(arguments, i, options, debuggerError)) {
      // True with a text means one of the debugger's options that is malformed; without a text it
      // has been stored already.
      if (!debuggerError.empty()) return fail(debuggerError);
    } else if (argument == "--trace-kernel") {
      options.traceKernel = true;
    } else if (argument == "--all-entries") {
      options.allEntries = true;
    } else if (argument == "--symbols") {
      options.listSymbols = true;
    } else if (argument == "--run-events") {
      options.runEvents = true;
    } else if (ValueOf(argument, "--load", value)) {
      // An empty name has to be refused here because an empty `program` stands for none given.
      if (value.empty()) return fail("--load needs a file");
      options.program = value;
    } else if (ValueOf(argument, "--eval", value)) {
      options.evaluations.push_back(value);
    } else if (ValueOf(argument, "--locate", value)) {
      options.locations.push_back(value);
    } else if (ValueOf(argument, "--macro", value)) {
      options.macros.push_back(value);
    } else if (ValueOf(argument, "--kernel-version", value)) {
      // Both numbers are needed: "4.11" gives major 4 and minor 11, while "4" has no separator and
      // fails.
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
      // The slot must lie from 0 to 317, but the answer may be negative: "12:-1" makes slot 12
      // answer -1.
      if (!SplitPair(value, ':', first, second) || !ParseNumber(first, slot) || !ParseNumber(second, answer) ||
          slot < 0 || slot >= 318)
        return fail("bad failure '" + value + "': expected SLOT:VALUE with SLOT below 318");
      options.failures.emplace_back(slot, answer);
    } else if (ValueOf(argument, "--answer", value)) {
      int answer = 0;
      // Button ids start at 1, so 0 and negative numbers are refused.
      if (!ParseNumber(value, answer) || answer <= 0) return fail("bad answer '" + value + "': expected a button id");
      options.answers.push_back(answer);
    } else if (argument.rfind("--", 0) == 0) {
      // Tested after all the known options. A host option written without its "=" ends here too:
      // "--eval 1" is reported as unknown option '--eval'.
      return fail("unknown option '" + argument + "'");
    } else {
      positional.push_back(argument);
    }
  }
  // The debugger takes the program from the command line, the host the driver.
  std::string& target = options.debugger.on ? options.program : options.driver;
  // Chosen together with `target`, so that the message below names what the bare argument means in
  // this mode.
  const char* what = options.debugger.on ? "program" : "driver";
  if (positional.size() > 1)
    return fail(std::string("more than one ") + what + " given: '" + positional[0] + "' and '" + positional[1] + "'");
  // A bare argument replaces what an option stored: with --driver, a PROGRAM on the line wins over
  // --load=ELF, and --load alone is enough to name the program.
  if (!positional.empty()) target = positional[0];
  // Can be checked only now, since without --driver it is the bare argument that fills in the
  // driver.
  if (options.driver.empty()) return fail("no driver given");
  if (options.debugger.on && options.program.empty()) return fail("no program given");
  if (!options.debugger.on && options.debugger.trace) return fail("--trace needs --driver");
  parsed.options = options;
  return parsed;
}
