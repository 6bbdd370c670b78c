// The steps of generating one function, its segment and the parts the target opens.
#include "compiler_core/codegen/BeFunctions.h"

#include "compiler_core/diag/MsConsole.h"

#include "compiler_core/codegen/BeCvmForest.h"
#include "compiler_core/codegen/BeModuleDescription.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/parser/tqf_specific/objects/PaRoutineMarks.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <memory>

namespace {

// Takes one function's forest from the back end to the target and chooses or opens the segments
// its output goes into. Generate holds the forest, remembers it in currentForest_ and passes
// through GenerateInSegment and FunctionSegment to the target's GenerateFunction, which calls back
// RunCodeGeneration to run that same forest. The steps between share currentForest_, so they work
// only while Generate is active. The base versions of the target's hooks end in an error.
constexpr int32_t kCodeMode = 16;
constexpr int32_t kDataMode = 14;

// Null means that the symbol is no function or that the function names no segment; FunctionSegment
// then keeps the target's default.
const char* OwnSegmentName(PaSymbol& symbol) {
  PaFunctionSymbol* function = symbol.AsFunctionSymbol();
  return function ? function->SegmentName() : nullptr;
}

}  // namespace

BeFunctions::~BeFunctions() = default;

void BeFunctions::Generate(BeCvmForest* forest, uintptr_t functionHandle, const Labels& callees) {
  GePhaseTimer timer("Function Codegeneration and Lowlevel Optimization", true);
  // Owned from here, so that a function refused below does not leak its forest.
  const std::unique_ptr<BeCvmForest> owned(forest);
  PaSymbol* symbol = forest->FunctionSymbol();
  if (!symbol) BeInternalError("BeFunctions - Generate", "Non function symbol");
  if (!symbol->Type() || !symbol->Type()->AsFunction()) BeInternalError("BeFunctions - Generate", "No function type");
  // Must be set before GenerateInSegment, which reads the function's symbol from it, and before
  // the target calls RunCodeGeneration or AddAutoStorageAllocator.
  currentForest_ = forest;
  bool generated = false;
  if (HasRoutineMarkG(symbol)) {
    OgAsmLabelConcrete* entry =
        module_ && module_->dynamicInitEntryLabel ? GetOutputGenerator().NewLocalLabel("?dyninit", true) : nullptr;
    // The front end rewrites no static initialisation as a dynamic one, so no function is
    // marked so; the module may still ask for every one to be treated as rewritten.
    const bool special = false;
    const bool rewrite = special || (module_ && module_->rewriteDynamicInit);
    // Called even when entry is null, so the target sees each function with this mark. Only a
    // non-null entry changes the path below.
    GenerateDynamicInitEntry(*symbol, rewrite, special, entry);
    if (entry) {
      // The caller's list is const, so the entry label is appended to a copy and reaches the
      // target after the callee labels.
      Labels labels = callees;
      labels.push_back(entry);
      GenerateInSegment(*forest->FunctionInfo(), functionHandle, labels);
      generated = true;
    }
  }
  // Skipped when the branch above has already generated the function, since the forest is to be
  // run once.
  if (!generated) GenerateInSegment(*forest->FunctionInfo(), functionHandle, callees);
  // Cleared before `owned` deletes the forest on return, so no pointer to a deleted forest stays
  // behind.
  currentForest_ = nullptr;
}

void BeFunctions::GenerateFunction(BeFunctionInfo&, const BeSegment&, const Labels&) {
  BeInternalError("BeFunctions - GenerateFunction", "Must be overridden by target");
}

void BeFunctions::GenerateInSegment(BeFunctionInfo& info, uintptr_t functionHandle, const Labels& callees) {
  GenerateFunction(info, FunctionSegment(*currentForest_->FunctionSymbol(), functionHandle), callees);
}

// A function without code must come with the target's diagnostic; an object never holds a
// function that silently does nothing.
bool BeFunctions::RunCodeGeneration() {
  GePhaseTimer timer("Function Codegeneration", true);
  // Counted before the run so that errors from earlier functions do not pass for this one's
  // diagnostic. With 2 errors before, a failed run that leaves 2 is fatal, while one that leaves 3
  // returns false.
  const uint32_t errors = MsConsole::Instance().ErrorCount();
  if (currentForest_->Run()) return true;
  if (MsConsole::Instance().ErrorCount() == errors) {
    const PaSymbol* function = currentForest_->FunctionSymbol();
    FatalGeneralErrorF("%s: code generation failed without a diagnostic",
                       function ? function->Name().c_str() : "<function>");
  }
  return false;
}

void BeFunctions::GenerateDynamicInitEntry(PaSymbol& symbol, bool rewrite, bool special, OgAsmLabelConcrete* entry) {
  if (special)
    FatalGeneralError(
        "BeFunctions - GenerateDynamicInitEntry - Must override special signature in order to support "
        "rewriting static init as dynamic init.");
  // The overload without `special` is the one a target normally overrides; this one merely
  // forwards to it.
  GenerateDynamicInitEntry(symbol, rewrite, entry);
}

void BeFunctions::GenerateDynamicInitEntry(PaSymbol&, bool, OgAsmLabelConcrete*) {
  FatalGeneralError(
      "BeFunctions - GenerateDynamicInitEntry - Must be implemented in TBeFunctions. (Note: signature "
      "has been changed.)");
}

const BeSegment& BeFunctions::FunctionSegment(PaSymbol& symbol, uintptr_t functionHandle) {
  // The default segment is asked for even when the function names its own, because the named
  // segment takes its alignment, kind and part type from it.
  const BeSegment& segment = GetFunctionSegment(symbol, functionHandle);
  const char* name = OwnSegmentName(symbol);
  if (!name) return segment;
  // The first function to use a name fixes that segment's properties; later functions with the
  // same name get the same object, even if their default segment differs. The map holds pointers,
  // so returned references stay valid as it grows.
  std::unique_ptr<BeSegment>& named = namedSegments_[name];
  if (!named) named = std::make_unique<BeSegment>(name, segment.Alignment(), segment.Kind(), segment.PartType(), 0);
  return *named;
}

const BeSegment& BeFunctions::GetFunctionSegment(PaSymbol&, uintptr_t) {
  BeInternalError("BeFunctions - GetFunctionSegment", "Must be overridden by target");
}

void BeFunctions::AddAutoStorageAllocator(BeAutoStorageAllocator* allocator) {
  if (!currentForest_) BeInternalError("BeFunctions - AddAutoStorageAllocator", "No forest attached");
  currentForest_->AddAllocator(allocator);
}

OgOutput& BeFunctions::GetOutputGenerator() const {
  if (!output_) FatalGeneralError("BeFunctions - GetOutputGenerator - No Og connected yet");
  return *output_;
}

OgSegmentPart* BeFunctions::OpenSegmentPart(const BeSegment& segment, bool code, std::optional<uint32_t> address) {
  // The test below is for the presence of an address, not its value: address 0 still makes an
  // absolute part. An absolute part does not take the segment's alignment or part type.
  OgOutput& output = GetOutputGenerator();
  // A part at an address is an absolute part of the segment.
  OgSegmentPart* part = address ? output.CreateAbsoluteSegmentPart(segment.Name(), *address, segment.OutputKind(), 0, 0)
                                : output.CreateSegmentPart(segment.Name(), segment.Alignment(), segment.OutputKind(),
                                                           segment.PartType(), segment.Flag());
  part->SetMode(code ? kCodeMode : kDataMode);
  return part;
}
