// The script's source lines and statement information:
//
//   file NAME PATH [lines=N] [time=N]     a source file the lines below name
//   enter LINE NAME [resume=COLUMN]       the file begins after LINE of the current one
//   leave                                 the current file ends
//   directive LINE NAME NEWLINE           a line directive after LINE
//   macro INDEX NAME [undefine]           a macro record at a line index
//   lineinfo SEG [claim]                  the segment's line table, claimed by a unit or not
//   statements [size=N] [factor=N] [function=NAME] [inlined] [primary] [overlay=N]
//   step KIND ADDRESS [range=I:C-I:C]... [callee=NAME] [gate=LABEL] [overlay=N]
//   successor FROM TO
//   exit STEP
//   statements-end                        hands the statement information to the active part
//
// KIND is a number or one of statement, sub, func-begin, continuation, direct-call,
// indirect-call, inlined-call, virtual-call, pmf-call, return, assembly, gate. A range runs
// from a line index and column to another (I:C alone for one position).
#include "tools/elfscript/ElfScriptRunner.h"

using namespace elfscript;

namespace {

using Step = OgStatementInfo::Step;

int32_t StepKind(const std::string& text) {
  static const std::map<std::string, int32_t> kinds = {
      {"statement", Step::Statement},        {"sub", Step::SubStatement},        {"func-begin", Step::FuncBegin},
      {"continuation", Step::ContinuationStmt}, {"direct-call", Step::DirectCall}, {"indirect-call", Step::IndirectCall},
      {"inlined-call", Step::InlinedCall},   {"virtual-call", Step::VirtualCall}, {"pmf-call", Step::PmfCall},
      {"return", Step::Return},              {"assembly", Step::Assembly},       {"gate", Step::SourceOverlayGate},
  };
  auto kind = kinds.find(text);
  return kind != kinds.end() ? kind->second : static_cast<int32_t>(Number32(text));
}

}  // namespace

DiFile* ElfScriptRunner::FileNamed(const std::string& name) const {
  auto file = files_.find(name);
  if (file == files_.end()) throw ElfScriptError("unknown file '" + name + "'");
  return file->second.Get();
}

DiSourceRange ElfScriptRunner::RangeOf(const std::string& text) const {
  const std::vector<std::string> ends = Fields(text, '-', 2);
  auto position = [&](const std::string& end) {
    const std::vector<std::string> parts = Fields(end, ':', 2);
    if (parts.size() != 2) throw ElfScriptError("malformed position '" + end + "'");
    return DiSourcePosition(Number32(parts[0]), Number32(parts[1]), &sequence_);
  };
  const DiSourcePosition start = position(ends[0]);
  return DiSourceRange(start, ends.size() == 2 ? position(ends[1]) : start);
}

void ElfScriptRunner::File(Arguments& a) {
  GeRcPtr<DiFile> file(new DiFile(a.At(1), static_cast<int64_t>(Number(a.Take("time").value_or("0"))),
                                  a.Number("lines", 0)));
  if (!files_.emplace(a.At(0), file).second) throw ElfScriptError("file '" + a.At(0) + "' given twice");
}

void ElfScriptRunner::Enter(Arguments& a) {
  lines_.EnterFile(Number32(a.At(0)), a.Number("resume", 0), FileNamed(a.At(1)));
  ++openFiles_;
}

void ElfScriptRunner::Leave(Arguments&) {
  if (openFiles_ == 0) throw ElfScriptError("no file to leave");
  lines_.LeaveFile();
  --openFiles_;
}

void ElfScriptRunner::Directive(Arguments& a) {
  if (openFiles_ == 0) throw ElfScriptError("a line directive outside every file");
  lines_.LineDirective(Number32(a.At(0)), FileNamed(a.At(1)), Number32(a.At(2)));
}

void ElfScriptRunner::Macro(Arguments& a) {
  const DiSourcePosition at(Number32(a.At(0)), 1, &sequence_);
  if (a.Flag("undefine")) {
    records_.UndefineMacro(a.At(1), DiSourceRange(at, at));
  } else {
    records_.DefineMacro(a.At(1), "", "1", DiSourceRange(at, at));
  }
}

void ElfScriptRunner::LineInfo(Arguments& a) {
  const uint32_t segment = Number32(a.At(0));
  if (!Output().PartOf(segment).section) throw ElfScriptError("segment " + a.At(0) + " has no section");
  if (a.Flag("claim")) {
    Output().LineInfoForSegment(segment, nullptr);
  } else {
    Output().SetUpLineInfo(segment, nullptr);
  }
}

OgStatementInfo& ElfScriptRunner::Current() {
  if (!statements_) throw ElfScriptError("no 'statements' open");
  return *statements_;
}

void ElfScriptRunner::Statements(Arguments& a) {
  if (statements_) throw ElfScriptError("'statements' still open");
  PaSymbol* function = nullptr;
  if (std::optional<std::string> name = a.Take("function"))
    function = reinterpret_cast<PaSymbol*>(const_cast<std::string*>(&*symbolNames_.insert(*name).first));
  const uint32_t size = a.Number("size", 0), factor = a.Number("factor", 1);
  const bool inlined = a.Flag("inlined"), primary = a.Flag("primary");
  statements_ = OgStatementInfo::Create(size, factor, function, inlined, primary,
                                        static_cast<int32_t>(a.Number("overlay", 0)));
}

void ElfScriptRunner::StepLine(Arguments& a) {
  OgStatementInfo& info = Current();
  const int32_t kind = StepKind(a.At(0));
  const uint32_t address = Number32(a.At(1));
  if (std::optional<std::string> gate = a.Take("gate")) {
    info.AddStep(address, Step(elfscript::Label(*gate), static_cast<int32_t>(a.Number("overlay", 0))));
    return;
  }
  std::vector<DiSourceRange> ranges;
  for (const std::string& range : a.TakeAll("range")) ranges.push_back(RangeOf(range));
  const void* target = nullptr;
  if (std::optional<std::string> callee = a.Take("callee")) target = &*symbolNames_.insert(*callee).first;
  info.AddStep(address, Step(kind, ranges, target));
}

void ElfScriptRunner::Successor(Arguments& a) {
  Current().AddSuccessor(static_cast<int32_t>(Number32(a.At(0))), static_cast<int32_t>(Number32(a.At(1))));
}

void ElfScriptRunner::Exit(Arguments& a) { Current().AddExit(static_cast<int32_t>(Number32(a.At(0)))); }

void ElfScriptRunner::StatementsEnd(Arguments&) {
  const OgStatementInfo info = Current();
  statements_.reset();
  Output().DoStatementInfo(info);
}
