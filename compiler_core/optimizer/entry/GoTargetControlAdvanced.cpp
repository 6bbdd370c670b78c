// The generic answers of the per-routine target control: forwards to the module's control
// with the routine's context, or conservative answers of its own.
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/entry/GoControllers.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/ir/GoFailures.h"

using Advanced = GoTargetControlAdvanced;

bool Advanced::OperationQuery(GoWord a, GoWord b) { return control_->OperationQuery(a, b); }
bool Advanced::Query4(GoWord a, GoWord b) { return control_->Query4(a, b); }

GoWord Advanced::GetUnalignedAccessIntrinsic(GoWord, GoWord, GoWord) {
  GoInternalError("GoTargetControlAdvanced::GetUnalignedAccessIntrinsic", "Must override this function!");
}

int32_t Advanced::IndirectOffsetRangeOf(GoCvmAdapter node) { return control_->IndirectOffsetRangeOf(node, routine_); }
GoOffsetRange Advanced::OffsetRangeOf(GoCvmAdapter node) { return {0, IndirectOffsetRangeOf(node)}; }

GoCseController* Advanced::CreateCseController(GoGcseImpl* a, GoGcseImpl* b) {
  return control_->CreateCseController(a, b, *this);
}

bool Advanced::HasOperationEntries() { return control_->HasOperationEntries(); }
bool Advanced::HasBitFieldEntries() { return control_->HasBitFieldEntries(); }
bool Advanced::IsOperationSupported(int32_t op, GoCvmAdapter node) { return control_->IsOperationSupported(op, node); }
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
bool Advanced::TargetFlagSeven(GoWord a, GoWord b, GoWord c) { return control_->TargetFlagSeven(a, b, c); }
bool Advanced::IsMulOrUnsignedDiv(GoCvmAdapter node) { return control_->IsMulOrUnsignedDiv(node); }
bool Advanced::AdvancedQuery21(GoWord) { return false; }
bool Advanced::Query24() { return control_->Query24(); }
GoWord Advanced::AdvancedQuery23(GoWord a, GoWord, GoWord, GoWord, GoWord) { return a; }

bool Advanced::IsStepAccessSupported(GoCvmAdapter node, GoWord w, int32_t op, int32_t step, GoWord like) {
  return control_->IsStepAccessSupported(node, w, op, step, like, routine_);
}

bool Advanced::Query28(GoWord a) { return control_->Query28(a); }
bool Advanced::Query29(GoWord a, GoWord b) { return control_->Query29(a, b); }
bool Advanced::Query30(GoWord a, GoWord b) { return control_->Query30(a, b); }
bool Advanced::Query31(GoWord a, GoWord b) { return control_->Query31(a, b); }
bool Advanced::Query32() { return control_->Query32(); }
bool Advanced::Query33(GoWord a, GoWord b, GoWord c, GoWord d, GoWord e) { return control_->Query33(a, b, c, d, e); }
bool Advanced::AdvancedQuery31(GoWord, GoWord, GoWord, GoWord, GoWord) { return false; }
bool Advanced::AdvancedQuery32(GoWord, GoWord, GoWord, GoWord) { return false; }
bool Advanced::AdvancedQuery33(GoWord, GoWord, GoWord, GoWord) { return false; }
bool Advanced::IsWideEnough(GoCvmAdapter node, GoCvmAdapter second, PaType* type) {
  return control_->IsWideEnough(node, second, type);
}
bool Advanced::Query35(GoWord w, const GoTargetQueryObject* object) { return control_->Query35(w, object); }
bool Advanced::Query36(GoWord w, const GoTargetQueryObject* object) { return control_->Query36(w, object); }
GoInductionController* Advanced::CreateInductionController() { return control_->CreateInductionController(); }
bool Advanced::Query39(const GoTargetQueryObject* object) { return control_->Query39(object); }

GoUnrollController* Advanced::CreateUnrollController(int32_t factor, const GoFunction& function, bool flag) {
  const GoTargetSettings& settings = GoMain::Instance().TargetSettings();
  return new GoUnrollController(factor, flag, settings.UnrollMaxSize(function), settings.UnrollMaxTimes(function),
                                go_unroll_limit_confirmation1, go_unroll_limit_confirmation2);
}

GoWord Advanced::AdvancedQuery40() { return 0; }
bool Advanced::AdvancedQuery41() { return true; }
bool Advanced::AdvancedQuery42() { return true; }
bool Advanced::AdvancedQuery43(GoWord) { return true; }
bool Advanced::AdvancedQuery44(GoWord, GoWord) { return false; }
GoWord Advanced::AdvancedQuery45(GoWord) { return 0; }
GoWord Advanced::AdvancedQuery46() { return 0; }
bool Advanced::AdvancedQuery47(GoWord, GoWord, GoWord) { return false; }

GoVectorizationController* Advanced::GetVectorizationController() {
  FatalGeneralError(
      "GoTargetControlAdvanced::GetVectorizationController- must override this method to use the default vectorizer");
}

GoLoopVectorizer* Advanced::CreateLoopVectorizer(GoWord a, GoWord b, GoWord c, GoWord d) {
  return GoCreateLoopVectorizer(a, b, c, d);
}

bool Advanced::IsVectorTypePairAllowed(GoCvmAdapter a, GoCvmAdapter b) {
  if (a.Operator() == go_op_mul || b.Operator() == go_op_mul) return true;
  return a.Operator() != go_op_shl && b.Operator() != go_op_shl;
}

GoWord Advanced::AdvancedQuery51() { return 0; }
GoWord Advanced::AdvancedQuery52() { return 0; }
bool Advanced::AdvancedQuery53() { return true; }
GoWord Advanced::AdvancedQuery54(GoWord a, GoWord) { return a; }
