// FUNCTION, ARGFRAME, LOCFRAME and FUNCALL.
#include "compiler_core/assembler/AdFunctions.h"

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AdDirectiveCode.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AsObjectOutput.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace {

// Attribute values and frame sizes: no external symbol, absolute.
constexpr int32_t kChecks = AeExpression::kNoExtern | AeExpression::kAbsolute;

void Append(AcAsmListItem* item) { AcCore::Instance().AsmList().Append(item); }

bool Elf() { return AcCore::Instance().ElfMode(); }

const char* PartWord() { return Elf() ? "section" : "segment"; }

// A missing, unsolved, external or relocatable expression silently counts as 0.
int64_t ValueOf(AeExpression* expression) {
  return expression && expression->Validate(kChecks | AeExpression::kSolved, false, false) ? expression->Value() : 0;
}

// The record of a FUNCALL operand: As011 when unknown, As030 when not a function.
SymbolRecord* Function(ApAction& symbols) {
  // Each call takes one name off the list, so a second call reads the callee. A name that is not a
  // function is reported but its record is still returned; callers must test record->function
  // themselves, as the ModuleEnd code does.
  std::string name;
  symbols >> name;
  SymbolRecord* record = nullptr;
  AcSymbolTableInterface* table = AcCore::Instance().SymbolTable();
  if (!table || !table->Lookup(name, record) || !record) {
    AsReportError(11, symbols.Position(), name);
    return nullptr;
  }
  if (!record->function) AsReportError(30, symbols.Position(), name);
  return record;
}

// A function whose definition the module has.
bool Defined(const SymbolRecord* record) { return record && record->function && !record->placeholder; }

// Appends the frames of the entry with the argument flag, each in the frame kind its segment
// has for the entry; a segment nobody opened (As010) ends the walk. With the extern mark a
// local frame is As033.
void Collect(SymbolRecord& entry, bool argument, bool externMark, AsObjectOutput::Frames& target) {
  // The map lives in the symbol record and outlasts this call. Index 1 holds the kinds of argument
  // segments, index 0 those of local ones, so frames added by later calls are compared with the
  // kinds chosen earlier.
  std::map<std::string, bool>& kinds = entry.staticFrames[argument ? 1 : 0];
  for (AcFrameEntry& frame : entry.frames) {
    if (externMark && !frame.argument && !frame.reported) {
      AsReportError(33, frame.position);
      frame.reported = true;
      continue;
    }
    if (frame.argument != argument) continue;
    const int32_t segment = AcCore::Instance().SegmentHandler().LookupName(frame.segment);
    if (segment < 0) {
      AsReportError(10, frame.position, Elf() ? "Section" : "Segment");
      // Frames already put in the target stay there; only this one and those after it are left
      // out.
      return;
    }
    const bool isStatic = frame.kind == 1;
    // The first frame in a segment decides its kind. If it was static and a later one says stack,
    // the later one gets As055 and is still passed on as static. A kind of -1, from a word that
    // was not understood, counts as stack here.
    auto [known, fresh] = kinds.try_emplace(frame.segment, isStatic);
    // The same frames are walked again for each call of the entry, so the reported flag keeps a
    // message from being repeated.
    if (!fresh && known->second != isStatic && !frame.reported) {
      AsReportError(55, frame.position, PartWord(), frame.segment);
      frame.reported = true;
    }
    target.push_back({segment, known->second, ValueOf(frame.size), AcCore::Instance().SegmentHandler().OutputOf(segment)});
  }
}

// The output part of the segment, if any.
AcSegmentOutput* Part(int32_t segment) { return AcCore::Instance().SegmentHandler().OutputOf(segment); }

// Copies the call's frames with the argument flag to the entry.
void CopyFrames(const SymbolRecord& call, bool argument, SymbolRecord& entry) {
  // Copies go behind the frames the entry already has and stay there, so each later Collect on
  // that entry sees them too.
  for (const AcFrameEntry& frame : call.frames)
    if (frame.argument == argument) entry.frames.push_back(frame);
}

}  // namespace

ApAction AdFunction::Create(ApAction directive, ApAction symbol, ApAction attributes) {
  // The joined list is built before any operand is read, so all the returns below hand back the
  // same result.
  const ApAction all = ApAction::Append(ApAction::Append(directive, symbol), attributes);
  if (AdRefusedInline(directive)) return all;
  AeExpression value;
  attributes >> value;
  AeExpression* registered = value.Clone(kChecks);
  std::string name;
  symbol >> name;
  SymbolRecord* record = AdDeclare(name, symbol.Position(), false);
  if (!record) return all;
  // A second FUNCTION for the same name is reported but carried through: its attributes replace
  // the earlier ones and a second item is appended.
  if (record->function) AsReportError(46, symbol.Position(), name);
  AcCore& core = AcCore::Instance();
  AcSegmentHandler& segments = core.SegmentHandler();
  const int32_t segment = core.CurrentSegment();
  if (segment >= 0 && segments.HoldsFunction(segment)) AsReportError(47, directive.Position(), PartWord());
  record->function = true;
  record->functionAttributes = registered;
  // The ARGFRAME and LOCFRAME directives that follow find their owner through this pointer, until
  // another FUNCTION or a FUNCALL replaces it.
  core.SetCurrentFunction(record);
  Append(new AdFunction(directive.Position(), record));
  return all;
}

// This work waits for the end of the module because the symbol's kind, segment and value may be
// set after the FUNCTION line. An extern function has no body here: its frames are collected for
// their checks, and only its attributes reach the output.
void AdFunction::ModuleEnd(AsObjectOutput& output) {
  if (function_->placeholder) return;
  AsObjectOutput::Frames arguments, locals;
  Collect(*function_, true, false, arguments);
  Collect(*function_, false, false, locals);
  if (function_->kind != SymbolRecord::kExtern) {
    AcSegmentHandler& segments = AcCore::Instance().SegmentHandler();
    const int32_t segment = function_->data;
    // The test must come before MarkFunction, or a function would collide with its own mark. A
    // second function in one segment gets As054 but is still begun.
    if (segments.HoldsFunction(segment)) AsReportError(54, Range(), function_->name, PartWord());
    AeExpression* offset = function_->value.get();
    output.BeginFunction(segment, segments.OutputOf(segment), *function_, arguments, locals,
                         offset && offset->Validate(AeExpression::kSolved, false, false) ? offset->Value() : 0);
    segments.MarkFunction(segment);
  }
  output.SetFunctionAttributes(*function_, ValueOf(function_->functionAttributes));
}

ApAction AdFrame::Create(ApAction directive, ApAction segment, ApAction size, ApAction kind) {
  const ApAction all = ApAction::Append(ApAction::Append(ApAction::Append(directive, segment), size), kind);
  if (AdRefusedInline(directive)) return all;
  int32_t code = 0;
  directive >> code;
  AcFrameEntry frame;
  frame.argument = code == kAdArgFrame;
  segment >> frame.segment;
  frame.position = segment.Position();
  AeExpression value;
  size >> value;
  frame.size = value.Clone(kChecks);
  std::string word;
  kind >> word;
  // Case does not matter, so STACK and Stack both give 0. The parameter is unsigned because
  // tolower is undefined for negative values other than EOF.
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  frame.kind = word == "stack" ? 0 : word == "static" ? 1 : -1;
  if (frame.kind < 0) AsReportError(45, kind.Position());
  // The frame is stored as a copy in the open function or call. Without one the directive gets
  // As044 and its frame is lost, though the item is still listed.
  if (SymbolRecord* function = AcCore::Instance().CurrentFunction())
    function->frames.push_back(frame);
  else
    AsReportError(44, directive.Position());
  auto* item = new AdFrame(directive.Position(), frame.argument);
  item->CheckObjectFormat();
  Append(item);
  return all;
}

ApAction AdFuncall::Create(ApAction directive, ApAction symbols) {
  const ApAction all = ApAction::Append(directive, symbols);
  if (AdRefusedInline(directive)) return all;
  SymbolRecord* caller = Function(symbols);
  // hasCallee is kept apart from the callee pointer, because a null callee can mean that none was
  // written or that its name was unknown, and ModuleEnd treats these differently.
  const bool hasCallee = symbols.NextKind() == ApActionNode::kSymbol;
  SymbolRecord* callee = hasCallee ? Function(symbols) : nullptr;
  auto call = std::make_unique<SymbolRecord>(caller ? caller->name : std::string());
  // The raw pointer is taken before the record is moved into the item. Moving a unique_ptr leaves
  // the object where it is, so the pointer stays good while the item lives.
  SymbolRecord* frames = call.get();
  auto* item = new AdFuncall(directive.Position(), caller, callee, hasCallee, std::move(call));
  item->CheckObjectFormat();
  Append(item);
  // Frames that follow now gather in the call's own record instead of the caller's; ModuleEnd
  // shares them out later.
  AcCore::Instance().SetCurrentFunction(frames);
  return all;
}

// The item owns the call record, so the core must not keep pointing to it as the current function.
// The core is fetched through Current and tested, as it may be null at this point.
AdFuncall::~AdFuncall() {
  if (AcCore* core = AcCore::Current(); core && core->CurrentFunction() == call_.get()) core->SetCurrentFunction(nullptr);
}

void AdFuncall::ModuleEnd(AsObjectOutput& output) {
  if (!Defined(caller_)) return;
  if (caller_->kind == SymbolRecord::kExtern) AsReportError(53, Range(), caller_->name);
  AsObjectOutput::Frames locals, arguments;
  if (hasCallee_) {
    // This return comes before any copying, so a call to an unusable callee adds no frames to the
    // caller.
    if (!callee_ || !callee_->function || callee_->placeholder) return;
    // Local frames of the call belong to the caller and argument frames to the callee. Each copy
    // must come before its Collect, or this call's frames would be missing from the lists handed
    // to AddCalls.
    CopyFrames(*call_, false, *caller_);
    Collect(*caller_, false, false, locals);
    CopyFrames(*call_, true, *callee_);
    Collect(*callee_, true, callee_->kind == SymbolRecord::kExtern, arguments);
    output.AddCalls(caller_->data, Part(caller_->data), locals, callee_, arguments);
    callee_->called = true;
    return;
  }
  // With no callee named, the argument frames go to the caller as well, a null callee is passed to
  // the output, and the caller itself is marked as called.
  CopyFrames(*call_, false, *caller_);
  Collect(*caller_, false, false, locals);
  CopyFrames(*call_, true, *caller_);
  Collect(*caller_, true, false, arguments);
  output.AddCalls(caller_->data, Part(caller_->data), locals, nullptr, arguments);
  caller_->called = true;
}
