// The debugger itself: its session with the driver, its runs and stops, and the commands
// a line of input names. The command groups live in files of their own.
#pragma once

#include "platform/kernel/DkHostInterface.h"
#include "platform/orvikcore/IfListModel.h"
#include "tools/qvuehost/HostBreakpoints.h"
#include "tools/qvuehost/HostExamine.h"
#include "tools/qvuehost/HostFrames.h"
#include "tools/qvuehost/HostListing.h"
#include "tools/qvuehost/HostOptions.h"
#include "tools/qvuehost/ProgramImage.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CListView;
class CView;
class IfListWindow2;
class IfTimelineView;

namespace qvuehost {

constexpr int32_t kMemoryZone = 0;
constexpr int32_t kRegisterZone = 1;
// The kinds of the kernel's memory ranges that hold code and data.
constexpr int32_t kCodeRangeKind = 1;
constexpr int32_t kDataRangeKind = 2;

// A line on standard output; a diagnostic on standard error.
void Out(const std::string& line);
void Error(const std::string& line);
std::string Hex(uint64_t value, int digits);
// The text's words, as separated by white space.
std::vector<std::string> Words(const std::string& text);
// A decimal count written as to_string writes it (no sign, no leading zeros).
bool ParseCount(const std::string& text, uint64_t& value);

struct Registers {
  uint32_t pc = 0;
  uint8_t a = 0;
  uint16_t x = 0, y = 0, sp = 0;
  uint8_t cc = 0;
  // "PC A X Y SP CC" in hexadecimal, as the core's traces write them.
  std::string Line() const {
    return Hex(pc, 6) + " " + Hex(a, 2) + " " + Hex(x, 4) + " " + Hex(y, 4) + " " + Hex(sp, 4) + " " + Hex(cc, 2);
  }
};

// The driver's option queries read and answer into text buffers of this size.
constexpr std::size_t kOptionBuffer = 300;

// Why a run ended.
enum class Stop { Breakpoint, UserBreakpoint, Watchpoint, BreakInstruction, Fault, CycleLimit, Steps, Interrupted };

class Debugger {
public:
  // `library` is the driver's shared library, whose GUI module the GUI modes start.
  Debugger(const HostOptions& options, const DkDriverEntries& entries, void* library)
      : options_(options), entries_(entries), library_(library) {}

  // Initialisation, setup, session start, download and reset; false after a report.
  bool Start(const ProgramImage& image);
  // Session end; false when the driver refused it.
  bool End();
  // One command line; false for "quit".
  bool Command(const std::string& line);
  // The batch run of --until: to the symbol, then the registers and the cycles.
  void RunUntil(const std::string& symbol);
  bool Failed() const { return failed_; }

private:
  bool Check(const char* entry, int64_t result);
  bool Read(int32_t zone, uint64_t address, uint8_t* bytes, int32_t count);
  bool Write(int32_t zone, uint64_t address, const uint8_t* bytes, int32_t count);
  uint32_t ReadNumber(int32_t zone, uint64_t address, int32_t count);
  Registers ReadRegisters();
  uint64_t Cycles();
  uint64_t Instructions();
  bool SetDriverCycleLimit(uint64_t cycles);
  uint32_t Pc() { return ReadNumber(kRegisterZone, 8, 3); }
  // Runs until a stop; `steps` bounds the instructions.
  Stop Continue(uint64_t steps);
  Stop Go();
  // One go of a driver that counts no instructions: it runs until the target stops.
  Stop GoThrough();
  Stop StepThrough(uint64_t steps);
  // Why the driver's step or go ended, when it did not end normally.
  std::optional<Stop> Ended(int16_t result, int32_t pending);
  bool AtBreakInstruction();
  void Report(Stop stop);
  // False after a report.
  bool SetBreak(const std::string& where, bool temporary);
  // "watch", "rwatch" and "awatch" of an object.
  void SetWatch(const std::string& command, const std::string& expression);
  // The watchpoint that explains a stop where no code breakpoint is, or none.
  HostBreakpoint* TriggeredWatch();
  bool Arm(HostBreakpoint& breakpoint);
  void Disarm(HostBreakpoint& breakpoint);
  // "delete", "disable" and "enable" over the numbers in `rest`, or over all without one.
  void ForBreakpoints(const std::string& command, const std::string& rest);
  // Whether the program stops at the user's breakpoint it arrived at (or at a break of the
  // debugger's own): a breakpoint whose condition holds counts the stop; a temporary one goes.
  bool StopsHere();
  void SetCondition(const std::string& rest);
  // Runs until the program reaches the location.
  Stop RunTo(const std::string& where);
  bool Source(const std::string& file);
  // One instruction, a call with all it calls.
  Stop OverInstruction();
  // To the start of another source line; `over` runs calls whole, `onward` goes on to a
  // line after this one, past the jumps back of a loop.
  Stop StepLine(bool over, bool onward = false);
  HostTarget Target();
  // The call stack of this stop, found once; the selected frame's state.
  const std::vector<FrameState>& Frames();
  const FrameState& Selected() { return Frames()[selected_]; }
  ValueReader Values();
  // Expressions over the selected frame's debug information, or the kernel's symbols for
  // names it lacks.
  HostEvaluator Evaluator();
  // "#N  [0xPC in ]FUNCTION (ARGS) at FILE:LINE".
  std::string DescribeFrame(std::size_t level);
  std::string FrameArguments(const FrameState& frame);
  void Backtrace(const std::string& rest);
  // "frame [N]", "up [N]", "down [N]".
  void SelectFrame(const std::string& command, const std::string& rest);
  void Finish();
  void InfoFrame();
  void InfoVariables(bool arguments);
  // "print[/F] EXPR": over the debug information in the selected frame, or through the
  // kernel's symbols for a name the debug information does not have.
  void Print(const std::string& format, const std::string& expression);
  // "bp categories|new|list|enable|disable|delete|...": the driver's user breakpoints
  // through the kernel.
  void UserBreakpoints(const std::string& rest);
  // The ids of the user breakpoints that reported a hit at the last stop.
  std::vector<int32_t> HitIds();
  void ShowHits();
  // A kernel event to the driver, as the IDE sends it.
  void SendEvent(int32_t code);
  // The GUI's idle chores, until none asks to be called again at once.
  void SettleGui();
  // The library's IfStartGuiModule or IfShutDownGuiModule, as the IDE calls it in a GUI mode;
  // false (and the run failed) when it answers other than 1. A library without it has no GUI.
  bool GuiModule(const char* name);
  // "window NAME": the list window opened through the desktop, title, headers and lines.
  void ShowWindow(const std::string& name);
  // "check NAME ROW": a click on the check box of the window's row.
  void CheckRow(const std::string& rest);
  // "column NAME N": a click on the header of the window's column N (from 0).
  void ClickColumn(const std::string& rest);
  // "menu NAME [COMMAND | TEXT [> TEXT]]": the window's context menu, or one of its commands
  // run, named by its number or by its text (a submenu's text, ">", an item in it).
  void Menu(const std::string& rest);
  // "timeline [WIDTHxHEIGHT]": the Timeline window painted, its display list; "timeline zoom
  // in|out|LEVEL", "timeline scroll CYCLES", "timeline stripes", "timeline tip X Y"; the
  // user's "click", "drag", "wheel" and "key" through the view's message map; "timeline menu
  // X Y [ITEM > ...]" the context menu printed or an item chosen, "timeline measure X Y".
  void Timeline(const std::string& rest);
  IfTimelineView* OpenTimeline();
  void ContextMenu(CView& view, int32_t x, int32_t y, const std::vector<std::string>& args);
  void PrintLines(const std::string& text);
  // "listview NAME [ACTION]": a dockable list view's rows after what the user did in it.
  void ListView(const std::string& rest);
  bool ActOnListView(CListView& view, const std::string& action);
  // "trace on|off", "trace mixed on|off", "trace find TEXT|FROM-TO", "trace save FILE",
  // "trace expr ...", "trace [calls] [FIRST [COUNT]]".
  void Trace(const std::string& rest);
  // "trace expr add EXPRESSION [FORMAT]", "trace expr remove N", "trace expr list": the
  // trace expressions window edited as a user would, or its rows.
  void TraceExpressions(const std::string& rest);
  // "coverage [on|off | save FILE | restore FILE]": the driver's code coverage, without
  // arguments its executed ranges over the program's code.
  void Coverage(const std::string& rest);
  // "profile [on|off | source N | clear]": function profiling switched, its source chosen,
  // its figures cleared, or without arguments its figures in the profiling log's layout.
  void Profile(const std::string& rest);
  // "callstack [FROM TO]": the call-stack log's levels and spans between two cycle counts.
  void CallStack(const std::string& rest);
  // "log interrupts|data [on|off | save FILE | summary FILE | FIRST [COUNT]]": the interrupt
  // or data log and its summary switched, saved as their windows save them, or the log's
  // rows.
  void Log(const std::string& rest);
  // "rpc SERVICE METHOD ARGUMENT...": in the Eclipse mode, a call to a driver's service as
  // the front end makes it; prints the answer in the protocol's single-line text form.
  void Rpc(const std::string& rest);
  bool SetProfilingOption(const std::string& command, const char* name, const std::string& value);
  void PrintProfilingText(const std::string& command, const char* name, const std::string& prefix);
  // "command ID": a menu command routed through the IDE's command targets.
  void RouteCommand(const std::string& text);
  // "editor FILE LINE [COLUMN]": the file opened in the IDE's editor with the caret there,
  // and the entries of its context menu.
  void Editor(const std::string& rest);
  // "answer-file PATH": what the next file dialog answers.
  void AnswerFile(const std::string& path);
  // Runs `call` with `path` as the answer of the file dialog it shows; false when it showed
  // none, the answer then taken back (it would answer a later command's dialog).
  bool WithFileAnswer(const std::string& path, const std::function<void()>& call);
  // "dialog ACTION; ...": what the user does in the next modal dialog.
  void ScriptNextDialog(const std::string& rest);
  // "sheet ACTION; ...": what the user does on the next property sheet's page.
  void ScriptNextSheet(const std::string& rest);
  // One line per dialog shown since the history had `shown` entries: how it ended.
  void ReportDialogsSince(size_t shown);
  IfListWindow2* OpenWindow(const std::string& name);
  void ShowLines(IfListWindow2& window, uint64_t first, uint64_t count);
  std::optional<IfListModel2::MenuItem> MenuItemOf(IfListWindow2& window, int command);
  void SwitchTrace(int command, const std::string& state);
  void FindInTrace(const std::string& what);
  void Refuse(const std::string& why) {
    Error(why);
    failed_ = true;
  }

  const HostOptions& options_;
  const DkDriverEntries& entries_;
  void* library_;
  HostBreakpoints breaks_;
  SourceLister lister_;
  std::vector<FrameState> frames_;
  std::string framesEnd_;  // why the walk ended before main, for bt
  std::size_t selected_ = 0;
  // The watchpoint of the last stop, and what it showed.
  int lastWatch_ = 0;
  std::vector<std::string> watchReport_;
  int sourceDepth_ = 0;
  // The instructions stepped, for a driver that does not count them.
  uint64_t instructions_ = 0;
  bool driverCounts_ = false;
  // The last refusal of a memory read, 0 when none since it was cleared.
  int16_t readFailure_ = 0;
  bool failed_ = false;
};

}  // namespace qvuehost
