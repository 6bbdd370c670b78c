// The static-data phase: which functions load and store each static the unit alone reaches and
// whether its address goes anywhere else; the statics one function uses alone; and, under the
// program-wide flag 26, the offers to the functions that may turn statics into automatic
// variables, with the stores other functions make into a converted static redirected.
#include "compiler_core/codegen/BeExceptionRecords.h"
#include "compiler_core/optimizer/dataflow/GoFunctionEffects.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoStaticOffer.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"
#include "compiler_core/optimizer/statics/GoStaticPlacement.h"
#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace go_static_data {

constexpr int32_t kConversionFlag = 26;

// The function is the current one while it converts, as in every per-function step.
class CurrentFunction {
public:
  explicit CurrentFunction(GoFunction* function) : previous_(GoFunction::Current()) {
    GoFunction::SetCurrent(function);
  }
  ~CurrentFunction() { GoFunction::SetCurrent(previous_); }
  CurrentFunction(const CurrentFunction&) = delete;
  CurrentFunction& operator=(const CurrentFunction&) = delete;

private:
  GoFunction* previous_;
};

}  // namespace go_static_data

bool GoIsUnitOwnedStatic(const PaSymbol& symbol) {
  const PaDataSymbol* data = symbol.AsDataSymbol();
  const PaVariableSymbol* variable = symbol.AsVariableSymbol();
  if (!data || !variable || symbol.AsLabelSymbol() || !data->HasStaticStorage()) return false;
  if (!(symbol.HasInternalLinkage() || symbol.IsLocalStatic()) || !symbol.IsDefinedHere()) return false;
  return !GoIsPlacedOrVolatileStatic(symbol) && !variable->HasAdapterEntry();
}

void GoCallGraphObjects::AnalyzeStaticData() {
  using namespace go_static_data;
  const GoFlagArray flags = GoMain::Instance().TargetSettings().Flags();
  for (const auto& object : codeObjects_) {
    // Every function is recorded whatever its own flags say: a static that looks used by one
    // function because another's accesses were left out would be followed as that one's own.
    if (GoFunctionImpl* function = object->Function()) {
      CollectStaticAccesses(*function, true, StaticUse::static_data);
      continue;
    }
    PaDataSymbol* data = object->Symbol()->AsDataSymbol();
    if (data && data->HasInitializer() && data->Initializer()) {
      InitializerExplorer2 explorer(*this);
      data->Initializer()->TraverseBasicTypes(explorer);
    }
  }
  std::vector<GoDataObject*> statics;
  for (const auto& object : codeObjects_)
    if (auto* data = dynamic_cast<GoDataObject*>(object.get())) statics.push_back(data);
  for (GoDataObject* data : statics)
    if (GoIsUnitOwnedStatic(*data->Symbol()) && data->Accesses().size() == 1 && !data->addressInInitializer)
      GoFunctionEffectsTable::Instance().AddLocalStatic(data->Symbol());
  if (GoFlagTest(flags, kConversionFlag)) {
    std::unordered_map<const PaSymbol*, GoStaticUseLists> offers;
    for (GoDataObject* data : statics) data->OfferToFunctions(offers);
    GoStaticSharedSet converted;
    for (const auto& object : codeObjects_) {
      GoFunctionImpl* function = object->Function();
      if (!function) continue;
      CurrentFunction current(function);
      function->StaticToAuto(offers[function->Symbol()], converted);
    }
    for (GoDataObject* data : statics)
      if (auto found = converted.converted.find(data->Symbol()); found != converted.converted.end())
        data->RedirectForeignStores(*found->second);
  }
  for (GoDataObject* data : statics) data->ReleaseAnalysis();
  staticAccesses_.clear();
}

void GoDataObject::OfferToFunctions(std::unordered_map<const PaSymbol*, GoStaticUseLists>& offers) const {
  PaSymbol* symbol = Symbol();
  if (addressInInitializer || !GoIsUnitOwnedStatic(*symbol)) return;
  int64_t direct = 0;
  std::vector<const FunctionAccesses*> loaders, storers;
  for (const FunctionAccesses& entry : accesses_) {
    // A bit-field access or an increment both reads and writes it: nothing is offered.
    if (entry.others) return;
    direct += int64_t(entry.loads) + entry.stores;
    if (entry.loads) loaders.push_back(&entry);
    if (entry.stores) storers.push_back(&entry);
  }
  // Some address serves neither a load nor a store of the object: it may reach it elsewhere.
  if (direct != addressUses) return;
  if (!storers.empty() && !loaders.empty()) {
    const FunctionAccesses& reader = *loaders.front();
    if (loaders.size() == 1 && reader.stores && symbol->Type() && symbol->Type()->AsScalar())
      offers[reader.function->Symbol()].ownRead.push_back(symbol);
    return;
  }
  if (!storers.empty()) {
    for (const FunctionAccesses* writer : storers) offers[writer->function->Symbol()].writtenOnly.push_back(symbol);
    return;
  }
  if (BeExceptionRecordsOf(symbol).objectRecord) return;
  for (const FunctionAccesses* reader : loaders) offers[reader->function->Symbol()].readOnly.push_back(symbol);
}

// The function's current statements are walked rather than the recorded addresses: the
// conversions ran over every function since they were recorded.
void GoDataObject::RedirectForeignStores(const GoFunction& converter) {
  for (const FunctionAccesses& entry : accesses_) {
    GoFunctionImpl& function = *entry.function;
    if (&function == &converter) continue;
    std::vector<GoIndExprCvm*> stores;
    for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
        for (GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext()) {
          const GoVarAddrCvm* address = node->AsVarAddr();
          GoIndExprCvm* store = address && address->Parent() ? address->Parent()->AsIndExpr(go_store) : nullptr;
          if (store && store->Op1() == address && store->IsWholeVariable() && !store->IsVolatileAccess() &&
              store->Variable()->Symbol() == Symbol())
            stores.push_back(store);
        }
    GoSimpleMaker& maker = function.SimpleMaker();
    for (GoIndExprCvm* store : stores) {
      PaType* type = store->Type();
      GoExprCvm* value = store->Op2()->Detach();
      delete store->ReplaceWith(maker.MakeStore(type, maker.MakeTemporaryAddress(type, 0, 0), value, nullptr));
    }
    if (!stores.empty()) function.MarkChanged();
  }
}
