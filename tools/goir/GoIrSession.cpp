// goirc's actions after the conversion.
#include "tools/goir/GoIrSession.h"

#include "compiler_core/optimizer/dataflow/GoFunctionEffects.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/inliner/GoInlinePhase1.h"
#include "compiler_core/optimizer/output/GoOutput.h"
#include "compiler_core/optimizer/program/GoPhaseDriver.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/GePhaseTimer.h"
#include "tools/goir/GoIrCanonicalCheck.h"
#include "tools/goir/GoIrDataFlowDump.h"
#include "tools/goir/GoIrFlowDump.h"
#include "tools/goir/GoIrLoopDump.h"
#include "tools/goir/GoIrModuleDump.h"
#include "tools/goir/GoIrOutputCheck.h"
#include "tools/goir/GoIrRecordingBackEnd.h"
#include "tools/goir/GoIrValueNumberDump.h"
#include "tools/goir/GoIrVerify.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

// Names a function and the step just taken, as in "f after goir 3 update", so that findings, dumps
// and step checks label one step alike.
std::string Where(GoFunctionImpl& function, const GoStepInfo& step) {
  return GoPassTrace::FunctionName(function) + " after " + step.pipeline + " " + step.step + " " + step.pass;
}

// The outcome in one line, for Report and Compare. Each of the five statuses returns from inside
// the switch, so the empty string is left for a value outside them.
std::string Summary(const GoIrRunResult& result) {
  switch (result.status) {
  case GoIrRunResult::Status::finished: return "exit " + std::to_string(result.exitValue);
  case GoIrRunResult::Status::halted: return result.message;
  case GoIrRunResult::Status::not_interpretable: return result.message;
  case GoIrRunResult::Status::budget: return "stopped: " + result.message;
  case GoIrRunResult::Status::error: return "error: " + result.message;
  }
  return "";
}

}  // namespace

// Keeps references to the stream, the options and the driver, so all three must outlive the
// session. The object lists are filled here, before Run first interprets the unit.
GoIrSession::GoIrSession(std::ostream& out, const GoIrOptions& options, GoPhaseDriver& driver)
    : out_(out), options_(options), driver_(driver) {
  TakeObjects();
}

// Rebuilds both lists from the program, in its order. They hold plain pointers, so this must run
// again after each step that can add or remove objects, or later passes and runs would work on a
// stale set.
void GoIrSession::TakeObjects() {
  functions_.clear();
  data_.clear();
  for (const auto& object : driver_.Program().CodeObjects()) {
    if (GoFunctionImpl* function = object->Function())
      functions_.push_back(function);
    else
      data_.push_back(object->Symbol());
  }
}

// Builds a new interpreter for each call, so nothing one run wrote to memory reaches the next. An
// exception becomes an error result, which Compare can then weigh like any other outcome.
GoIrRunResult GoIrSession::Interpret() const {
  try {
    GoIrInterpreter interpreter(functions_, data_, target_types.little_endian, options_.packedData);
    return interpreter.Run(options_.entry, options_.budget);
  } catch (const std::exception& failure) {
    GoIrRunResult result;
    result.status = GoIrRunResult::Status::error;
    result.message = failure.what();
    return result;
  }
}

void GoIrSession::Run() {
  if (options_.trace) GoPassTrace::SetStream(&std::cerr);
  // From here until the observer is reset, AfterStep and AfterPhase verify, dump and compare while
  // the passes run.
  GoPassTrace::SetObserver(this);
  if (options_.dump == "vn") GoIrDumpValueNumbers(out_);
  if (!options_.check.empty()) {
    // Must come before the first pass, since every later Compare measures against this result.
    baseline_ = Interpret();
    // When the unit cannot be interpreted the passes still run, but Compare returns at once.
    comparing_ = baseline_.status != GoIrRunResult::Status::not_interpretable;
    if (!comparing_) out_ << "goir-check: skipped, " << baseline_.message << '\n';
    // Every later run would be compared with the unit's own fault, so the check would pass
    // without checking anything. A stop at what lies outside the unit (a routine it does not
    // define, a device register) keeps the check quiet: the later runs still have to stop alike.
    if (baseline_.status == GoIrRunResult::Status::error && !baseline_.outsideTheUnit) {
      std::cerr << "goir-check: the first run stops: " << baseline_.message << "; nothing checked\n";
      std::exit(1);
    }
  }
  {
    // The named passes are the optimizer's work, timed like the phase driver's.
    GePhaseTimer optimizer("HighLevel Optimizer");
    // Output and the behaviour check without a pass list take the phase driver's road: a check
    // of no passes would find nothing and say so by saying nothing.
    const bool road = options_.passes.empty() && (options_.output || !options_.check.empty());
    // Both choices outlive the loop, so a reference is enough. With no pass list, no output and no
    // check the list is empty and nothing below does any work.
    const std::vector<std::string>& passes = road ? PhaseRoad() : options_.passes;
    // The program-wide steps: the passes before each run over every function first.
    size_t from = 0;
    // With "cfg phase1 phase2", i = 1 is the program step: cfg runs on every function, then phase1
    // on the program, and from becomes 2, which leaves phase2 to the call after the loop.
    for (size_t i = 0; i < passes.size(); ++i) {
      if (!IsProgramStep(passes[i])) continue;
      RunPasses(passes, from, i);
      RunProgramPhase(passes[i]);
      from = i + 1;
    }
    // The stretch after the last program step, or the whole list when it has none.
    RunPasses(passes, from, passes.size());
  }
  // The observer is a plain pointer to this session, so it is taken back before Run ends.
  GoPassTrace::SetObserver(nullptr);
  if (!options_.passes.empty() && options_.DumpsModule())
    for (GoFunctionImpl* function : functions_)
      out_ << "function " << GoPassTrace::FunctionName(*function) << '\n' << GoIrFunctionText(*function);
  if (options_.dump == "cfg")
    for (GoFunctionImpl* function : functions_)
      out_ << "cfg " << GoPassTrace::FunctionName(*function) << '\n' << GoIrFlowText(*function);
  if (options_.dump == "df")
    for (GoFunctionImpl* function : functions_)
      out_ << "df " << GoPassTrace::FunctionName(*function) << '\n' << GoIrDataFlowText(*function);
  if (options_.dump == "loops")
    for (GoFunctionImpl* function : functions_)
      out_ << "loops " << GoPassTrace::FunctionName(*function) << '\n' << GoIrLoopText(*function);
  // Output wins over interpretation: when both options are set, the unit is not run here.
  if (options_.output) return Output();
  if (!options_.run) return;
  try {
    // Interpret is not used here because its interpreter is gone when it returns, and Report still
    // reads the bytes of named objects from this one.
    GoIrInterpreter interpreter(functions_, data_, target_types.little_endian, options_.packedData);
    const GoIrRunResult result = interpreter.Run(options_.entry, options_.budget);
    Report(result, &interpreter);
  } catch (const std::exception& failure) {
    GoIrRunResult result;
    result.status = GoIrRunResult::Status::error;
    result.message = failure.what();
    Report(result, nullptr);
  }
}

// One function goes through the whole stretch before the next begins. The step number is the
// position in the full list, counted from one, so numbering goes on across program steps:
// passes[2] is step 3 whatever from is.
void GoIrSession::RunPasses(const std::vector<std::string>& passes, size_t from, size_t to) {
  for (GoFunctionImpl* function : functions_)
    for (size_t i = from; i < to; ++i) RunNamed(*function, passes[i], static_cast<int32_t>(i + 1));
}

// This list and the branches of RunProgramPhase and RunDataStep must agree. A program step left
// out here would go to RunNamed and be looked up as a pass on single functions.
bool GoIrSession::IsProgramStep(const std::string& name) {
  return name == "phase1" || name == "inline" || name == "remove-unreferenced" || name == "static-data";
}

// The two data steps branch off first and need neither the inliner nor a call graph. For the other
// two the graph is built just before the phase and cleared after it, and then the object lists are
// read again.
void GoIrSession::RunProgramPhase(const std::string& name) {
  if (name == "remove-unreferenced" || name == "static-data") return RunDataStep(name);
  GoInstallInliner();
  // Only phase1 wants the callee facts, and they are applied before the call graph is built.
  if (name == "phase1") driver_.Program().ApplyCalleeFacts();
  driver_.Program().BuildCallGraph();
  if (name == "phase1")
    driver_.RunPhase1();
  else
    driver_.RunInlining();
  driver_.Program().ClearCallGraph();
  TakeObjects();
  if (options_.dump == name)
    for (GoFunctionImpl* function : functions_)
      out_ << "goir-dump: " << GoPassTrace::FunctionName(*function) << " after " << name << '\n'
           << GoIrFunctionText(*function);
}

// The removal of what nothing keeps (goirc names no root symbols: only what the unit must keep
// stays), or the static-data phase; the dump names the objects left, or the statics that one
// function uses alone.
void GoIrSession::RunDataStep(const std::string& name) {
  GoCallGraphObjects& program = driver_.Program();
  if (name == "remove-unreferenced")
    program.RemoveUnreferenced({});
  else
    program.AnalyzeStaticData();
  // Must precede the dump and the comparison: Compare interprets what functions_ and data_ hold,
  // which has to be the unit as this step left it.
  TakeObjects();
  if (options_.dump == name) {
    out_ << "goir-dump: " << (name == "remove-unreferenced" ? "objects" : "local statics") << " after " << name << ':';
    for (const auto& object : program.CodeObjects())
      if (name == "remove-unreferenced" || GoFunctionEffectsTable::Instance().IsLocalStatic(object->Symbol()))
        out_ << ' ' << object->Symbol()->Name();
    out_ << '\n';
  }
  // This step changes the unit and not one function, so the "phases" check is made here with a
  // label of its own.
  if (options_.check == "phases") Compare("the unit after " + name);
}

// The phase driver's operations on each function, with the program-wide steps between them.
const std::vector<std::string>& GoIrSession::PhaseRoad() {
  // Static, so that the returned reference stays valid. The order matters: Run cuts the list at
  // its four program steps, so the first three entries finish on every function before phase1
  // starts.
  static const std::vector<std::string> road = {"canonicalize",        "misaligned",  "cfg",    "phase1", "inline",
                                                "remove-unreferenced", "static-data", "phase2", "phase3", "passes"};
  return road;
}

// Hands over all data objects before the first function, between BeginModule and EndModule. With
// verification on, each function is checked just before its own output, and one with findings ends
// the process with status 1.
void GoIrSession::Output() {
  GoIrRecordingBackEnd recorder(out_);
  recorder.BeginModule(nullptr);
  for (PaSymbol* data : data_) recorder.DataObject(data, nullptr, {});
  for (GoFunctionImpl* function : functions_) {
    if (options_.verify) {
      const std::vector<std::string> findings = GoIrOutputFindings(*function);
      for (const std::string& finding : findings)
        std::cerr << "goir-verify: " << GoPassTrace::FunctionName(*function) << " before output: " << finding << '\n';
      if (!findings.empty()) std::exit(1);
    }
    const GoOptimizeSettings& settings = function->Settings();
    // The recorder fills both back-end parameters. The switches come from the function's own
    // settings, so two functions of a unit may be output differently.
    GoOutput output(recorder, recorder, settings.IsEnabled(8), settings.IsEnabled(9), settings.IsEnabled(34),
                    *function, settings);
    for (GoOutputForest& forest : output.Run()) recorder.Function(forest.forest, 0, forest.thunkTargets);
  }
  recorder.EndModule();
  out_.flush();
}

void GoIrSession::Report(const GoIrRunResult& result, const GoIrInterpreter* interpreter) {
  out_ << result.output;
  // Ends an unfinished last line, so that the "goir-run:" lines start in the first column.
  if (!result.output.empty() && result.output.back() != '\n') out_ << '\n';
  // Only trace entries that begin with "volatile" are shown; entries such as "call printf" serve
  // the comparison and stay out of the report.
  for (const std::string& event : result.trace)
    if (event.rfind("volatile", 0) == 0) out_ << "goir-run: " << event << '\n';
  out_ << "goir-run: " << Summary(result) << '\n';
  for (const std::string& name : options_.print) {
    // Null both for an unknown name and when the run threw and left no interpreter; either way the
    // line says there is no such object.
    const std::vector<uint8_t>* bytes = interpreter ? interpreter->Memory().StaticBytes(name) : nullptr;
    out_ << "goir-run: " << name << " =";
    if (!bytes) out_ << " (no such object)";
    for (size_t i = 0; bytes && i < bytes->size(); ++i) {
      // Room for a space, two digits and the terminator: the byte 0x0A gives " 0A".
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", (*bytes)[i]);
      out_ << hex;
    }
    out_ << '\n';
  }
  // std::exit does not unwind the stack, so buffered text is written out first.
  out_.flush();
  // Only an error or a spent budget fails the process; a halted run, or one that finished with a
  // nonzero exit value, does not.
  if (result.status == GoIrRunResult::Status::error || result.status == GoIrRunResult::Status::budget) std::exit(1);
}

// Four names call the function's own phase operations and return at once. "update" and the
// registry's passes report their step to the trace themselves.
void GoIrSession::RunNamed(GoFunctionImpl& function, const std::string& name, int32_t index) {
  if (name == "misaligned") return static_cast<void>(function.RewriteMisaligned());
  if (name == "phase2") return function.Phase2();
  if (name == "phase3") return function.Phase3();
  if (name == "passes") return function.Phase3Passes();
  // A named variable, because GoStepInfo is given a pointer into it that must stay valid through
  // the Step call.
  const std::string step = std::to_string(index);
  if (name == "update") {
    // The clean-up after a change, whether or not a pass made one.
    function.SetControlFlowChanged(true);
    function.UpdateControlFlow(false);
    GoPassTrace::Step(function, GoStepInfo{"goir", step.c_str(), "update"}, GoStepOutcome::ran);
    return;
  }
  // Both short names stand for one registry pass. The step is reported under the entry's name, so
  // a dump after it is asked for as "build-control-flow".
  const bool controlFlow = name == "control-flow" || name == "cfg";
  const GoPassEntry* entry = GoPassRegistry::Instance().Find(controlFlow ? "build-control-flow" : name);
  // This call must not return, since entry is dereferenced below.
  if (!entry) FatalGeneralError(("goirc: no pass named " + name).c_str());
  GoPassArgs args;
  // The final layout's choices are the function's own, as its last phase makes them.
  args.doLayout = function.Settings().IsEnabled(3);
  args.avoidSwitches = function.Settings().IsEnabled(35);
  bool ran = false;
  GoPassRegistry::Instance().Run(entry->id, function, args, &ran);
  GoPassTrace::Step(function, GoStepInfo{"goir", step.c_str(), entry->name},
                    ran ? GoStepOutcome::ran : GoStepOutcome::not_built);
}

// Interprets the whole unit again, even when one function changed, and exits at the first
// difference, so the label names the earliest checked point where behaviour changed. A run that
// has become not interpretable counts as no difference.
void GoIrSession::Compare(const std::string& where) {
  if (!comparing_) return;
  const GoIrRunResult now = Interpret();
  if (now.status == GoIrRunResult::Status::not_interpretable || now.SameBehaviour(baseline_)) return;
  std::cerr << "goir-check: " << where << ": the behaviour differs\n  first: " << Summary(baseline_)
            << "\n  now:   " << Summary(now) << '\n';
  std::exit(1);
}

void GoIrSession::AfterStep(GoFunctionImpl& function, const GoStepInfo& step) {
  // Noted before the verifier runs, so the result of canonicalize itself is already checked for
  // canonical form. Functions stay in these sets, and the check repeats after each later step.
  if (std::string(step.pass) == "canonicalize") canonical_.insert(&function);
  if (std::string(step.pass) == "conditional-formation") conditionalsFormed_.insert(&function);
  if (options_.verify) {
    std::vector<std::string> findings = GoIrVerify(function);
    if (canonical_.count(&function))
      for (std::string& finding : GoIrCanonicalFindings(function, conditionalsFormed_.count(&function) != 0))
        findings.push_back(std::move(finding));
    for (const std::string& finding : findings) std::cerr << "goir-verify: " << Where(function, step) << ": " << finding << '\n';
    // All findings are printed before the exit. A step that fails here is neither dumped nor
    // compared.
    if (!findings.empty()) std::exit(1);
  }
  if (options_.dump == "all" || options_.dump == step.pass)
    out_ << "goir-dump: " << Where(function, step) << '\n' << GoIrFunctionText(function);
  if (options_.check == "steps") Compare(Where(function, step));
}

void GoIrSession::AfterPhase(GoFunctionImpl& function, const char* phase) {
  if (options_.check == "phases") Compare(GoPassTrace::FunctionName(function) + " after " + phase);
}
