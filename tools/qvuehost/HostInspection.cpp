// The host's questions to its kernel. Evaluation goes through the table's slots
// (compile, evaluate, format) in the base context, and hands back all it got.
#include "tools/qvuehost/HostInspection.h"

#include "platform/kernel/Kernel.h"

#include <cstdio>
#include <optional>
#include <vector>

namespace {

using platform::kernel::Kernel;
using platform::kernel::TheKernel;

// `Fn` must be the function type that belongs to `slot` (DkKernelFn_X with DK_KERNEL_X): the cast
// checks nothing, so a mismatched pair compiles and then calls the entry with the wrong signature.
template <typename Fn>
Fn Slot(int slot) {
  return reinterpret_cast<Fn>(TheKernel().Table()->slot[slot]);
}

const char* KindName(int32_t kind) {
  // Indexed by the symbol's kind number, so the order matters: 3 gives "enum tag", 10 gives
  // "function". A name added here also needs the bound 12 in the return below to move.
  static const char* const kNames[] = {"symbol",   "type name", "typedef",  "enum tag",       "tag",
                                       "variable", "assembler variable", "C variable", "constant", "enum constant",
                                       "function", "assembler label", "assembler constant"};
  return kind >= 0 && kind <= 12 ? kNames[kind] : "symbol";
}

// Copies a text the kernel allocated and hands it back at once, so that callers hold only their
// own string. Null gives an empty string and nothing is freed.
std::string TakeText(const char* text) {
  std::string copy = text ? text : "";
  if (text) Slot<DkKernelFn_FreeString>(DK_KERNEL_FreeString)(text);
  return copy;
}

}  // namespace

void ListKernelSymbols(const HostSay& say) {
  const platform::kernel::ProgramTables& program = TheKernel().Program();
  char place[256];
  for (const platform::kernel::SymbolRecord& s : program.Symbols()) {
    // An assembler constant is a number, not a place.
    if (s.kind == platform::kernel::kSymbolAsmConstant)
      std::snprintf(place, sizeof place, "value %llu", static_cast<unsigned long long>(s.location.address));
    else
      Slot<DkKernelFn_LocationToText>(DK_KERNEL_LocationToText)(&s.location, sizeof place, place);
    // Size and type are added only where there is something to say: size 1 gives ", 1 byte", size
    // 2 gives ", 2 bytes", and size 0 or an empty type text adds nothing.
    std::string line = "host: symbol " + s.name + ": " + KindName(s.kind) + ", " + place;
    if (s.size) line += ", " + std::to_string(s.size) + (s.size == 1 ? " byte" : " bytes");
    if (std::string type = program.TypeText(s.type); !type.empty()) line += ", " + type;
    say(line);
  }
}

namespace {

// The value of the expression in a new kernel value, or 0 and the reason.
int32_t EvaluateToValue(const std::string& text, std::string& error) {
  const int32_t context = Kernel::kBaseContext;
  char buffer[DK_TEXT_BUFFER_SIZE] = {};
  int32_t expression = 0;
  // A status other than 0 means there is no expression to free, so this path only copies the
  // reason out of the buffer.
  if (Slot<DkKernelFn_CompileExpression>(DK_KERNEL_CompileExpression)(text.c_str(), &expression, context, 1, buffer,
                                                                        sizeof buffer) != 0) {
    error = buffer;
    return 0;
  }
  // The evaluation writes into a value that must exist beforehand. On success it passes to the
  // caller, who has to free it, as ShowAndFree does.
  int32_t value = Slot<DkKernelFn_NewValue>(DK_KERNEL_NewValue)();
  int16_t status = Slot<DkKernelFn_EvaluateExpression>(DK_KERNEL_EvaluateExpression)(expression, value, context, 1,
                                                                                      buffer, sizeof buffer);
  // Freed before the status is looked at, so that success and failure both release the expression.
  Slot<DkKernelFn_FreeExpression>(DK_KERNEL_FreeExpression)(expression);
  if (status == 0) return value;
  error = buffer;
  Slot<DkKernelFn_FreeValue>(DK_KERNEL_FreeValue)(value);
  return 0;
}

// The value in the natural format, or "error: " and the reason; the value is handed back.
std::string ShowAndFree(int32_t value) {
  std::string shown;
  const char* formatted = nullptr;
  if (Slot<DkKernelFn_FormatValue>(DK_KERNEL_FormatValue)(value, 0, 0, Kernel::kBaseContext, &formatted) == 0) {
    shown = TakeText(formatted);
  } else {
    // When formatting fails, the reason is read out of the value itself, which is why the value
    // may be freed only after this branch.
    char error[DK_TEXT_BUFFER_SIZE] = {};
    Slot<DkKernelFn_ValueText>(DK_KERNEL_ValueText)(value, error);
    shown = std::string("error: ") + error;
  }
  Slot<DkKernelFn_FreeValue>(DK_KERNEL_FreeValue)(value);
  return shown;
}

// "name(a, b)" into the name and the argument texts; commas inside quotes or
// parentheses belong to their argument.
bool SplitMacroCall(const std::string& call, std::string& name, std::vector<std::string>& arguments) {
  std::size_t open = call.find('(');
  // A '(' was found, so `call` is not empty by the time back() is reached.
  if (open == std::string::npos || call.back() != ')') return false;
  name = call.substr(0, open);
  // Leaves out both outer parentheses: for "f(1, 2)", size 7 and `open` 1, it takes 4 characters
  // from index 2, "1, 2".
  std::string inner = call.substr(open + 1, call.size() - open - 2);
  // Nothing but blanks between the parentheses means no arguments at all, not one empty argument;
  // "f(,)" on the other hand gives two empty ones.
  if (inner.find_first_not_of(' ') == std::string::npos) return !name.empty();
  int depth = 0;
  bool quoted = false;
  std::string current;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    // Inside quotes a backslash takes the next character with it, so that an escaped quote does
    // not end the string and expose its commas.
    if (quoted && c == '\\' && i + 1 < inner.size()) {
      current += c;
      current += inner[++i];
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (!quoted && c == '(') ++depth;
    if (!quoted && c == ')') --depth;
    // Only a comma at the outer level separates: "f(1, 2), 3" gives "f(1, 2)" and " 3", with the
    // leading blank kept.
    if (!quoted && depth == 0 && c == ',') {
      arguments.push_back(current);
      current.clear();
      continue;
    }
    current += c;
  }
  arguments.push_back(current);
  // An open string or unequal parentheses make the call malformed; the arguments gathered so far
  // are then of no use to the caller.
  return !name.empty() && !quoted && depth == 0;
}

}  // namespace

std::string EvaluateInKernel(const std::string& text) {
  std::string error;
  int32_t value = EvaluateToValue(text, error);
  // A value of 0 marks failure, so ShowAndFree sees only real values. Its own formatting errors
  // start with the same "error: ", which lets callers test one prefix for both.
  return value ? ShowAndFree(value) : std::string(kEvaluationError) + error;
}

std::string RunMacroInKernel(const std::string& call) {
  std::string name;
  std::vector<std::string> texts;
  if (!SplitMacroCall(call, name, texts)) return "error: expected NAME(ARGUMENT, ...)";
  const std::optional<int32_t> argumentCount = TheKernel().MacroArgumentCount(name);
  if (!argumentCount) return "error: no macro '" + name + "'";
  // Checked before any argument is evaluated, so a wrong count leaves no kernel values to release.
  if (static_cast<int32_t>(texts.size()) != *argumentCount)
    return "error: " + name + " takes " + std::to_string(*argumentCount) + " arguments";
  std::vector<int32_t> arguments;
  for (const std::string& text : texts) {
    std::string error;
    int32_t value = EvaluateToValue(text, error);
    if (!value) {
      // The values made for the earlier arguments would otherwise stay with the kernel when a
      // later one fails.
      for (int32_t made : arguments) Slot<DkKernelFn_FreeValue>(DK_KERNEL_FreeValue)(made);
      return "error: argument '" + text + "': " + error;
    }
    arguments.push_back(value);
  }
  int32_t result = Slot<DkKernelFn_NewValue>(DK_KERNEL_NewValue)();
  int16_t answer = TheKernel().RunMacro(name, arguments, result);
  if (answer != 0) {
    // The result has to be released here because only the successful path reaches ShowAndFree,
    // which frees it.
    Slot<DkKernelFn_FreeValue>(DK_KERNEL_FreeValue)(result);
    return "error: the macro answered " + std::to_string(answer);
  }
  return ShowAndFree(result);
}

bool RunMacroCalls(const std::vector<std::string>& calls, const HostSay& say) {
  Kernel& kernel = TheKernel();
  // The drivers' macros must be registered before they are counted and run, and withdrawn only
  // after the last call.
  kernel.RequestMacroRegistration();
  say(std::to_string(kernel.MacroCount()) + " macros registered");
  bool answered = true;
  for (const std::string& call : calls) {
    const std::string result = RunMacroInKernel(call);
    // Failure is recognised by the result's prefix. It is remembered rather than returned, so the
    // remaining calls still run and the macros are still withdrawn.
    answered = answered && result.rfind("error: ", 0) != 0;
    say("macro " + call + " -> " + result);
  }
  kernel.RequestMacroUnregistration();
  return answered;
}

namespace {

// The kernel's parse of a location expression; 0 and the reason when it has none.
int32_t ParseLocation(const std::string& text, std::string& error) {
  char buffer[DK_TEXT_BUFFER_SIZE] = {};
  // A result other than 0 belongs to the caller, who must give it to FreeUle when done.
  int32_t ule = Slot<DkKernelFn_ParseUle>(DK_KERNEL_ParseUle)(text.c_str(), Kernel::kBaseContext, 0, 0, 1, 0, buffer,
                                                                sizeof buffer);
  if (!ule) error = buffer;
  return ule;
}

// The code places of a parsed location, handed back to the kernel once copied.
std::vector<DkKernelLocation> CodePlaces(int32_t ule) {
  const DkKernelLocation* places = nullptr;
  int32_t count = Slot<DkKernelFn_UleZoneAddresses>(DK_KERNEL_UleZoneAddresses)(ule, &places, 0);
  // A count of 0 or less makes an empty range, so `places` is not read then. The copy has to be
  // complete before the array goes back to the kernel.
  std::vector<DkKernelLocation> copied(places, places + (count > 0 ? count : 0));
  if (count > 0) Slot<DkKernelFn_FreeLocationArray>(DK_KERNEL_FreeLocationArray)(places);
  return copied;
}

}  // namespace

std::string LocateInKernel(const std::string& text) {
  std::string error;
  int32_t ule = ParseLocation(text, error);
  if (!ule) return "error: " + error;
  // Indexed by the kind the kernel answers, 0 to 2; other numbers are shown as "unknown".
  static const char* const kKinds[] = {"source", "absolute", "expression"};
  int32_t kind = Slot<DkKernelFn_UleKind>(DK_KERNEL_UleKind)(ule);
  std::vector<char> shown(2048, '\0');
  Slot<DkKernelFn_UleToText>(DK_KERNEL_UleToText)(ule, shown.data(), 0);
  std::string line = std::string(kind >= 0 && kind <= 2 ? kKinds[kind] : "unknown") + " " + shown.data() + " at";
  const std::vector<DkKernelLocation> places = CodePlaces(ule);
  for (std::size_t i = 0; i < places.size(); ++i) {
    char place[64];
    Slot<DkKernelFn_LocationToText>(DK_KERNEL_LocationToText)(&places[i], sizeof place, place);
    line += (i ? ", " : " ") + std::string(place);
  }
  if (places.empty()) line += " no code";
  Slot<DkKernelFn_FreeUle>(DK_KERNEL_FreeUle)(ule);
  return line;
}

bool ResolveCodeInKernel(const std::string& text, std::vector<DkKernelLocation>& places, std::string& error) {
  int32_t ule = ParseLocation(text, error);
  if (!ule) return false;
  // The places are copies, so they outlive the parsed location freed on the next line.
  places = CodePlaces(ule);
  Slot<DkKernelFn_FreeUle>(DK_KERNEL_FreeUle)(ule);
  // A location that parses but has no code counts as a failure too. A true result therefore
  // promises at least one place, and callers take places.front() on the strength of it.
  if (places.empty()) error = "'" + text + "' has no code";
  return !places.empty();
}

std::string PlaceInKernel(const DkKernelLocation& place) {
  // Cleared first, so the answer is an empty string if the kernel writes nothing.
  char text[256] = {};
  Slot<DkKernelFn_LocationRecordToText>(DK_KERNEL_LocationRecordToText)(&place, sizeof text, text);
  return text;
}
