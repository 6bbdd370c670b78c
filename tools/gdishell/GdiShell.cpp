// gdishell's commands.
#include "tools/gdishell/GdiShell.h"

#include "driver/hardware/breakpoints/TdRunArming.h"
#include "tools/qvuehost/ProgramImage.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <thread>

namespace {

// Interprets one command line at a time against a debug library session. Execute handles log, cmd,
// open and close itself and passes the other verbs to Dispatch while a collector routes library
// messages to the printer. The wrapper is the session and the breakpoint list works on it, so the
// list is always released first. Result codes go through Checked, which latches dead_ on a hard
// failure; Connected then turns commands away until the next open. The run, step and stop commands
// share one stop report.
constexpr auto kPollPeriod = std::chrono::milliseconds(50);

// Takes decimal, hexadecimal and octal by prefix: "16" is 16, "0x10" is 16 and "010" is 8. Signs
// are refused up front because strtoull would accept "-1" and wrap it to a huge value. Trailing
// characters, as in "12z", make it fail, though value has been written by then.
bool ShellNumber(const std::string& text, uint64_t& value) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  char* end = nullptr;
  value = std::strtoull(text.c_str(), &end, 0);
  return *end == 0;
}

// The digit count is a minimum: 0x8000 at 6 digits gives "008000", while a wider value is printed
// whole. The buffer holds the 16 digits a 64-bit value can need.
std::string ShellHex(uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

// Kind 0 is a break on execution; 1, 2 and 3 are the read, write and read-write watches that Watch
// chooses.
DbuMachineBreak ShellRequest(uint64_t address, uint32_t kind, const std::string& name) {
  DbuMachineBreak request;
  request.location.address = address;
  request.kind = kind;
  request.name = name;
  return request;
}

}  // namespace

void GdiShell::Printer::operator()(const std::string& text) { out << "gdi: " << text << "\n"; }

GdiShell::~GdiShell() {
  // Destroying the list takes its breakpoints out of the target through the wrapper, so the
  // wrapper must still exist here.
  list_.reset();
  wrapper_.reset();
}

// Blank lines and lines whose first word starts with "#" succeed without doing anything. A "#"
// further along is an ordinary part of the command.
bool GdiShell::Execute(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  if (words.empty() || words[0][0] == '#') return true;
  if (words[0] == "log") {
    // The comma operator prints the message and then yields false; the same form serves for
    // failures throughout the class.
    if (words.size() != 2) return out_ << "usage: log FILE\n", false;
    // Remembered even with nothing open, so that Open can apply it to each wrapper made later.
    logPath_ = words[1];
    if (wrapper_) wrapper_->OpenLog(logPath_);
    return true;
  }
  if (words[0] == "cmd") {
    // Cuts the text out of the raw line, not the split words, so spacing inside it survives. For
    // "cmd  a  b" the search starts at 3, finds text at 5 and passes "a  b". With nothing after
    // the verb the text is empty.
    const std::size_t at = line.find("cmd") + 3;
    return Command(line.substr(line.find_first_not_of(" \t", at) == std::string::npos ? line.size()
                                                                                        : line.find_first_not_of(" \t", at)));
  }
  // These two replace or end the wrapper, so no collector of this line may outlive it.
  if (words[0] == "open") return Open(words);
  if (!wrapper_) return out_ << words[0] << ": nothing is open\n", false;
  // A close with extra words goes on to Dispatch, which has no such verb and refuses it.
  if (words[0] == "close" && words.size() == 1) return Close();
  // Has to live until Dispatch returns, so that messages raised during the command reach the
  // printer.
  TdGdiApi::GdiWrapper::MessageCollector collector(*wrapper_, printer_);
  return Dispatch(words);
}

// Zero is success. A result such as -1 fails this command alone, while -2 also sets dead_ and so
// fails the ones that follow.
bool GdiShell::Checked(int16_t result, const char* what) {
  if (result == 0) return true;
  out_ << what << ": failed (" << result << ")\n";
  if (result == -2) dead_ = true;
  return false;
}

// Refuses without calling the library, printing the fixed code -1. Only Open clears the state.
bool GdiShell::Connected(const char* what) {
  if (!dead_) return true;
  out_ << what << ": failed (-1)\n";
  return false;
}

// Needs a wrapper, which Execute has checked. Verbs that take no arguments also test the word
// count, so "reset now" drops through to the unknown-command message.
bool GdiShell::Dispatch(const std::vector<std::string>& words) {
  const std::string& verb = words[0];
  if (!Connected(verb.c_str())) return false;
  const bool single = words.size() == 1;
  if (verb == "connect" && single) {
    // Connect answers with a truth value, not a result code, so its failure does not pass through
    // Checked and leaves dead_ alone.
    if (!wrapper_->Connect()) return out_ << "connect: failed\n", false;
    out_ << "connected: " << wrapper_->GetVersionText() << ", " << wrapper_->GetLibraryText() << "\n";
    return true;
  }
  if (verb == "download") return Download(words);
  if (verb == "reset" && single) return Checked(wrapper_->Reset(), "reset");
  if (verb == "regs" && single) return Registers();
  if (verb.rfind("x/", 0) == 0) return Examine(words);
  if (verb == "break") return Break(words, true);
  if (verb == "clear") return Break(words, false);
  if (verb == "watch") return Watch(words);
  if (verb == "run" && single) return Run();
  if (verb == "step" && single) return Step();
  if (verb == "stop" && single) return Checked(wrapper_->Stop(), "stop") && ReportStop();
  if (verb == "map" && single) return Map();
  out_ << "unknown command: " << verb << " (open MCU MODE, connect, log FILE, download FILE [verify], reset, regs, "
       << "x/N ADDRESS, break ADDRESS, watch ADDRESS LENGTH r|w|rw, clear ADDRESS [LENGTH], run, step, stop, "
       << "cmd TEXT, map, close)\n";
  return false;
}

bool GdiShell::Open(const std::vector<std::string>& words) {
  uint64_t mode = 0;
  if (words.size() != 3 || !ShellNumber(words[2], mode) || mode > 2) return out_ << "usage: open MCU 0|1|2\n", false;
  // The assignment below destroys any previous wrapper, and the old list must be gone before that.
  list_.reset();
  wrapper_ = std::make_unique<TdGdiApi::GdiWrapper>(static_cast<int>(mode));
  dead_ = false;
  // Execute calls Open before making its own collector, so one is needed here for messages from
  // opening.
  TdGdiApi::GdiWrapper::MessageCollector collector(*wrapper_, printer_);
  // The log is opened ahead of the session.
  if (!logPath_.empty()) wrapper_->OpenLog(logPath_);
  if (!Checked(wrapper_->Open(words[1], static_cast<int>(mode)), "open")) return false;
  list_ = std::make_unique<TdBreakpointList>(*wrapper_);
  return true;
}

bool GdiShell::Download(const std::vector<std::string>& words) {
  if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && words[2] != "verify"))
    return out_ << "usage: download FILE [verify]\n", false;
  std::string error;
  std::optional<ProgramImage> image = ReadProgramImage(words[1], error);
  if (!image) return out_ << "download: " << error << "\n", false;
  std::vector<TdGdiApi::DownloadSegment> segments;
  std::size_t bytes = 0;
  // Each block of the image becomes one segment; the same segments serve the download and, if
  // asked for, the verification.
  for (auto& [address, block] : image->blocks) {
    bytes += block.size();
    segments.push_back({address, block});
  }
  if (!Checked(wrapper_->Download(segments), "download")) return false;
  out_ << "download: " << bytes << " bytes in " << segments.size() << " segments\n";
  if (words.size() == 3) {
    if (wrapper_->VerifyDownload(segments) != 0) return out_ << "verify: mismatch\n", false;
    out_ << "verify: ok\n";
  }
  return true;
}

// The register number indexes both tables, so their order must match the numbering ReadRegister
// uses; number 0 is the program counter, on which Step and ReportStop rely too. The line is
// printed only once complete, so a failed read leaves no partial output.
bool GdiShell::Registers() {
  static const char* const names[] = {"PC", "SP", "A", "X", "Y", "CC"};
  static const int digits[] = {6, 4, 2, 4, 4, 2};
  std::string line;
  for (uint32_t id = 0; id < 6; ++id) {
    uint32_t value = 0;
    if (!Checked(wrapper_->ReadRegister(id, value), "regs")) return false;
    line += std::string(id ? " " : "") + names[id] + "=" + ShellHex(value, digits[id]);
  }
  out_ << line << "\n";
  return true;
}

bool GdiShell::Examine(const std::vector<std::string>& words) {
  uint64_t count = 0, address = 0;
  // The count is what follows "x/", and an empty one is refused by ShellNumber. The upper bound
  // also keeps the later cast to 32 bits exact.
  if (words.size() != 2 || !ShellNumber(words[0].substr(2), count) || !ShellNumber(words[1], address) || count == 0 ||
      count > 0x10000)
    return out_ << "usage: x/N ADDRESS (N from 1 to 65536)\n", false;
  std::vector<uint8_t> bytes;
  if (!Checked(wrapper_->ReadMemoryBytes(address, bytes, static_cast<uint32_t>(count)), "x")) return false;
  // Sixteen bytes a row: x/20 0x8000 prints a full row at 008000 and four bytes at 008010.
  for (std::size_t i = 0; i < bytes.size(); i += 16) {
    out_ << ShellHex(address + i, 6) << ":";
    for (std::size_t j = i; j < bytes.size() && j < i + 16; ++j) out_ << " " << ShellHex(bytes[j], 2);
    out_ << "\n";
  }
  return true;
}

// Serves both break and clear; only clear accepts a length, which defaults to one byte.
bool GdiShell::Break(const std::vector<std::string>& words, bool add) {
  uint64_t address = 0, length = 1;
  if (words.size() < 2 || words.size() > (add ? 2u : 3u) || !ShellNumber(words[1], address) ||
      (words.size() == 3 && (!ShellNumber(words[2], length) || length == 0 || length > 0x10000)))
    return out_ << (add ? "usage: break ADDRESS\n" : "usage: clear ADDRESS [LENGTH]\n"), false;
  if (!add) {
    // The command names no kind, so all four are removed at each address: a length of 4 makes 16
    // requests. Their outcome is not examined, so clearing an address that holds nothing succeeds.
    for (uint64_t at = address; at < address + length; ++at)
      for (uint32_t kind = 0; kind < 4; ++kind) list_->Remove(ShellRequest(at, kind, ""));
    return true;
  }
  const DbuMachineBreak request = ShellRequest(address, 0, "break " + words[1]);
  const int16_t outcome = list_->Add(request);
  if (outcome != TdBreakpointList::kAdded) return out_ << TdBreakpointList::AddFailureText(outcome, request) << "\n", false;
  return true;
}

bool GdiShell::Watch(const std::vector<std::string>& words) {
  uint64_t address = 0, length = 0;
  // Words[3] is read only once the count is known to be 4. Kind 0 stands for a missing or unknown
  // access and leads to the usage message.
  const uint32_t kind = words.size() == 4 ? (words[3] == "r" ? 1 : words[3] == "w" ? 2 : words[3] == "rw" ? 3 : 0) : 0;
  if (words.size() != 4 || !ShellNumber(words[1], address) || !ShellNumber(words[2], length) || length == 0 ||
      length > 0x10000 || kind == 0)
    return out_ << "usage: watch ADDRESS LENGTH r|w|rw\n", false;
  const std::string name = "watch " + words[1] + " " + words[2];
  // A watch is one request per byte: "watch 0x100 4 rw" asks for kind 3 at 0x100 to 0x103. If the
  // third is refused, 0x100 and 0x101 are removed again, so no partial watch remains.
  for (uint64_t at = address; at < address + length; ++at) {
    const DbuMachineBreak request = ShellRequest(at, kind, name);
    const int16_t outcome = list_->Add(request);
    if (outcome == TdBreakpointList::kAdded) continue;
    // As the break registry does: what was sent of this watch is taken back.
    for (uint64_t back = address; back < at; ++back) list_->Remove(ShellRequest(back, kind, name));
    out_ << TdBreakpointList::AddFailureText(outcome, request) << "\n";
    return false;
  }
  return true;
}

// Run, Step and the stop command end here. Both queries must succeed before anything is printed.
bool GdiShell::ReportStop() {
  int reason = 0, id = -1;
  std::string text;
  if (!Checked(wrapper_->GetStopReasonText(reason, text, id), "status")) return false;
  uint32_t pc = 0;
  if (!Checked(wrapper_->ReadRegister(0, pc), "status")) return false;
  out_ << "stopped: reason " << reason << " (" << text << ") at " << ShellHex(pc, 6) << "\n";
  return true;
}

bool GdiShell::Run() {
  std::vector<std::string> warnings;
  const int16_t started = TdRunFromStop(*wrapper_, *list_, warnings);
  // Printed before the result is looked at, so warnings appear even when the start failed.
  for (const std::string& warning : warnings) out_ << "warning: " << warning << "\n";
  // With a result of 2 the stop is reported at once, without polling.
  if (started == 2) return ReportStop();
  if (!Checked(started, "run")) return false;
  // Leaves only on a failed status query or a reason other than running; there is no time limit.
  for (;;) {
    // Waits 50 ms before each query, so the library is asked at most about 20 times a second.
    std::this_thread::sleep_for(kPollPeriod);
    int reason = 0, id = -1;
    std::string text;
    if (!Checked(wrapper_->GetStopReasonText(reason, text, id), "run")) return false;
    if (reason != TdGdiApi::kStopRunning) return ReportStop();
  }
}

bool GdiShell::Step() {
  uint32_t pc = 0;
  if (!Checked(wrapper_->ReadRegister(0, pc), "step")) return false;
  DbLocation at;
  at.address = pc;
  // A software breakpoint replaces the instruction it sits on, so any at the program counter is
  // lifted first and the step executes the program's own instruction.
  list_->ClearSoftwareAt(at);
  return Checked(wrapper_->Step(), "step") && ReportStop();
}

// Checks for a wrapper itself, since Execute sends cmd here before its own check. Answer lines are
// printed as they come, without the "gdi: " prefix.
bool GdiShell::Command(const std::string& text) {
  if (!wrapper_) return out_ << "cmd: nothing is open\n", false;
  TdGdiApi::GdiWrapper::MessageCollector collector(*wrapper_, printer_);
  if (!Connected("cmd")) return false;
  std::vector<std::string> lines;
  if (!wrapper_->SendCommandReport(text, "cmd: ") || !wrapper_->ReadAnswer(lines)) return false;
  for (const std::string& line : lines) out_ << line << "\n";
  return true;
}

// An empty map prints nothing and still succeeds.
bool GdiShell::Map() {
  for (const TdGdiApi::MapRange& range : wrapper_->MemoryMap())
    out_ << ShellHex(range.first, 6) << "-" << ShellHex(range.last, 6) << " attributes " << range.attributes << "\n";
  return true;
}

bool GdiShell::Close() {
  bool closed = false;
  {
    // The inner scope ends the collector before the wrapper it refers to is destroyed. The wrapper
    // goes even when closing the session failed; the return value alone tells of that.
    TdGdiApi::GdiWrapper::MessageCollector collector(*wrapper_, printer_);
    closed = wrapper_->CloseSession();
    list_.reset();  // takes its breakpoints out of the target
  }
  wrapper_.reset();
  return closed;
}
