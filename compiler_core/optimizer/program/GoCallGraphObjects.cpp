// The program object: delivery of code objects, the call graph and the generation order.
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

#include <algorithm>

namespace {

// Callees, Callers and CallSites return references, so a lookup that finds nothing needs an empty
// list that outlives the call.
const std::vector<PaSymbol*> noSymbols;
const std::vector<GoCallSite> noCallSites;

bool ProgramFlag(int32_t n) { return GoFlagTest(GoMain::Instance().TargetSettings().Flags(), n); }

}  // namespace

GoCallGraphObjects::GoCallGraphObjects() = default;
GoCallGraphObjects::~GoCallGraphObjects() = default;

// The raw pointer is taken before the object moves into the list. It stays valid there because the
// list owns each object through its own heap pointer. No existing entry is looked for, so the
// symbol leads to the object added last.
GoFunctionObject* GoCallGraphObjects::AddFunction(std::unique_ptr<GoFunctionImpl> function,
                                                  const std::vector<PaSymbol*>& references) {
  auto object = std::make_unique<GoFunctionObject>(std::move(function), references);
  GoFunctionObject* added = object.get();
  bySymbol_[added->Symbol()] = added;
  codeObjects_.push_back(std::move(object));
  return added;
}

GoDataObject* GoCallGraphObjects::AddDataObject(PaSymbol* symbol, uint32_t placementWord,
                                                const std::vector<PaSymbol*>& references) {
  // A symbol delivered again gets its first data object back, and the placement word and
  // references of the later call are ignored.
  if (GoDataObject* known = DataObject(symbol)) return known;
  auto object = std::make_unique<GoDataObject>(symbol, placementWord, references);
  GoDataObject* added = object.get();
  bySymbol_[symbol] = added;
  codeObjects_.push_back(std::move(object));
  return added;
}

GoCodeObject* GoCallGraphObjects::ObjectOf(const PaSymbol* symbol) const {
  auto found = bySymbol_.find(symbol);
  return found == bySymbol_.end() ? nullptr : found->second;
}

GoDataObject* GoCallGraphObjects::DataObject(const PaSymbol* symbol) const {
  // The cast turns both an unknown symbol and one that belongs to another kind of object into
  // null.
  return dynamic_cast<GoDataObject*>(ObjectOf(symbol));
}

GoFunctionObject* GoCallGraphObjects::FunctionObject(const PaSymbol* symbol) const {
  return dynamic_cast<GoFunctionObject*>(ObjectOf(symbol));
}

uint32_t GoCallGraphObjects::SerialOf(const PaSymbol* symbol) const {
  GoCodeObject* object = ObjectOf(symbol);
  // The graph maps are keyed by serial, so without an object there is no key to file the edge
  // under.
  if (!object) FatalGeneralError("GoCallGraphObjects: a call-graph symbol without code object");
  return object->Serial();
}

void GoCallGraphObjects::BuildCallGraph() {
  callSites_.clear();
  callees_.clear();
  callers_.clear();
  // The counts are those of the calls recorded now.
  for (const auto& object : codeObjects_)
    if (auto* function = dynamic_cast<GoFunctionObject*>(object.get())) function->callCount = 0;
  // With the flag clear the graph stays empty and every call count is zero, since both were reset
  // above.
  if (!ProgramFlag(5)) return;
  for (const auto& object : codeObjects_)
    if (GoFunctionImpl* function = object->Function()) ScanCalls(*function);
}

// Looks for a call in two places only: as the operand of a statement, or as the value a statement
// stores directly. A call nested deeper in an expression is not recorded.
void GoCallGraphObjects::ScanCalls(GoFunctionImpl& function) {
  const DiStatement* step = nullptr;
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock()) {
    const GoCvmList& roots = block->Roots();
    for (GoCvmIterator it = roots.Begin(); GoRootCvm* root = it.Current(); it = roots.IteratorNext(it)) {
      switch (root->Kind()) {
      case go_label:
      case go_jump:
      case go_enter:
      case go_leave:
      case go_exception_switch: continue;
      // The step is kept across block boundaries, so a call ahead of any sync node in its block
      // gets the last step of an earlier block in the list.
      case go_sync: step = root->AsSync()->Step(); continue;
      case go_root_expr:
        if (root->Op1() && root->Op1()->Kind() == go_volatile_use) continue;
        break;
      case go_jump_if_false:
      case go_jump_if_true:
      case go_call_with_exit:
      case go_switch:
      case go_return_value: break;
      // An unlisted statement kind stops the compilation here, so that calls it might hold are not
      // silently left out of the graph.
      default: FatalGeneralError("cvm not handled");
      }
      GoExprCvm* node = root->Op1();
      // For a statement such as x = f() the call is the second operand of the store.
      if (node && node->Kind() == go_store) node = node->Op2();
      if (!node) continue;
      if (node->AsAsm()) {
        function.SetHasAsm(true);
        continue;
      }
      GoCallCvm* call = node->Kind() == go_fcall || node->Kind() == go_thunk_call ? node->AsCall(go_any_kind) : nullptr;
      if (!call) continue;
      // A call without a direct callee address gives no edge and only sets bit 2 in the caller's
      // flags. A direct call to a function without an object here sets nothing, because
      // AddCallSite returns early.
      if (const GoFuncAddrCvm* callee = call->Op1() ? call->Op1()->AsFuncAddr() : nullptr)
        AddCallSite(function, callee->Function(), call, step, nullptr);
      else if (GoFunctionObject* caller = FunctionObject(function.Symbol()))
        caller->flags |= 2;
    }
  }
}

void GoCallGraphObjects::AddCallSite(GoFunctionImpl& caller, PaSymbol* callee, GoCallCvm* call,
                                     const DiStatement* step, GoCallCvm* originCall) {
  GoFunctionObject* calleeObject = FunctionObject(callee);
  if (!calleeObject) return;
  ++calleeObject->callCount;
  const uint32_t callerSerial = SerialOf(caller.Symbol());
  const uint32_t calleeSerial = calleeObject->Serial();
  std::vector<PaSymbol*>& callees = callees_[callerSerial];
  // Edges are kept once but sites once per call: if A calls B twice, B is listed once under A and
  // A once under B, while the pair holds two sites and B's count is 2.
  if (std::find(callees.begin(), callees.end(), callee) == callees.end()) {
    callees.push_back(callee);
    callers_[calleeSerial].push_back(caller.Symbol());
  }
  callSites_[{callerSerial, calleeSerial}].push_back({call, call->RootOfOrNull(), step, call->Serial()});
  // The node may sit at the address of a call deleted earlier, and IsDeadCall would otherwise
  // report the new call as dead.
  deadCalls_.erase(call);
  if (candidates_) candidates_->Add(caller, *calleeObject, call, step, originCall);
}

// The call counts in the function objects are left alone; BuildCallGraph is what sets them back to
// zero.
void GoCallGraphObjects::ClearCallGraph() {
  deadCalls_.clear();
  callers_.clear();
  callees_.clear();
  callSites_.clear();
}

void GoCallGraphObjects::ForgetCall(GoCallCvm* call) {
  deadCalls_.insert(call);
  if (candidates_) candidates_->Forget(call);
  const GoFuncAddrCvm* callee = call->Op1() ? call->Op1()->AsFuncAddr() : nullptr;
  GoFunctionObject* object = callee ? FunctionObject(callee->Function()) : nullptr;
  if (!object) return;
  // The count drops even when no record lists the call, for example after ClearCallGraph.
  --object->callCount;
  auto callers = callers_.find(object->Serial());
  if (callers == callers_.end()) return;
  // The call does not tell which function held it, so the sites of every recorded caller are
  // searched. The edge itself stays when its last site goes, so a listed callee can have an empty
  // site list.
  for (const PaSymbol* caller : callers->second) {
    GoCodeObject* from = ObjectOf(caller);
    auto sites = from ? callSites_.find({from->Serial(), object->Serial()}) : callSites_.end();
    if (sites == callSites_.end()) continue;
    std::erase_if(sites->second, [&](const GoCallSite& site) { return site.call == call && site.serial == call->Serial(); });
  }
}

// The caller's copy of the record may be outdated, so its call pointer is only compared. The call
// is followed only through a listed record with the same address and serial, and a call since
// moved to another statement answers false.
bool GoCallGraphObjects::IsLiveCallSite(const PaSymbol* caller, const PaSymbol* callee, const GoCallSite& site) const {
  for (const GoCallSite& listed : CallSites(caller, callee))
    if (listed.call == site.call && listed.serial == site.serial) return listed.call->RootOfOrNull() == site.root;
  return false;
}

void GoCallGraphObjects::RemoveFunction(GoFunctionObject* object) {
  PaSymbol* symbol = object->Symbol();
  const uint32_t serial = object->Serial();
  // Its calls are forgotten while it goes, so the records it made leave the lists first.
  object->ReleaseFunction().reset();
  // Each loop edits only the opposite map and the sites, so the list being walked stays intact
  // even when the function calls itself.
  for (PaSymbol* callee : Callees(symbol))
    if (GoCodeObject* to = ObjectOf(callee)) {
      std::erase(callers_[to->Serial()], symbol);
      callSites_.erase({serial, to->Serial()});
    }
  for (PaSymbol* caller : Callers(symbol))
    if (GoCodeObject* from = ObjectOf(caller)) {
      std::erase(callees_[from->Serial()], symbol);
      callSites_.erase({from->Serial(), serial});
    }
  callees_.erase(serial);
  callers_.erase(serial);
  // The symbol lookup goes only now, because Callees and Callers above need it to find the object.
  bySymbol_.erase(symbol);
  // This destroys the object, so the pointer passed in must not be used afterwards.
  codeObjects_.remove_if([&](const std::unique_ptr<GoCodeObject>& each) { return each.get() == object; });
}

const std::vector<PaSymbol*>& GoCallGraphObjects::Callees(const PaSymbol* function) const {
  GoCodeObject* object = ObjectOf(function);
  auto found = object ? callees_.find(object->Serial()) : callees_.end();
  return found == callees_.end() ? noSymbols : found->second;
}

const std::vector<PaSymbol*>& GoCallGraphObjects::Callers(const PaSymbol* function) const {
  GoCodeObject* object = ObjectOf(function);
  auto found = object ? callers_.find(object->Serial()) : callers_.end();
  return found == callers_.end() ? noSymbols : found->second;
}

const std::vector<GoCallSite>& GoCallGraphObjects::CallSites(const PaSymbol* caller, const PaSymbol* callee) const {
  GoCodeObject* from = ObjectOf(caller);
  GoCodeObject* to = ObjectOf(callee);
  if (!from || !to) return noCallSites;
  auto found = callSites_.find({from->Serial(), to->Serial()});
  return found == callSites_.end() ? noCallSites : found->second;
}

// Functions are started from the back of the delivery list. With A, B, C delivered and A calling
// B, the order becomes C, B, A. Results are appended to whatever `order` already holds.
void GoCallGraphObjects::CodeGenerationOrder(std::vector<GoCodeObject*>& order) {
  std::vector<GoCodeObject*> work;
  std::unordered_set<const GoCodeObject*> waiting;
  for (const auto& object : codeObjects_)
    if (object->Function()) {
      work.push_back(object.get());
      waiting.insert(object.get());
    }
  // A function taken out by an earlier walk stays in the list but is no longer waiting.
  while (!work.empty()) {
    GoCodeObject* last = work.back();
    if (waiting.count(last))
      VisitCallees(last->Symbol(), waiting, order);
    else
      work.pop_back();
  }
}

// A function stops waiting when the walk first reaches it and joins the order once all its
// callees have; the explicit stack keeps a chain of any length off the call stack.
void GoCallGraphObjects::VisitCallees(PaSymbol* symbol, std::unordered_set<const GoCodeObject*>& waiting,
                                      std::vector<GoCodeObject*>& order) {
  struct Frame {
    GoCodeObject* object;
    size_t nextCallee;
  };
  std::vector<Frame> stack;
  auto enter = [&](PaSymbol* entered) {
    GoCodeObject* object = FunctionObject(entered);
    // Erasing succeeds only the first time a function is reached, which keeps it from being
    // entered twice. If A calls B and B calls A, starting at A gives B, A.
    if (object && waiting.erase(object)) stack.push_back({object, 0});
  };
  enter(symbol);
  while (!stack.empty()) {
    Frame& top = stack.back();
    const std::vector<PaSymbol*>& callees = Callees(top.object->Symbol());
    if (top.nextCallee < callees.size()) {
      // The index advances before the push, because entering a callee can reallocate the stack and
      // leave `top` dangling. The loop then fetches the top frame anew.
      enter(callees[top.nextCallee++]);
      continue;
    }
    order.push_back(top.object);
    stack.pop_back();
  }
}

void GoCallGraphObjects::GenerateCode(BeBackend* backEnd) {
  // With this flag no graph is built and the thunk step is skipped as well.
  if (ProgramFlag(32)) {
    for (const auto& object : codeObjects_) object->Generate(backEnd);
    return;
  }
  BuildCallGraph();
  std::vector<GoCodeObject*> order;
  CodeGenerationOrder(order);
  // The graph is needed only to compute the order, so it is gone before any code is generated.
  ClearCallGraph();
  // This has to follow the ordering, which may have put a target ahead of its thunks.
  KeepThunksBeforeTargets(order);
  for (const auto& object : codeObjects_)
    if (!object->Function()) object->Generate(backEnd);
  for (GoCodeObject* object : order) object->Generate(backEnd);
}
