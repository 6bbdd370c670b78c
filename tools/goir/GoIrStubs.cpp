// The external routines the interpreter knows: the C library's output routines, whose
// output is collected for the comparison, and the string routines the optimizer folds. A value
// printed with a conversion takes its width from the argument's own type, so a 32-bit value
// printed with %X shows in full.
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tools/goir/GoIrInterpreter.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Strings longer than this are taken for a missing terminator.
constexpr uint32_t kStringLimit = 4096;

}  // namespace

// Serves a single external call and holds references to the interpreter and the arguments, so it
// must not outlive that call. The code relies on Stop not returning: String, for one, has no
// return after it.
class GoIrStubs {
public:
  GoIrStubs(GoIrInterpreter& interpreter, GoCallCvm* call, const GoIrInterpreter::Arguments& arguments)
      : interpreter_(interpreter), call_(call), arguments_(arguments) {}

  // Reads byte by byte, because the length is unknown and the object may end first. The terminator
  // must lie within the first 4096 bytes, so the longest accepted text has 4095 characters.
  std::string String(uint64_t address) {
    std::string text;
    for (uint32_t i = 0; i < kStringLimit; ++i) {
      uint8_t c = 0;
      if (!interpreter_.memory_.ReadBytes(static_cast<uint32_t>(address) + i, 1, &c))
        interpreter_.Stop(GoIrRunResult::Status::error, "a string outside every object", call_);
      if (!c) return text;
      text += static_cast<char>(c);
    }
    interpreter_.Stop(GoIrRunResult::Status::error, "a string without its end", call_);
  }

  // The format's conversions with the arguments after the format.
  std::string Format() {
    const std::string format = String(Argument(0));
    std::string out;
    // Argument 0 is the format itself.
    size_t next = 1;
    for (size_t i = 0; i < format.size(); ++i) {
      if (format[i] != '%') {
        out += format[i];
        continue;
      }
      std::string spec = "%";
      // Flags, width and precision are kept, while length modifiers are skipped, since integers
      // are passed on as long long. "%04lX" gives the spec "%04" and is printed with "%04llX".
      for (++i; i < format.size() && std::strchr("-+ #0123456789.", format[i]); ++i) spec += format[i];
      while (i < format.size() && std::strchr("hlLqjzt", format[i])) ++i;
      // A format that ends inside a conversion stops here, and the unfinished conversion prints
      // nothing.
      if (i >= format.size()) break;
      const char conversion = format[i];
      if (conversion == '%') {
        out += '%';
        continue;
      }
      // One conversion yields at most 511 characters; snprintf cuts off the rest.
      char buffer[512];
      if (conversion == 's') {
        std::snprintf(buffer, sizeof buffer, (spec + "s").c_str(), String(Argument(next++)).c_str());
      } else if (conversion == 'c') {
        std::snprintf(buffer, sizeof buffer, (spec + "c").c_str(), static_cast<int>(Argument(next++) & 0xFF));
      } else if (std::strchr("dixXuop", conversion)) {
        // The type is read before next moves on, so that it belongs to the same argument as the
        // value.
        const GoIrType& type = interpreter_.TypeOf(ArgumentType(next));
        const uint64_t value = GoIrWiden(Argument(next++), type);
        // Folds "i" into "d", so one signed case remains, and prints a pointer as plain
        // hexadecimal without a prefix. The unsigned letters mask the value to the argument's
        // size, so that no bits above it show.
        const char letter = conversion == 'p' ? 'x' : conversion == 'i' ? 'd' : conversion;
        if (letter == 'd')
          std::snprintf(buffer, sizeof buffer, (spec + "lld").c_str(), static_cast<long long>(value));
        else
          std::snprintf(buffer, sizeof buffer, (spec + "ll" + letter).c_str(),
                        static_cast<unsigned long long>(GoIrMask(value, type.size)));
      } else {
        // Conversions outside the list, such as %f or a "*" width, make the run not interpretable
        // and not an error, so the session skips the comparison.
        interpreter_.Stop(GoIrRunResult::Status::not_interpretable,
                          std::string("not interpretable: the printf conversion %") + conversion, call_);
      }
      out += buffer;
    }
    return out;
  }

  // The string routines the optimizer may fold: they write memory but print nothing, so
  // they leave no trace of their own and a folded call compares equal to the call.
  bool StringRoutine(const std::string& name, uint64_t& result) {
    // A false return means the name is not handled here, and CallExternal goes on to the output
    // routines.
    if (name == "strlen") {
      result = String(Argument(0)).size();
    } else if (name == "strcmp") {
      const std::string a = String(Argument(0)), b = String(Argument(1));
      size_t i = 0;
      while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
      // The end of a string counts as a zero byte. For "ab" and "abc" the loop stops at i = 2 with
      // x = 0 and y = 99, so the result is -99.
      const uint8_t x = i < a.size() ? static_cast<uint8_t>(a[i]) : 0, y = i < b.size() ? static_cast<uint8_t>(b[i]) : 0;
      result = static_cast<uint64_t>(static_cast<int64_t>(x) - y);
    } else if (name == "strcpy") {
      const std::string text = String(Argument(1));
      // The extra byte is the terminator, which text does not count in its size.
      Copy(Argument(0), reinterpret_cast<const uint8_t*>(text.c_str()), text.size() + 1);
      result = Argument(0);
    } else if (name == "memcpy" || name == "memmove") {
      // The whole source is read before anything is written, so overlapping ranges copy correctly
      // for both names.
      std::vector<uint8_t> bytes(static_cast<size_t>(Argument(2)));
      if (!interpreter_.memory_.ReadBytes(static_cast<uint32_t>(Argument(1)), static_cast<uint32_t>(bytes.size()), bytes.data()))
        interpreter_.Stop(GoIrRunResult::Status::error, "a copy from outside every object", call_);
      Copy(Argument(0), bytes.data(), bytes.size());
      result = Argument(0);
    } else {
      return false;
    }
    return true;
  }

  uint64_t Argument(size_t index) {
    if (index >= arguments_.size()) interpreter_.Stop(GoIrRunResult::Status::error, "too few arguments", call_);
    return arguments_[index].first;
  }
  PaType* ArgumentType(size_t index) { return index < arguments_.size() ? arguments_[index].second : nullptr; }

private:
  void Copy(uint64_t address, const uint8_t* bytes, size_t size) {
    if (!interpreter_.memory_.WriteBytes(static_cast<uint32_t>(address), static_cast<uint32_t>(size), bytes))
      interpreter_.Stop(GoIrRunResult::Status::error, "a copy to outside every object", call_);
  }

  GoIrInterpreter& interpreter_;
  GoCallCvm* call_;
  const GoIrInterpreter::Arguments& arguments_;
};

uint64_t GoIrInterpreter::CallExternal(PaSymbol* callee, GoCallCvm* call, const std::vector<GoExprCvm*>&,
                                       const Arguments& arguments) {
  const std::string name = callee->Name();
  GoIrStubs stubs(*this, call, arguments);
  std::string text;
  // The mask cuts the result to the call's type: with a 4-byte type, -99 becomes 0xFFFFFF9D.
  if (uint64_t result = 0; stubs.StringRoutine(name, result)) return GoIrMask(result, TypeOf(call->Type()).size);
  if (name == "printf") {
    text = stubs.Format();
  } else if (name == "putchar") {
    text = std::string(1, static_cast<char>(stubs.Argument(0) & 0xFF));
  } else if (name == "puts") {
    text = stubs.String(stubs.Argument(0)) + "\n";
  } else {
    // The final true goes with a routine the unit does not define, a stop that Run tells apart
    // from the unit's own fault.
    Stop(GoIrRunResult::Status::error, "a call of an unknown external routine " + name, call, true);
  }
  // Recorded only once the text is complete, so a call that stops while formatting leaves neither
  // trace nor output.
  result_.trace.push_back("call " + name);
  result_.output += text;
  // putchar returns its character, the others the length of their text; puts of "ok" returns 3,
  // with the newline counted.
  const uint64_t written = name == "putchar" ? stubs.Argument(0) & 0xFF : text.size();
  return GoIrMask(written, TypeOf(call->Type()).size);
}
