// The debugger's commands on the call stack: backtrace, frame selection, finish and the
// frame's variables. The stack is walked once per stop, from the registers the driver
// reports and the program's call-frame table; variables come from its debug information.
#include "tools/qvuehost/HostDebugger.h"

#include "platform/kernel/Kernel.h"
#include "tools/qvuehost/DriverLibrary.h"
#include "tools/qvuehost/HostExpression.h"
#include "tools/qvuehost/HostLines.h"

#include <charconv>
#include <cstdio>
#include <cstring>

using platform::kernel::DwarfFunction;
using platform::kernel::LineRow;
using platform::kernel::ProgramTables;

namespace qvuehost {

namespace {

// Fetched anew on each call, so no reference to the program's tables is kept here between
// commands.
ProgramTables& Program() { return platform::kernel::TheKernel().Program(); }

// The return column of the call-frame table picks the register numbering, with 7 standing in when
// the table gives none.
const RegisterColumns& Columns() { return ColumnsFor(Program().Frames().ReturnColumn().value_or(7)); }

// The search goes by LookupPc() and not by pc, which serves for display and as the return address.
// Null when no function covers the place, so callers must test the result.
const DwarfFunction* FunctionOf(const FrameState& frame) { return Program().Info().FunctionAt(frame.LookupPc()); }

// A count after a frame command: 1 when left out.
bool Count(const std::string& text, std::size_t fallback, std::size_t& count) {
  count = fallback;
  // Turning the number back into text and comparing rejects what from_chars alone lets through:
  // "3x" parses as 3 but prints as "3", and "03" fails the same way. Zero passes, so a caller that
  // cannot use it must refuse it itself.
  return text.empty() || (std::from_chars(text.data(), text.data() + text.size(), count).ec == std::errc() &&
                          std::to_string(count) == text);
}

}  // namespace

// The reader fetches target memory through this debugger when a value is read, so it must not
// outlive the debugger.
ValueReader Debugger::Values() {
  return ValueReader(Program().Info(), Columns(), [this](uint64_t at, uint8_t* bytes, int32_t count) {
    return Read(kMemoryZone, at, bytes, count);
  });
}

// Both callbacks try the selected frame's variables first and turn to the kernel's evaluator only
// when the name is unknown there. A local variable thus hides a global of the same name, and a
// real error in the expression is reported instead of being retried elsewhere.
HostEvaluator Debugger::Evaluator() {
  return {
      [this](const std::string& expression, int64_t& number, std::string& error) {
        HostValue value;
        const ValueReader values = Values();
        switch (EvaluateExpression(expression, values, Selected(), value, error)) {
          case ExpressionResult::Value:
            if (values.Number(value, number)) return true;
            error = expression + " is not a number";
            return false;
          case ExpressionResult::Error: return false;
          case ExpressionResult::UnknownName: break;
        }
        // The failed first attempt must not leave its message behind for the kernel's evaluation.
        error.clear();
        return EvaluateNumber(expression, number, error);
      },
      [this](const std::string& object, uint64_t& address, uint64_t& size, std::string& error) {
        HostValue value;
        switch (EvaluateExpression(object, Values(), Selected(), value, error)) {
          case ExpressionResult::Value:
            // A value without an address, such as one held in a register, has no memory range to
            // give.
            if (!value.address) {
              error = object + " is not an object in memory";
              return false;
            }
            address = *value.address;
            size = value.bytes.size();
            return true;
          case ExpressionResult::Error: return false;
          case ExpressionResult::UnknownName: break;
        }
        error.clear();
        int64_t at = 0, bytes = 0;
        // The parentheses make & and sizeof apply to the whole expression and not just to its
        // first operand.
        if (!EvaluateNumber("&(" + object + ")", at, error) || !EvaluateNumber("sizeof(" + object + ")", bytes, error))
          return false;
        address = static_cast<uint64_t>(at);
        size = static_cast<uint64_t>(bytes);
        return true;
      },
  };
}

// Walks the stack only while frames_ is empty and otherwise returns the stored walk. The result
// refers to the member itself, so a caller that lets the target run must copy the frames it still
// needs.
const std::vector<FrameState>& Debugger::Frames() {
  if (!frames_.empty()) return frames_;
  const Registers r = ReadRegisters();
  FrameState innermost;
  innermost.pc = r.pc;
  innermost.sp = r.sp;
  innermost.cfa = r.sp;
  innermost.a = r.a;
  innermost.x = r.x;
  innermost.y = r.y;
  framesEnd_.clear();
  frames_ = UnwindFrames(
      innermost, Program().Frames(), Columns(),
      [this](uint64_t at, uint8_t* bytes, int32_t count) { return Read(kMemoryZone, at, bytes, count); },
      [](const FrameState& frame) {
        const DwarfFunction* function = FunctionOf(frame);
        return function && function->name == "main";
      },
      framesEnd_);
  // A fresh walk drops the earlier selection, since an old level could lie beyond the new stack.
  selected_ = 0;
  return frames_;
}

std::string Debugger::FrameArguments(const FrameState& frame) {
  const DwarfFunction* function = FunctionOf(frame);
  if (!function) return "";
  const ValueReader values = Values();
  std::string text;
  for (const auto& variable : function->variables) {
    if (!variable.parameter) continue;
    HostValue value;
    std::string error;
    // A parameter that cannot be read shows its error in place of its value, so the others still
    // appear.
    const std::string shown = values.Read(variable, frame, function, value, error) ? values.Format(value) : error;
    text += (text.empty() ? "" : ", ") + variable.name + "=" + shown;
  }
  return text;
}

// The level must be below Frames().size(); it is not checked here.
std::string Debugger::DescribeFrame(std::size_t level) {
  const FrameState& frame = Frames()[level];
  std::string text = "#" + std::to_string(level) + "  ";
  if (frame.outer) text += "0x" + Hex(frame.pc, 4) + " in ";
  const DwarfFunction* function = FunctionOf(frame);
  if (function) {
    text += function->name + " (" + FrameArguments(frame) + ")";
  } else {
    const std::string place = PlaceInKernel({kMemoryZone, 0, frame.LookupPc()});
    const std::size_t open = place.find(" (");
    // Without debug information the name is the first word in the parentheses of the kernel's
    // description. For a text like "0x1234 (name +5)", open is 6, the word starts at 8 and ends at
    // the space at 12, which gives "name".
    text += open == std::string::npos ? "??" : place.substr(open + 2, place.find_first_of(" )", open + 2) - open - 2);
    text += " ()";
  }
  if (const LineRow* row = LineCovering(frame.LookupPc()))
    text += " at " + BaseName(row->file) + ":" + std::to_string(row->line);
  return text;
}

void Debugger::Backtrace(const std::string& rest) {
  std::size_t limit = SIZE_MAX;
  // Left out, the limit is SIZE_MAX and the whole stack is printed; an explicit 0 is refused.
  if (!Count(rest, SIZE_MAX, limit) || !limit) {
    Refuse("backtrace: bad count '" + rest + "'");
    return;
  }
  const std::vector<FrameState>& frames = Frames();
  for (std::size_t level = 0; level < frames.size() && level < limit; ++level) Out(DescribeFrame(level));
  // With five frames and a limit of 2, levels 0 and 1 are printed and then this notice. Why the
  // walk ended is told only when no frame was held back.
  if (limit < frames.size())
    Out("(More stack frames follow...)");
  else if (!framesEnd_.empty() && frames.size() > 1)
    Out("Backtrace stopped: " + framesEnd_);
}

void Debugger::SelectFrame(const std::string& command, const std::string& rest) {
  // The walk comes first because it may reset selected_, which the default level and the moves
  // below start from.
  const std::size_t count = Frames().size();
  std::size_t n = 0;
  if (!Count(rest, command == "frame" || command == "f" ? selected_ : 1, n)) {
    Refuse(command + ": bad number '" + rest + "'");
    return;
  }
  std::size_t level = n;
  if (command == "up") {
    if (selected_ + 1 >= count) {
      Refuse("up: initial frame selected; you cannot go up");
      return;
    }
    // Moving too far stops at the outermost frame: with five frames and level 3 selected, "up 4"
    // gives min(7, 4) = 4.
    level = std::min(selected_ + n, count - 1);
  } else if (command == "down") {
    if (selected_ == 0) {
      Refuse("down: bottom (innermost) frame selected; you cannot go down");
      return;
    }
    // The comparison keeps the unsigned subtraction from wrapping: "down 5" from level 2 selects
    // level 0.
    level = n > selected_ ? 0 : selected_ - n;
  } else if (level >= count) {
    Refuse("frame: no frame at level " + rest);
    return;
  }
  selected_ = level;
  Out(DescribeFrame(level));
  if (const LineRow* row = LineCovering(Selected().LookupPc())) Out(LineText(*row));
}

void Debugger::Finish() {
  const std::vector<FrameState>& frames = Frames();
  if (selected_ + 1 >= frames.size()) {
    Refuse("finish: not meaningful in the outermost frame");
    return;
  }
  // Copies, because the stored walk can be replaced once the target runs.
  const FrameState finished = frames[selected_];
  const FrameState caller = frames[selected_ + 1];
  const DwarfFunction* function = FunctionOf(finished);
  Out("Run till exit from " + DescribeFrame(selected_));
  DkLowLevelBreakRequest request{};
  request.location = {kMemoryZone, 0, caller.pc};
  request.text = "finish";
  intptr_t handle = 0;
  if (!Check("DriverSetLowLevelBreak", entries_.DriverSetLowLevelBreak(&request, &handle))) return;
  // A recursive call arrives at the same return address deeper in the stack: only the
  // caller's own stack pointer is the return.
  Stop stop;
  // If the caller's stack pointer is 0x200, an arrival with 0x1F0 belongs to an inner call and the
  // run goes on; one with 0x200 ends it. Any other stop also ends the loop.
  do {
    stop = Continue(UINT64_MAX);
  } while (stop == Stop::Breakpoint && Pc() == caller.pc && ReadRegisters().sp < caller.sp);
  // Removed whatever ended the run, so an interrupted finish does not keep its breakpoint.
  entries_.DriverClearLowLevelBreak(handle);
  const bool returned = stop == Stop::Breakpoint && Pc() == caller.pc;
  Report(returned ? Stop::Steps : stop);
  if (!returned || !function) return;
  const uint64_t size = Program().Info().SizeOf(function->returnType);
  const Registers r = ReadRegisters();
  // No address is given, as the value comes from registers.
  HostValue value{function->returnType, {}, std::nullopt};
  if (size == 1) {
    value.bytes = {r.a};
  } else if (size == 2) {
    // X holds the high byte first: 0x1234 becomes the bytes 0x12, 0x34.
    value.bytes = {static_cast<uint8_t>(r.x >> 8), static_cast<uint8_t>(r.x)};
  } else {
    // A size of 0 prints nothing at all.
    if (size) Out("Value returned: not shown (" + std::to_string(size) + " bytes)");
    return;
  }
  Out("Value returned: " + Values().Format(value));
}

void Debugger::InfoFrame() {
  const FrameState& frame = Selected();
  const DwarfFunction* function = FunctionOf(frame);
  Out("Stack level " + std::to_string(selected_) + ", frame at 0x" + Hex(frame.cfa, 4) + ":");
  std::string where = " pc = 0x" + Hex(frame.pc, 4);
  if (function) where += " in " + function->name;
  if (const LineRow* row = LineCovering(frame.LookupPc()))
    where += " (" + BaseName(row->file) + ":" + std::to_string(row->line) + ")";
  // The caller's pc is this frame's return address; the outermost frame has none to show.
  if (selected_ + 1 < frames_.size()) where += "; saved pc = 0x" + Hex(frames_[selected_ + 1].pc, 4);
  Out(where);
  if (selected_ + 1 < frames_.size()) Out(" called by frame at 0x" + Hex(frames_[selected_ + 1].cfa, 4));
  if (selected_ > 0) Out(" caller of frame at 0x" + Hex(frames_[selected_ - 1].cfa, 4));
  Out(" stack pointer 0x" + Hex(frame.sp, 4) + ", args: " + FrameArguments(frame));
}

void Debugger::InfoVariables(bool arguments) {
  const FrameState& frame = Selected();
  const DwarfFunction* function = FunctionOf(frame);
  const ValueReader values = Values();
  bool any = false;
  if (function)
    for (const auto& variable : function->variables) {
      // One loop serves both commands: the flag keeps either the parameters or the other
      // variables.
      if (variable.parameter != arguments) continue;
      HostValue value;
      std::string error;
      Out(variable.name + " = " +
          (values.Read(variable, frame, function, value, error) ? values.Format(value) : error));
      any = true;
    }
  // Also the answer when the frame has no debug information.
  if (!any) Out(arguments ? "No arguments." : "No locals.");
}

void Debugger::Print(const std::string& format, const std::string& expression) {
  if (format.size() > 2 || (format.size() == 2 && !std::strchr("xdc", format[1]))) {
    Refuse("print: unknown format '" + format + "'");
    return;
  }
  const char letter = format.size() == 2 ? format[1] : 0;
  HostValue value;
  std::string error;
  const ValueReader values = Values();
  switch (EvaluateExpression(expression, values, Selected(), value, error)) {
    case ExpressionResult::Value: Out(expression + " = " + values.Format(value, letter)); return;
    case ExpressionResult::Error: Refuse("print: " + error); return;
    case ExpressionResult::UnknownName: break;
  }
  // Reached only for names the frame does not know. The kernel reports failure inside its text,
  // marked by a prefix that is cut off before the message is shown.
  const std::string shown = EvaluateInKernel(expression);
  if (shown.starts_with(kEvaluationError)) {
    Refuse("print: " + shown.substr(kEvaluationError.size()));
    return;
  }
  int64_t number = 0;
  // A result that is no number ignores the letter and is printed as the kernel wrote it.
  if (letter && EvaluateNumber(expression, number, error)) {
    char text[32];
    if (letter == 'x') std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(number));
    if (letter == 'd') std::snprintf(text, sizeof text, "%lld", static_cast<long long>(number));
    // The low byte is printed as a signed number, so 200 appears as -56.
    if (letter == 'c') std::snprintf(text, sizeof text, "%d", static_cast<int8_t>(number));
    Out(expression + " = " + text);
    return;
  }
  Out(expression + " = " + shown);
}

}  // namespace qvuehost
