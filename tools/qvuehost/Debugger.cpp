// The debugger's session and commands. A run goes through the driver's go entry with the
// cycle limit set in the driver, which counts the instructions; a traced run, a count of
// steps, or a driver without the two options goes instruction by instruction through the
// step entry, the host watching the limit and counting. A breakpoint is a low-level break
// of the driver.
#include "tools/qvuehost/Debugger.h"

#include "tools/qvuehost/HostDebugger.h"

#include "platform/kernel/Kernel.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfPersistentStorage.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/CallJournal.h"
#include "tools/qvuehost/DriverLibrary.h"
#include "tools/qvuehost/HostInspection.h"
#include "tools/qvuehost/HostLines.h"
#include "tools/qvuehost/HostSignals.h"
#include "tools/qvuehost/ProgramImage.h"

#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

using platform::kernel::LineRow;

namespace {

enum ExitStatus { kReached = 0, kNotReached = 1, kUnusable = 2, kInternalError = 3 };

constexpr uint8_t kBreakOpcode = 0x8B;
// A download goes in writes of at most this many bytes, as a host's loader would.
constexpr std::size_t kDownloadChunk = 256;
// A go lasts at most this many cycles, so that an interrupt from the terminal ends a run
// that never stops within a fraction of a second.
constexpr uint64_t kGoSlice = uint64_t(1) << 24;

}  // namespace

namespace qvuehost {

void Out(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
}

void Error(const std::string& line) { std::fprintf(stderr, "qvuehost: %s\n", line.c_str()); }

std::string Hex(uint64_t value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

bool ParseCount(const std::string& text, uint64_t& value) {
  return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc() &&
         std::to_string(value) == text;
}

bool Debugger::Check(const char* entry, int64_t result) {
  if (result == 0)
    return true;
  Error(std::string(entry) + " answered " + std::to_string(result));
  failed_ = true;
  return false;
}

bool Debugger::Read(int32_t zone, uint64_t address, uint8_t* bytes, int32_t count) {
  const DkKernelLocation at{zone, 0, address};
  std::vector<uint8_t> status(static_cast<std::size_t>(count));
  const int16_t result = entries_.DriverMemoryRead(&at, count, bytes, status.data());
  if (result != 0)
    readFailure_ = result;
  return result == 0 && std::all_of(status.begin(), status.end(), [](uint8_t s) { return s == 0; });
}

bool Debugger::Write(int32_t zone, uint64_t address, const uint8_t* bytes, int32_t count) {
  const DkKernelLocation at{zone, 0, address};
  return entries_.DriverMemoryWrite(&at, count, bytes, nullptr) == 0;
}

// Most significant byte first, as the target keeps multi-byte values.
uint32_t Debugger::ReadNumber(int32_t zone, uint64_t address, int32_t count) {
  uint8_t bytes[4] = {};
  Read(zone, address, bytes, count);
  uint32_t value = 0;
  for (int32_t i = 0; i < count; ++i)
    value = value << 8 | bytes[i];
  return value;
}

Registers Debugger::ReadRegisters() {
  Registers r;
  r.a = static_cast<uint8_t>(ReadNumber(kRegisterZone, 0, 1));
  r.x = static_cast<uint16_t>(ReadNumber(kRegisterZone, 2, 2));
  r.y = static_cast<uint16_t>(ReadNumber(kRegisterZone, 4, 2));
  r.sp = static_cast<uint16_t>(ReadNumber(kRegisterZone, 6, 2));
  r.pc = Pc();
  r.cc = static_cast<uint8_t>(ReadNumber(kRegisterZone, 12, 1));
  return r;
}

uint64_t Debugger::Cycles() {
  uint32_t words[2] = {};
  entries_.DriverGetCycleCounter(words);
  return uint64_t(words[1]) << 32 | words[0];
}

uint64_t Debugger::Instructions() {
  if (!driverCounts_)
    return instructions_;
  char text[kOptionBuffer] = {};
  entries_.DriverSetOption("instruction_count", 0, text);
  return std::strtoull(text, nullptr, 10);
}

bool Debugger::SetDriverCycleLimit(uint64_t cycles) {
  char text[kOptionBuffer] = {};
  std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(cycles));
  return entries_.DriverSetOption("cycle_limit", 0, text) == 0;
}

bool Debugger::Start(const ProgramImage& image) {
  platform::kernel::Kernel& kernel = platform::kernel::TheKernel();
  if (!Check("DriverInit", entries_.DriverInit(kernel.Table())))
    return false;
  if (!GuiModule("IfStartGuiModule"))
    return false;
  // The driver's own options follow "--"; without them the simulator is asked for.
  std::vector<const char*> arguments;
  for (const std::string& argument : options_.driverArguments)
    arguments.push_back(argument.c_str());
  if (arguments.empty())
    arguments = {"-d", "sim"};
  if (!options_.debugger.deviceFile.empty()) {
    arguments.push_back("-p");
    arguments.push_back(options_.debugger.deviceFile.c_str());
  }
  if (!Check("DriverSetup", entries_.DriverSetup(static_cast<int32_t>(arguments.size()), arguments.data())) ||
      !Check("DriverStartSession", entries_.DriverStartSession()))
    return false;
  // The kernel tells the driver where the program lies (the emulator collects its data
  // channels over it).
  std::vector<platform::kernel::Kernel::MemoryRange> ranges;
  for (const auto& [address, block] : image.blocks) {
    const bool data = image.dataBlocks.count(address) != 0;
    ranges.push_back({data ? "DATA" : "CODE", {kMemoryZone, 0, address}, {kMemoryZone, 0, address + block.size() - 1},
                      data ? kDataRangeKind : kCodeRangeKind});
  }
  kernel.SetMemoryRanges(std::move(ranges));
  if (!Check("DriverLoadApplicationBegin", entries_.DriverLoadApplicationBegin(options_.program.c_str())))
    return false;
  std::size_t bytes = 0;
  for (const auto& [address, block] : image.blocks) {
    for (std::size_t done = 0; done < block.size(); done += kDownloadChunk) {
      const DkKernelLocation at{kMemoryZone, 0, address + done};
      const auto count = static_cast<int32_t>(std::min(kDownloadChunk, block.size() - done));
      if (!Check("DriverMemoryWrite", entries_.DriverMemoryWrite(&at, count, block.data() + done, nullptr)))
        return false;
    }
    bytes += block.size();
  }
  const DkKernelLocation entry{kMemoryZone, 0, image.entry.value_or(0)};
  if (!Check("DriverLoadApplicationEnd", entries_.DriverLoadApplicationEnd(image.entry ? &entry : nullptr)) ||
      !Check("DriverReset", entries_.DriverReset()))
    return false;
  SendEvent(7);
  SendEvent(10);
  char probe[kOptionBuffer] = {};
  driverCounts_ = entries_.DriverSetOption("instruction_count", 0, probe) == 0 && SetDriverCycleLimit(UINT64_MAX);
  Out("downloaded " + BaseName(options_.program) + ": " + std::to_string(bytes) + " bytes in " +
      std::to_string(image.blocks.size()) + (image.blocks.size() == 1 ? " block" : " blocks"));
  if (options_.debugger.sp) {
    const uint8_t sp[2] = {static_cast<uint8_t>(*options_.debugger.sp >> 8),
                           static_cast<uint8_t>(*options_.debugger.sp)};
    if (!Write(kRegisterZone, 6, sp, 2)) {
      Error("the stack pointer cannot be set");
      failed_ = true;
      return false;
    }
  }
  if (!options_.macros.empty() && !RunMacroCalls(options_.macros, &Out))
    failed_ = true;
  return true;
}

bool Debugger::End() {
  for (HostBreakpoint& breakpoint : breaks_.All())
    Disarm(breakpoint);
  for (int32_t code : {12, 20, 11})
    SendEvent(code);
  // The windows the closing session shuts close at the GUI's next idle moment.
  SettleGui();
  const bool stopped = Check("DriverStop", entries_.DriverStop());
  const bool shutDown = GuiModule("IfShutDownGuiModule");
  return stopped && shutDown;
}

bool Debugger::GuiModule(const char* name) {
  if (!IfUsingModeIsGUI() || !library_)
    return true;
  const std::optional<int> result = CallGuiModule(library_, name);
  if (!result || *result == 1)
    return true;
  Error(std::string(name) + " answered " + std::to_string(*result));
  failed_ = true;
  return false;
}

Stop Debugger::Continue(uint64_t steps) {
  hostInterrupted = 0;
  frames_.clear();
  for (;;) {
    SendEvent(1);
    const bool whole = steps == UINT64_MAX && !options_.debugger.trace;
    const Stop stop = whole && driverCounts_ ? Go() : whole ? GoThrough() : StepThrough(steps);
    SendEvent(0);
    // A condition looks at the stack of this stop, not of the one before.
    frames_.clear();
    lastWatch_ = 0;
    if (stop != Stop::Breakpoint || StopsHere())
      return stop == Stop::Breakpoint && lastWatch_ ? Stop::Watchpoint : stop;
    // A breakpoint whose condition does not hold lets a run go on; a count of steps ends.
    if (steps != UINT64_MAX)
      return Stop::Steps;
  }
}

std::optional<Stop> Debugger::Ended(int16_t result, int32_t pending) {
  if (pending > 0)
    return Stop::Breakpoint;
  if (result == 2)
    return Stop::UserBreakpoint;
  if (result == 0)
    return std::nullopt;
  // A hardware driver's refusal is its own failure, not the program's.
  if (!driverCounts_ && result < 0) {
    Check("DriverStep", result);
    return Stop::Fault;
  }
  return AtBreakInstruction() ? Stop::BreakInstruction : Stop::Fault;
}

bool Debugger::AtBreakInstruction() {
  uint8_t opcode = 0;
  return Read(kMemoryZone, Pc(), &opcode, 1) && opcode == kBreakOpcode;
}

Stop Debugger::Go() {
  const std::optional<uint64_t>& limit = options_.debugger.maxCycles;
  for (;;) {
    if (hostInterrupted || hostTerminated)
      return Stop::Interrupted;
    const uint64_t cycles = Cycles();
    if (limit && cycles >= *limit)
      return Stop::CycleLimit;
    uint64_t stopAt = cycles + std::min(kGoSlice, UINT64_MAX - cycles);
    if (limit)
      stopAt = std::min(stopAt, *limit);
    // A driver that took the limit at the start does not refuse it later; if it does,
    // stepping still reaches the stop.
    if (!SetDriverCycleLimit(stopAt))
      return StepThrough(UINT64_MAX);
    int32_t pending = 0;
    const int16_t result = entries_.DriverGo(&pending);
    if (const std::optional<Stop> stop = Ended(result, pending))
      return *stop;
  }
}

Stop Debugger::StepThrough(uint64_t steps) {
  const std::optional<uint64_t>& limit = options_.debugger.maxCycles;
  // Each step reads the counter once: its value after one step is the next one's before.
  uint64_t cycles = Cycles();
  for (uint64_t n = 0; n < steps; ++n) {
    if (hostInterrupted || hostTerminated)
      return Stop::Interrupted;
    if (limit && cycles >= *limit)
      return Stop::CycleLimit;
    if (options_.debugger.trace)
      Out(ReadRegisters().Line());
    const uint64_t before = cycles;
    const uint32_t from = driverCounts_ ? 0 : Pc();
    int32_t pending = 0;
    const int16_t result = entries_.DriverStep(&pending);
    cycles = Cycles();
    // A driver that counts no instructions steps onto a BREAK without leaving it.
    if (!driverCounts_ && result == 0 && pending == 0 && Pc() == from && AtBreakInstruction())
      return Stop::BreakInstruction;
    if (cycles != before)
      ++instructions_;
    if (const std::optional<Stop> stop = Ended(result, pending))
      return *stop;
  }
  return Stop::Steps;
}

void Debugger::Report(Stop stop) {
  const DkKernelLocation pc{kMemoryZone, 0, Pc()};
  const std::string at = "stopped at " + PlaceInKernel(pc);
  switch (stop) {
  case Stop::Breakpoint: Out(at + ": breakpoint"); break;
  case Stop::UserBreakpoint:
    Out(at + ": user breakpoint");
    ShowHits();
    break;
  case Stop::Watchpoint:
    Out(at + ": watchpoint " + std::to_string(lastWatch_));
    for (const std::string& line : watchReport_)
      Out(line);
    break;
  case Stop::BreakInstruction: Out(at + ": BREAK instruction"); break;
  case Stop::Fault:
    Out(at + ": the instruction cannot be executed");
    failed_ = true;
    break;
  case Stop::CycleLimit:
    Out(at + ": cycle limit " + std::to_string(*options_.debugger.maxCycles) + " reached");
    failed_ = true;
    break;
  case Stop::Steps: Out("at " + PlaceInKernel(pc)); break;
  case Stop::Interrupted:
    Out(at + ": interrupted");
    failed_ = true;
    break;
  }
  if (const LineRow* row = LineCovering(pc.address))
    Out(LineText(*row));
}

// A script of commands, as from the terminal; false for a "quit" in it.
bool Debugger::Source(const std::string& file) {
  constexpr int kDeepestSource = 8;
  std::ifstream script(file);
  if (!script) {
    Refuse("source: cannot read " + file);
    return true;
  }
  if (sourceDepth_ == kDeepestSource) {
    Refuse("source: scripts nested deeper than " + std::to_string(kDeepestSource));
    return true;
  }
  ++sourceDepth_;
  bool going = true;
  for (std::string line; going && !hostTerminated && std::getline(script, line);)
    going = Command(line);
  --sourceDepth_;
  return going;
}

// Over a call: a break of its own after the call instruction, taken away again.
Stop Debugger::OverInstruction() {
  const uint32_t pc = Pc();
  uint8_t bytes[8] = {};
  std::string text;
  uint32_t length = 0;
  if (!Read(kMemoryZone, pc, bytes, sizeof bytes) || !DisassembleStm8(bytes, sizeof bytes, text, length) ||
      text.rfind("call", 0) != 0)
    return Continue(1);
  DkLowLevelBreakRequest request{};
  request.location = {kMemoryZone, 0, pc + length};
  request.text = "next";
  intptr_t handle = 0;
  if (!Check("DriverSetLowLevelBreak", entries_.DriverSetLowLevelBreak(&request, &handle)))
    return Stop::Fault;
  Stop stop = Continue(1);
  if (stop == Stop::Steps)
    stop = Continue(UINT64_MAX);
  entries_.DriverClearLowLevelBreak(handle);
  // Arriving after the call is where "next" ends, not a breakpoint of the user's.
  return stop == Stop::Breakpoint && Pc() == pc + length ? Stop::Steps : stop;
}

// Code without lines (the library's) is stepped through; the bound keeps a program that
// never reaches a line again from holding the session.
Stop Debugger::StepLine(bool over, bool onward) {
  constexpr uint64_t kInstructionBound = 10'000'000;
  const LineRow* from = LineCovering(Pc());
  // Going on past smaller lines holds inside this frame only: a return to the caller ends
  // it at the caller's line, whatever its number. The frame's CFA is the caller's stack
  // pointer; without a frame table the stack pointer gives no bound.
  const std::vector<FrameState>& frames = Frames();
  const uint32_t returned = frames.size() > 1 ? frames[0].cfa : UINT32_MAX;
  for (uint64_t i = 0; i < kInstructionBound; ++i) {
    const Stop stop = over ? OverInstruction() : Continue(1);
    if (stop != Stop::Steps)
      return stop;
    const LineRow* row = LineStartingAt(Pc());
    if (!row)
      continue;
    const bool inCaller = onward && ReadRegisters().sp >= returned;
    if (!from || row->file != from->file || inCaller ||
        (onward ? row->line > from->line : row->line != from->line))
      return Stop::Steps;
  }
  return Stop::Steps;
}

HostTarget Debugger::Target() {
  return {
      [this](uint64_t at, uint8_t* bytes, int32_t count) { return Read(kMemoryZone, at, bytes, count); },
      [this](uint64_t at, const uint8_t* bytes, int32_t count) { return Write(kMemoryZone, at, bytes, count); },
      [this](uint32_t at, uint8_t* bytes, int32_t count) { return Read(kRegisterZone, at, bytes, count); },
      [this](uint32_t at, const uint8_t* bytes, int32_t count) { return Write(kRegisterZone, at, bytes, count); },
  };
}

bool Debugger::Command(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  if (!(words >> command) || command[0] == '#')
    return true;
  std::string rest;
  std::getline(words >> std::ws, rest);
  if (command == "quit")
    return false;
  if (command == "break" || command == "b" || command == "tbreak") {
    SetBreak(rest, command == "tbreak");
  } else if (command == "watch" || command == "rwatch" || command == "awatch") {
    SetWatch(command, rest);
  } else if (command == "info" && (rest == "breakpoints" || rest == "break" || rest == "b")) {
    for (const std::string& row : breaks_.Table())
      Out(row);
  } else if (command == "delete" || command == "disable" || command == "enable") {
    ForBreakpoints(command, rest);
  } else if (command == "bp") {
    UserBreakpoints(rest);
  } else if (command == "hits") {
    ShowHits();
  } else if (command == "run" || command == "continue" || command == "c") {
    Report(Continue(UINT64_MAX));
  } else if (command == "stepi" || command == "si") {
    uint64_t steps = 1;
    if (!rest.empty() && (std::from_chars(rest.data(), rest.data() + rest.size(), steps).ec != std::errc() || !steps)) {
      Error(command + ": bad count '" + rest + "'");
      failed_ = true;
      return true;
    }
    Report(Continue(steps));
  } else if (command == "nexti" || command == "ni") {
    Report(OverInstruction());
  } else if (command == "step" || command == "s" || command == "next" || command == "n") {
    Report(StepLine(command[0] == 'n'));
  } else if (command == "condition") {
    SetCondition(rest);
  } else if (command == "until" || command == "u") {
    Report(rest.empty() ? StepLine(true, true) : RunTo(rest));
  } else if (command == "reset") {
    frames_.clear();
    if (Check("DriverReset", entries_.DriverReset())) {
      SendEvent(2);
      Report(Stop::Steps);
    }
  } else if (command == "source") {
    return Source(rest);
  } else if (command == "regs") {
    readFailure_ = 0;
    const Registers registers = ReadRegisters();
    if (readFailure_ != 0) {
      Refuse("regs: DriverMemoryRead answered " + std::to_string(readFailure_));
      return true;
    }
    Out("PC     A  X    Y    SP   CC");
    Out(registers.Line());
  } else if (command == "list" || command == "l") {
    if (std::string error; !lister_.List(rest, Pc(), &Out, error))
      Refuse("list: " + error);
  } else if (command == "disassemble") {
    if (std::string error; !DisassembleFunction(rest, Pc(), Target().readMemory, &Out, error))
      Refuse("disassemble: " + error);
  } else if (command == "info" && (rest.starts_with("registers") || rest.starts_with("reg "))) {
    const std::string names = rest.substr(std::min(rest.find(' '), rest.size()));
    if (std::string error; !ShowRegisters(Target(), names, &Out, error))
      Refuse("info registers: " + error);
  } else if (command.starts_with("x/")) {
    if (std::string error; !Examine(Target(), std::string_view(command).substr(2), rest, &Out, error))
      Refuse("x: " + error);
  } else if (command == "set") {
    std::string assignment = rest;
    for (const char* word : {"var ", "variable "})
      if (assignment.starts_with(word))
        assignment = assignment.substr(std::string_view(word).size());
    frames_.clear();
    if (std::string error; !SetValue(Target(), Evaluator(), assignment, error))
      Refuse("set: " + error);
  } else if (command == "backtrace" || command == "bt" || command == "where") {
    Backtrace(rest);
  } else if (command == "frame" || command == "f" || command == "up" || command == "down") {
    SelectFrame(command, rest);
  } else if (command == "finish") {
    Finish();
  } else if (command == "info" && (rest == "frame" || rest == "f")) {
    InfoFrame();
  } else if (command == "info" && (rest == "locals" || rest == "args")) {
    InfoVariables(rest == "args");
  } else if (command == "print" || command == "p" || command.starts_with("print/") || command.starts_with("p/")) {
    Print(command.substr(std::min(command.find('/'), command.size())), rest);
  } else if (command == "cycles") {
    uint32_t words[2] = {};
    if (const int16_t result = entries_.DriverGetCycleCounter(words); result != 0) {
      Refuse("cycles: DriverGetCycleCounter answered " + std::to_string(result));
      return true;
    }
    Out("cycles: " + std::to_string(uint64_t(words[1]) << 32 | words[0]) + ", instructions: " +
        std::to_string(Instructions()));
  } else if (command == "window") {
    ShowWindow(rest);
  } else if (command == "check") {
    CheckRow(rest);
  } else if (command == "column") {
    ClickColumn(rest);
  } else if (command == "menu") {
    Menu(rest);
  } else if (command == "listview") {
    ListView(rest);
  } else if (command == "timeline") {
    Timeline(rest);
  } else if (command == "trace") {
    Trace(rest);
  } else if (command == "coverage") {
    Coverage(rest);
  } else if (command == "profile") {
    Profile(rest);
  } else if (command == "callstack") {
    CallStack(rest);
  } else if (command == "log") {
    Log(rest);
  } else if (command == "rpc") {
    Rpc(rest);
  } else if (command == "command") {
    RouteCommand(rest);
  } else if (command == "editor") {
    Editor(rest);
  } else if (command == "answer-file") {
    AnswerFile(rest);
  } else if (command == "dialog") {
    ScriptNextDialog(rest);
  } else if (command == "sheet") {
    ScriptNextSheet(rest);
  } else {
    Error("unknown command '" + command + "'");
    failed_ = true;
  }
  SettleGui();
  return true;
}

void Debugger::RunUntil(const std::string& symbol) {
  if (!SetBreak(symbol, false))
    return;
  const Stop stop = Continue(UINT64_MAX);
  Report(stop);
  if (stop != Stop::Breakpoint)
    failed_ = true;
  Command("regs");
  Command("cycles");
}

}  // namespace qvuehost

using namespace qvuehost;

struct DebuggerSession::Parts {
  std::optional<ProgramImage> image;
  DriverLibrary library;
  std::unique_ptr<Debugger> debugger;
};

namespace {

// A file that does not exist yet is an empty storage; empty text when it reads, else why not.
std::string ReadStorageFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error))
    return error ? error.message() : std::string();
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return "it cannot be opened";
  std::ostringstream text;
  text << file.rdbuf();
  IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  if (!storage || !storage->FromText(text.str()))
    return "a line is not SECTION, KEY, number or stream, VALUE";
  return std::string();
}

bool WriteStorageFile(const std::string& path) {
  const IfPersistentStorage* storage = IfPersistentStorage::Open("Debug");
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << (storage ? storage->ToText() : std::string());
  file.close();
  return !file.fail();
}

}  // namespace

DebuggerSession::DebuggerSession(const HostOptions& options) : options_(options), parts_(std::make_unique<Parts>()) {}

DebuggerSession::~DebuggerSession() { End(); }

bool DebuggerSession::End() {
  // A library that could not be opened is left as it is.
  if (!parts_->debugger)
    return true;
  bool ended = parts_->debugger->End();
  failed_ = parts_->debugger->Failed();
  const std::string& storage = options_.debugger.storage;
  if (!storage.empty() && !WriteStorageFile(storage)) {
    Error("cannot write the storage file " + storage);
    failed_ = true;
    ended = false;
  }
  parts_->debugger.reset();
  platform::kernel::TheKernel().SetDriver(nullptr);
  // As the IDE does, the windows the library made are closed before it goes.
  IfDesktop::Instance().CloseAll();
  std::fflush(stdout);
  dlclose(parts_->library.handle);
  return ended;
}

bool DebuggerSession::ReadProgram() {
  platform::kernel::Kernel& kernel = platform::kernel::TheKernel();
  kernel.SetVersion(options_.kernelMajor, options_.kernelMinor);
  kernel.SetLogSink([](const std::string& line) { std::fprintf(stderr, "kernel: %s\n", line.c_str()); });
  kernel.SetDisassembler(&DisassembleStm8);
  platform::orvikcore::SetUsingMode(options_.mode);
  for (int answer : options_.answers)
    platform::ScriptAnswer(answer);
  const std::string& storage = options_.debugger.storage;
  if (const std::string why = storage.empty() ? std::string() : ReadStorageFile(storage); !why.empty()) {
    Error("cannot read the storage file " + storage + ": " + why);
    return false;
  }

  std::string error;
  parts_->image = ReadProgramImage(options_.program, error);
  if (!parts_->image) {
    Error("cannot read " + options_.program + ": " + error);
    return false;
  }
  if (parts_->image->elf && !kernel.Program().LoadElf(options_.program, error)) {
    Error("cannot read the symbols of " + options_.program + ": " + error);
    return false;
  }
  for (const std::string& warning : kernel.Program().Warnings())
    Error("warning: " + options_.program + ": " + warning);
  // The interrupt lines of the device name their registers, which the driver asks the
  // kernel for.
  const std::string& device = options_.debugger.deviceFile;
  if (!device.empty() && !kernel.Registers().LoadDeviceFile(device, kernel.Zones(), error)) {
    Error("cannot read the registers of " + device + ": " + error);
    return false;
  }
  return true;
}

bool DebuggerSession::Start() {
  std::string error;
  bool loaded = false;
  if (!OpenDriverLibrary(options_.driver, parts_->library, error, loaded)) {
    Error(error);
    return false;
  }
  platform::kernel::TheKernel().SetDriver(&parts_->library.entries);
  CatchHostSignals();
  parts_->debugger = std::make_unique<Debugger>(options_, parts_->library.entries, parts_->library.handle);
  return parts_->debugger->Start(*parts_->image);
}

bool DebuggerSession::Command(const std::string& line) { return parts_->debugger->Command(line); }

void DebuggerSession::RunUntil(const std::string& symbol) { parts_->debugger->RunUntil(symbol); }

bool DebuggerSession::Failed() const { return failed_ || (parts_->debugger && parts_->debugger->Failed()); }

int RunDebugger(const HostOptions& options) {
  DebuggerSession session(options);
  if (!session.ReadProgram())
    return kUnusable;
  std::istream* commands = &std::cin;
  std::ifstream script;
  if (!options.debugger.script.empty()) {
    script.open(options.debugger.script);
    if (!script) {
      Error("cannot read " + options.debugger.script);
      return kUnusable;
    }
    commands = &script;
  }
  // What no entry of the driver answered for: a loud stop of a part not built yet, or a
  // fault, reached through the windows, menus and dialogs the host works directly.
  std::string line = "the start";
  try {
    if (!session.Start())
      return kUnusable;
    if (!options.debugger.until.empty()) {
      line = "the run until " + options.debugger.until;
      session.RunUntil(options.debugger.until);
    } else {
      while (!hostTerminated && std::getline(*commands, line))
        if (!session.Command(line))
          break;
    }
  } catch (...) {
    // The driver's state is unknown after this: it is neither stopped nor unloaded.
    platform::kernel::TheKernel().SetDriver(nullptr);
    std::fflush(stdout);
    Error("internal error: an exception left the driver in '" + line + "'" + Thrown(std::current_exception()));
    return kInternalError;
  }
  session.End();
  if (hostTerminated) {
    Error("terminated");
    return kNotReached;
  }
  return session.Failed() ? kNotReached : kReached;
}
