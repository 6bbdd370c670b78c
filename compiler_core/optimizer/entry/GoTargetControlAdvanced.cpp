// The generic answers of the per-routine target control: forwards to the module's control
// with the routine's context, or conservative answers of its own.
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/entry/GoControllers.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

using Advanced = GoTargetControlAdvanced;

bool Advanced::OperationQuery(GoWord a, GoWord b) { return control_->OperationQuery(a, b); }
bool Advanced::Query4(GoWord a, GoWord b) { return control_->Query4(a, b); }

GoWord Advanced::GetUnalignedAccessIntrinsic(GoWord, GoWord, GoWord) {
  GoInternalError("GoTargetControlAdvanced::GetUnalignedAccessIntrinsic", "Must override this function!");
}

int32_t Advanced::IndirectOffsetRangeOf(GoCvmAdapter node) { return control_->IndirectOffsetRangeOf(node, routine_); }
GoOffsetRange Advanced::IndirectOffsetRange(GoCvmAdapter node) { return {0, IndirectOffsetRangeOf(node)}; }

GoCseController* Advanced::CreateCseController(GoCseTable* a, GoCseTable* b) {
  return control_->CreateCseController(a, b, *this);
}

bool Advanced::HasOperationEntries() { return control_->HasOperationEntries(); }
bool Advanced::HasBitFieldEntries() { return control_->HasBitFieldEntries(); }
bool Advanced::AllowsUpdateAccess(int32_t op, GoCvmAdapter node) { return control_->IsOperationSupported(op, node); }
bool Advanced::IsOperationSupportedForTypes(int32_t op, GoWord w, PaType* r, PaType* o) {
  return control_->IsOperationSupportedForTypes(op, w, r, o);
}
bool Advanced::Query15() { return control_->Query15(); }
int32_t Advanced::MemoryForConstants() { return control_->MemoryForConstants(); }
bool Advanced::Query17(GoWord a, GoWord b, GoWord c, GoWord d, GoWord e, GoWord f, GoWord g) {
  return control_->Query17(a, b, c, d, e, f, g);
}
bool Advanced::IntrinsicQuery(const GoTargetQueryObject* object, GoWord w) {
  return control_->IntrinsicQuery(object, w);
}
bool Advanced::IntrinsicFlagQuery(GoWord a, GoWord b) { return control_->IntrinsicFlagQuery(a, b); }
GoWord Advanced::Query20() { return control_->Query20(); }
bool Advanced::MayForwardCall(GoWord a, GoWord b, GoWord c) { return control_->TargetFlagSeven(a, b, c); }
bool Advanced::MayUseShifts(GoCvmAdapter node) { return control_->IsMulOrUnsignedDiv(node); }
bool Advanced::SplitsRemainder(GoWord) { return false; }
bool Advanced::WantsIncrementFolding() { return control_->Query24(); }
GoWord Advanced::AdvancedQuery23(GoWord a, GoWord, GoWord, GoWord, GoWord) { return a; }

bool Advanced::AllowsAutoModify(GoCvmAdapter node, GoWord w, int32_t op, int32_t step, GoWord like) {
  return control_->IsStepAccessSupported(node, w, op, step, like, routine_);
}

bool Advanced::Query28(GoWord a) { return control_->Query28(a); }
bool Advanced::Query29(GoWord a, GoWord b) { return control_->Query29(a, b); }
bool Advanced::Query30(GoWord a, GoWord b) { return control_->Query30(a, b); }
bool Advanced::Query31(GoWord a, GoWord b) { return control_->Query31(a, b); }
bool Advanced::Query32() { return control_->Query32(); }
bool Advanced::Query33(GoWord a, GoWord b, GoWord c, GoWord d, GoWord e) { return control_->Query33(a, b, c, d, e); }
bool Advanced::WantsConditional(GoCvmAdapter, GoCvmAdapter, GoCvmAdapter, int32_t*, const GoCvmAdapterQMarkQuery&) {
  return false;
}
bool Advanced::ClampIntrinsic(int32_t*, GoCvmAdapter, GoCvmAdapter, int64_t, int64_t) { return false; }
bool Advanced::AdvancedQuery33(GoWord, GoWord, GoWord, GoWord) { return false; }
bool Advanced::ConvertsInsideAlternatives(GoCvmAdapter node, GoCvmAdapter second, PaType* type) {
  return control_->IsWideEnough(node, second, type);
}
bool Advanced::SplitsBooleanTest(GoCvmAdapter node, const GoCvmAdapterBoolQuery& query) {
  return control_->SplitsBooleanTest(node, query);
}
bool Advanced::SplitsBooleanStore(GoCvmAdapter node, const GoCvmAdapterBoolQuery& query) {
  return control_->SplitsBooleanStore(node, query);
}
GoInductionController* Advanced::CreateInductionController() { return control_->CreateInductionController(); }
bool Advanced::Query39(const GoTargetQueryObject* object) { return control_->Query39(object); }

GoUnrollController* Advanced::CreateUnrollController(int32_t factor, const GoFunction& function, bool flag) {
  const GoTargetSettings& settings = GoMain::Instance().TargetSettings();
  return new GoUnrollController(factor, flag, settings.UnrollMaxSize(function), settings.UnrollMaxTimes(function),
                                go_unroll_limit_confirmation1, go_unroll_limit_confirmation2);
}

GoCodeInspector* Advanced::CodeInspector() { return nullptr; }
bool Advanced::AllowsShiftCompareRewrites() { return true; }
bool Advanced::MayForwardLoad() { return true; }
bool Advanced::MayReplaceLoad(GoWord) { return true; }
bool Advanced::MayCseIntrinsicArgument(GoWord, GoWord) { return false; }
PaSymbol* Advanced::LoopIdiomRoutine(int32_t) { return nullptr; }
GoBitFieldController* Advanced::BitFieldController() { return nullptr; }
bool Advanced::EvaluatesRoutineCall(GoWord, GoWord, GoWord) { return false; }

GoVectorizationController* Advanced::GetVectorizationController() {
  FatalGeneralError(
      "GoTargetControlAdvanced::GetVectorizationController- must override this method to use the default vectorizer");
}

GoLoopVectorizer* Advanced::MakeLoopVectorizer(GoWord a, GoWord b, GoWord c, GoWord d) {
  return GoCreateLoopVectorizer(a, b, c, d);
}

bool Advanced::MayCancelDifferentFactors(GoCvmAdapter a, GoCvmAdapter b) {
  if (a.Operator() == go_op_mul || b.Operator() == go_op_mul) return true;
  return a.Operator() != go_op_shl && b.Operator() != go_op_shl;
}

GoReturnTypeAdjuster* Advanced::ReturnTypeAdjuster() { return nullptr; }
GoSwitchAdvice* Advanced::NewSwitchAdvice() { return nullptr; }
bool Advanced::ExitlessMayNotThrow() { return true; }
GoWord Advanced::AdvancedQuery54(GoWord a, GoWord) { return a; }

// The appended questions: where the generic answer forwards, it is the program's control's
// default, so the answers stand here.
int32_t Advanced::MisalignedAccessMethod(int32_t, int32_t) { return 1; }
int32_t Advanced::BlockCopyMethod(int32_t, int32_t) { return 0; }
bool Advanced::WantsReadModifyWrite() { return GoMain::Instance().TargetSettings().WantsReadModifyWrite(); }
bool Advanced::ReadsBitFieldDirectly(int32_t, GoCvmAdapter, PaType*, PaType*) { return false; }
bool Advanced::KeepsConstantOutermost(GoCvmAdapter) { return false; }
// The node information proves a narrowing exact; a target declines what it cannot do.
bool Advanced::AllowsNarrowing(GoCvmAdapter, PaType*) { return true; }
bool Advanced::ExtractIntrinsic(int32_t*, GoCvmAdapter, int32_t, int32_t) { return false; }
bool Advanced::InsertIntrinsic(int32_t*, GoCvmAdapter, int32_t, int32_t) { return false; }
int32_t Advanced::ExitTestLimit() { return 0; }
bool Advanced::MayNarrowTo(GoCvmAdapter, PaType*) { return true; }
bool Advanced::MayWidenTo(GoCvmAdapter, PaType*) { return false; }

bool Advanced::FindIntrinsic(PaSymbol* function, int32_t* number) {
  PaFunctionSymbol* routine = function ? function->AsFunctionSymbol() : nullptr;
  if (!routine || !routine->IsIntrinsic()) return false;
  *number = static_cast<int32_t>(routine->IntrinsicQuery(0));
  return true;
}

bool Advanced::RangeConstantAddresses() { return false; }
PaSymbol* Advanced::BlockCopyRoutine() { return nullptr; }
bool Advanced::CombineTestsProfitable(GoCvmAdapter, GoCvmAdapter) { return false; }
bool Advanced::RunsCallRewriting() { return true; }
bool Advanced::RewritesAsCall(GoCvmAdapter, GoCallRewrite*) { return false; }
