// Expression handles: construction, building, validation, the value accessors and the
// pending lists.
#include "compiler_core/assembler/AeExpression.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcModuleHandler.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AeExpressionImpl.h"
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"

namespace {

// Samples the format word for a new handle: 2 when the current core is in ELF mode, 0 otherwise,
// and also 0 when there is no current core, so expressions can be built without one.
int32_t CurrentFormat() {
  AcCore* core = AcCore::Current();
  return core && core->ElfMode() ? 2 : 0;
}

[[noreturn]] void StopAt(const char* where, const std::string& text, const DiSourceRange& range) {
  AsInternalErrorAt(where, text, range);
}

// The work tree as a constant, with the internal errors of the value accessors.
AeExprConstant& WorkConstant(const AeExpressionImpl& impl, const char* where) {
  // The work tree alone is consulted. A base tree that happens to be a constant does not satisfy
  // this check, so callers have to solve before they use a value accessor.
  if (!impl.work) StopAt(where, "Null mWork pointer", impl.range);
  AeExprConstant* constant = impl.work->AsConstant();
  if (!constant) StopAt(where, std::string("Bad type ") + impl.work->ClassName(), impl.range);
  return *constant;
}

}  // namespace

const SsFloatType& AeFloatType() {
  static const SsFloatType type(64, 11, true, SsFloatType::kToNearest);
  return type;
}

AeExpressionImpl::~AeExpressionImpl() { ReleaseTrees(); }

// Each pointer stands for one counted reference. For a constant installed at birth both point to
// the same node, which is why such a node must carry two references before it gets here.
void AeExpressionImpl::ReleaseTrees() {
  DeleteTree(tree);
  DeleteTree(work);
  tree = work = nullptr;
}

// Expects a node that already carries two references, one for each pointer, and trees that have
// been released or were never set, because the old pointers are simply overwritten.
void AeExpressionImpl::InstallConstant(AeExprNode* node) {
  tree = node;
  work = node;
  constantAtBirth = true;
}

void AeExpressionImpl::ReportOnce(uint16_t number, const DiSourceRange& at, const std::string& text) {
  // The latch belongs to the expression and not to the message number: after one message, a later
  // one with a different number is dropped too. Validation uses the same latch.
  if (reported) return;
  AsReportError(number, at, text);
  reported = true;
}

AeExpression::AeExpression() : impl_(std::make_unique<AeExpressionImpl>(this)), format_(CurrentFormat()) {}

// The nodes are shared by reference, not duplicated, so a change made to a constant node shows
// through both handles. Solve state, limit state, validation flags and the reported latch start
// afresh, and a work tree is carried over only for a constant at birth.
AeExpression::AeExpression(const AeExpression& other) : AeExpression() {
  impl_->tree = other.impl_->tree;
  AddRefTree(impl_->tree);
  impl_->range = other.impl_->range;
  if (other.impl_->constantAtBirth) {
    impl_->constantAtBirth = true;
    impl_->work = impl_->tree;
    AddRefTree(impl_->work);
  }
}

AeExpression& AeExpression::operator=(const AeExpression& other) {
  if (this == &other) return *this;
  // The handle keeps its place on a pending list; the old implementation goes with `copy`.
  AeExpression copy(other);
  // List membership belongs to the handle's address, not to its value, so the flag is saved before
  // the swap and put back afterwards. The temporary must end with a false flag, or its destructor
  // would unregister a handle that was never listed.
  bool pending = impl_->onPendingList;
  std::swap(impl_, copy.impl_);
  // The swap exchanges implementations whose owner pointers still name the other handle, so both
  // have to be redirected.
  impl_->owner = this;
  impl_->onPendingList = pending;
  copy.impl_->owner = &copy;
  copy.impl_->onPendingList = false;
  format_ = other.format_;
  return *this;
}

AeExpression::AeExpression(int64_t value, const DiSourceRange& range) : AeExpression() {
  auto* node = new AeExprConstantInteger(value, range);
  // One reference for the base tree and one for the work tree, since InstallConstant stores the
  // same node in both. With a single reference, ReleaseTrees would drop the node twice.
  node->refCount = 2;
  impl_->InstallConstant(node);
  impl_->range = range;
}

AeExpression::AeExpression(int32_t value, const DiSourceRange& range) : AeExpression(int64_t(value), range) {}

AeExpression::AeExpression(const SsValue& value, const DiSourceRange& range) : AeExpression() {
  auto* node = new AeExprConstantFloat(value, range);
  node->refCount = 2;
  impl_->InstallConstant(node);
  impl_->range = range;
}

AeExpression::~AeExpression() {
  if (impl_->onPendingList)
    if (AcCore* core = AcCore::Current()) core->Pending().Unregister(this);
}

AeExpression AeExpression::FromTree(AeExprNode* root, const DiSourceRange& range) {
  AeExpression expression;
  expression.SetTree(root, range);
  return expression;
}

AeExpression AeExpression::Symbol(const std::string& name, const DiSourceRange& range) {
  return FromTree(new AeExprSymbol(name, range), range);
}

AeExpression AeExpression::String(const std::string& text, bool doubleQuoted, const DiSourceRange& range) {
  return FromTree(new AeExprConstantString(text, doubleQuoted, range), range);
}

AeExpression AeExpression::MakeUnary(int32_t code, const AeExpression& a) {
  return FromTree(NewOperatorNode(code, a.impl_->tree, nullptr, nullptr, a.Position()), a.Position());
}

AeExpression AeExpression::MakeBinary(int32_t code, const AeExpression& a, const AeExpression& b) {
  DiSourceRange range = SourceRangeUnion(a.Position(), b.Position());
  // The second operand goes into the right branch and the middle one stays null. Folding tells the
  // three shapes apart this way: a middle branch means ternary, a right branch alone binary,
  // neither unary.
  return FromTree(NewOperatorNode(code, a.impl_->tree, nullptr, b.impl_->tree, range), range);
}

AeExpression AeExpression::MakeTernary(int32_t code, const AeExpression& a, const AeExpression& b,
                                       const AeExpression& c) {
  DiSourceRange range = SourceRangeUnion(SourceRangeUnion(a.Position(), b.Position()), c.Position());
  return FromTree(NewOperatorNode(code, a.impl_->tree, b.impl_->tree, c.impl_->tree, range), range);
}

// The base tree becomes the left operand of a new operator, so `x += 4` on a handle for `a` leaves
// `a + 4` with a range covering both sides. The node is built before the old tree is released,
// because otherwise the handle's reference could be the last one. Clearing constantAtBirth makes
// the next Solve expand the new tree.
AeExpression& AeExpression::Compound(int32_t code, const AeExpression& other) {
  DiSourceRange range = SourceRangeUnion(impl_->range, other.impl_->range);
  AeExprOperator* node = NewOperatorNode(code, impl_->tree, nullptr, other.impl_->tree, range);
  // The new root holds the old tree in place of the handle's own reference.
  DeleteTree(impl_->tree);
  DeleteTree(impl_->work);
  impl_->work = nullptr;
  impl_->tree = node;
  impl_->range = range;
  impl_->constantAtBirth = false;
  return *this;
}

// The old trees are dropped first, so the root must bring a reference of its own. A constant root
// gets a second one and serves as both trees at once; any other root leaves the work tree null
// until Solve builds it.
void AeExpression::SetTree(AeExprNode* root, const DiSourceRange& range) {
  impl_->ReleaseTrees();
  impl_->constantAtBirth = false;
  impl_->range = range;
  if (root && root->AsConstant()) {
    AddRefTree(root);
    impl_->InstallConstant(root);
    return;
  }
  impl_->tree = root;
}

const DiSourceRange& AeExpression::Position() const { return impl_->range; }

void AeExpression::SetLimit(int32_t kind, const AeExpression& lower, const AeExpression& upper,
                            const std::string& message) {
  if (!impl_->tree) return;
  // The limit is attached to the root node through its limit holder. Folding hands that holder on
  // to the constant that replaces an operator, so the check still applies after the operator is
  // gone.
  impl_->tree->limit->limit = std::make_unique<AeLimit>(kind, lower, upper, message, impl_->range);
}

// The list flag is set here and not by Register; the destructor relies on it to unregister the
// copy. The flags are kept for ValidateAll, and ReleaseAll deletes the copy.
AeExpression* AeExpression::Clone(int32_t flags) const {
  auto* copy = new AeExpression(*this);
  Register(copy);
  copy->impl_->onPendingList = true;
  copy->impl_->validationFlags = flags;
  return copy;
}

int32_t AeExpression::Solve(int32_t mode, bool report, bool checkLimits) {
  AeExpressionImpl& impl = *impl_;
  // A circular result is sticky: later calls neither expand nor fold again.
  if (impl.solveState == AeExpressionImpl::kCircular) return 0;
  // The work tree of such a constant is the base tree, so there is nothing to expand or replace.
  // The single fold pass is made only for its limit check.
  if (impl.constantAtBirth) {
    if (report || checkLimits) {
      DiSourceRange problem;
      impl.Fold(impl.work, nullptr, 0, problem, report, checkLimits);
    }
    return 0;
  }
  // Each solve judges the limits anew, except after a reported failure, which stays recorded so
  // that the message is not repeated.
  if (impl.limitState != AeExpressionImpl::kFailureReported) impl.limitState = AeExpressionImpl::kNoFailure;
  try {
    // An existing work tree of the same mode is kept and folded further. A redefined symbol is
    // therefore seen only after DropWork or a change of mode.
    if (!impl.work || mode != impl.lastExpansionMode) {
      // The new tree is complete before the old one is deleted, so a CircularReference thrown here
      // leaves the previous work tree in place.
      AeExprNode* expanded = impl.Expand(impl.tree, mode, report);
      DeleteTree(impl.work);
      impl.work = expanded;
      impl.lastExpansionMode = mode;
    }
  } catch (const CircularReference&) {
    impl.solveState = AeExpressionImpl::kCircular;
    return 0;
  }
  int32_t total = 0;
  // Passes are repeated until one replaces nothing. For `(2 + 3) * 4` the first pass makes 5 and
  // then 20, the second finds nothing, and the answer is 2. The mode chose only the expansion;
  // folding itself runs in its mode 0.
  DiSourceRange problem;
  while (int32_t step = impl.Fold(impl.work, nullptr, 0, problem, report, checkLimits)) total += step;
  // Solved means folded as far as possible. The root may still be an operator or a symbol.
  impl.solveState = AeExpressionImpl::kSolved;
  return total;
}

namespace {

// Solves first and then tests the requirements in a fixed order, stopping at the first that fails.
// An expression that has both an extern and a placeholder, with both forbidden, thus gets message
// 38 and not 14. A circular expression fails without a message from here.
bool Validation(AeExpression& expression, AeExpressionImpl& impl, int32_t flags, int32_t mode, bool report,
                bool checkLimits) {
  if (impl.solveState == AeExpressionImpl::kCircular) return false;
  expression.Solve(mode, report, checkLimits);
  if (impl.solveState == AeExpressionImpl::kCircular) return false;
  int32_t properties = 0;
  if (flags & (AeExpression::kNoForward | AeExpression::kNoExtern | AeExpression::kModuleFinal))
    properties = expression.GetExpressionProperties();
  // With `always` set the message goes out even if the expression has reported before; otherwise
  // an earlier message silences it. Without `report` the latch stays untouched, so a silent probe
  // does not suppress a later message.
  auto fail = [&](uint16_t number, bool always) {
    if (report && (always || !impl.reported)) {
      AsReportError(number, impl.range);
      impl.reported = true;
    }
    return false;
  };
  if ((flags & AeExpression::kNoExtern) && (properties & AeExpression::kHasExtern)) return fail(38, true);
  if ((flags & AeExpression::kNoForward) && (properties & AeExpression::kHasPlaceholder)) return fail(14, true);
  AeExprConstant* constant = impl.work ? impl.work->AsConstant() : nullptr;
  if ((flags & AeExpression::kSolved) && !constant) return fail(39, false);
  // A relocatable constant passes kSolved but fails here with message 13. The reverse case, an
  // absolute constant under kRelative, gives message 42.
  if (flags & AeExpression::kAbsolute) {
    if (!constant) return fail(39, false);
    if (constant->relocation != 0) return fail(13, false);
  }
  if (flags & AeExpression::kRelative) {
    if (!constant) return fail(39, false);
    if (constant->relocation == 0) return fail(42, false);
  }
  // Only for handles on a pending list. The costly check is limited to phases up to 3 and to
  // location-dependent values, and it comes after Resolve because it relies on the size groups of
  // instructions. An expression that is not a constant passes this step.
  if (flags & AeExpression::kModuleFinal) {
    if (!impl.onPendingList)
      AsInternalErrorAt("AeExpression::Validate", "Expression not on auto solve list", impl.range);
    AcCore& core = AcCore::Instance();
    if (core.Phase() <= 3 && (properties & AeExpression::kLocationDependent)) {
      core.ModuleHandler().Resolve();
      if (constant && impl.ModuleFinalProblem(report)) return fail(39, false);
    }
  }
  return true;
}

}  // namespace

bool AeExpression::Validate(int32_t flags, bool report, bool checkLimits) {
  return Validation(*this, *impl_, flags, 0, report, checkLimits);
}

bool AeExpression::ValidateExpanded(int32_t flags, bool report) { return Validation(*this, *impl_, flags, 1, report, false); }

bool AeExpression::ValidateInMode(int32_t mode, int32_t flags, bool report, bool checkLimits) {
  return Validation(*this, *impl_, flags, mode, report, checkLimits);
}

bool AeExpression::IsFinal() {
  // True means that waiting will not improve the result, not that a value exists: circular
  // expressions and those with externs count as final too. With kNoExtern as the only flag,
  // Validate can fail for just these two reasons.
  if (impl_->solveState == AeExpressionImpl::kCircular || !Validate(kNoExtern, false, false)) return true;
  if (impl_->solveState == AeExpressionImpl::kCircular) return true;
  return Validate(kSolved, false, false) && !impl_->ModuleFinalProblem(false);
}

// Falls back to the base tree before the first solve. Only integers qualify, and relocation is not
// looked at, so a label offset answers true as well.
bool AeExpression::IsSolvedConstant() const {
  AeExprNode* node = impl_->work ? impl_->work : impl_->tree;
  return node && node->AsConstant() && node->AsConstant()->AsInteger();
}

bool AeExpression::IsStringConstant() const {
  // Looks at the base tree only, so a symbol does not count as a string constant even if it
  // expands to one.
  return impl_->tree && impl_->tree->AsConstant() && impl_->tree->AsConstant()->AsString();
}

bool AeExpression::IsFloat() const { return WorkConstant(*impl_, "AeExpression::IsFloat").AsFloat() != nullptr; }

void AeExpression::SetFloatAttribute(int32_t value) {
  // For a constant at birth this node is also the base tree, so handles copied from this one see
  // the new attribute. A constant that is not a float is left unchanged.
  if (AeExprConstantFloat* constant = WorkConstant(*impl_, "AeExpression::IsFloat").AsFloat()) constant->attribute = value;
}

int32_t AeExpression::FloatAttribute() const {
  AeExprConstantFloat* constant = WorkConstant(*impl_, "AeExpression::IsFloat").AsFloat();
  return constant ? constant->attribute : 0;
}

int64_t AeExpression::Value() const {
  // After a reported error without a constant result, callers get 0 instead of a second, internal
  // error. Relocation is ignored: for a relocatable constant the answer is the bare offset.
  if (impl_->reported && !(impl_->work && impl_->work->AsConstant())) return 0;
  AeExprConstantInteger* integer = WorkConstant(*impl_, "AeExpression::Value").AsInteger();
  if (!integer) FatalGeneralError("Attempt to get integer value of non-integer");
  return integer->value;
}

std::string AeExpression::StringValue() const {
  AeExprConstantString* text = WorkConstant(*impl_, "AeExpression::StringValue").AsString();
  if (!text) FatalGeneralError("Attempt to get string value of a non-string");
  return text->text;
}

SsValue AeExpression::FloatValue() const {
  AeExprConstantFloat* value = WorkConstant(*impl_, "AeExpression::FloatValue").AsFloat();
  if (!value) FatalGeneralError("Attempt to get float value of a non-float");
  return value->value;
}

bool AeExpression::DoubleQuote() const {
  AeExprConstantString* text = WorkConstant(*impl_, "AeExpression::DoubleQuote").AsString();
  if (!text) FatalGeneralError("Attempt to get string value of a non-string");
  return text->doubleQuoted;
}

void AeExpression::TransformIntegerToFloat() {
  AeExprConstantInteger* integer = WorkConstant(*impl_, "AeExpression::TransformIntegerToFloat").AsInteger();
  if (!integer) FatalGeneralError("Attempt to get integer value of non-integer");
  static const SsIntegralType int64Type(64, true);
  SsValue wide = SsValue::Zero(int64Type);
  wide.AssignS64(integer->value);
  // Built before the old node is released, since it reads that node's value and range. Integers
  // beyond 2^53 in magnitude can lose low bits in the conversion.
  auto* floating = new AeExprConstantFloat(SsValue::Convert(wide, AeFloatType()), integer->range);
  DeleteTree(impl_->work);
  impl_->work = floating;
  // Only the work tree becomes a float. The base tree keeps the integer, so the two no longer
  // share a node, and a copy of the handle or a solve after DropWork starts from the integer
  // again.
  impl_->constantAtBirth = false;
}

namespace {

void BindSymbols(AeExprNode* node, int32_t mode, AcSymbolTableInterface& table) {
  if (!node) return;
  BindSymbols(node->left, mode, table);
  BindSymbols(node->middle, mode, table);
  BindSymbols(node->right, mode, table);
  AeExprSymbol* symbol = node->AsSymbol();
  // A binding is made once and then kept. A name not found stays unbound, so a later pass can try
  // it again.
  if (!symbol || symbol->entry) return;
  SymbolRecord* record = nullptr;
  int32_t found = table.Lookup(symbol->name, record);
  if (!found) return;
  // Mode 1 leaves SET symbols unbound: their latest definition is looked up on every pass.
  if (mode == 0 || (found == 1 && record->kind != SymbolRecord::kSet)) symbol->entry = record;
}

void CollectProperties(AeExprNode* node, AcSymbolTableInterface* table, int32_t& properties) {
  if (!node) return;
  CollectProperties(node->left, table, properties);
  CollectProperties(node->middle, table, properties);
  CollectProperties(node->right, table, properties);
  if (AeExprSymbol* symbol = node->AsSymbol()) {
    SymbolRecord* record = nullptr;
    // The lookup goes by name and not through the bound entry. Without a table, symbols contribute
    // no properties. Only symbols still present in the work tree count, not those that expansion
    // has replaced.
    if (table && table->Lookup(symbol->name, record)) {
      if (record->kind == SymbolRecord::kExtern) properties |= AeExpression::kHasExtern;
      if (record->placeholder) properties |= AeExpression::kHasPlaceholder;
    }
  } else if (AeExprConstant* constant = node->AsConstant()) {
    if (constant->locationDependent) properties |= AeExpression::kLocationDependent;
  }
}

}  // namespace

void AeExpression::ResolveSymbols(int32_t mode) {
  if (AcSymbolTableInterface* table = AcCore::Instance().SymbolTable()) BindSymbols(impl_->tree, mode, *table);
}

int32_t AeExpression::GetExpressionProperties() const {
  if (!impl_->work)
    StopAt("AeExpression::GetExpressionProperties", "Null mWork pointer - missing call to Solve()", impl_->range);
  int32_t properties = 0;
  AcCore* core = AcCore::Current();
  CollectProperties(impl_->work, core ? core->SymbolTable() : nullptr, properties);
  return properties;
}

void AeExpression::DropWork() {
  // Solve does not rebuild the work tree of a constant at birth, so dropping it would leave the
  // value accessors with a null pointer.
  if (impl_->work == impl_->tree && impl_->constantAtBirth) return;
  DeleteTree(impl_->work);
  impl_->work = nullptr;
}

bool AeExpression::Reported() const { return impl_->reported; }
bool AeExpression::IsCircular() const { return impl_->solveState == AeExpressionImpl::kCircular; }
AeExprNode* AeExpression::Tree() const { return impl_->tree; }
AeExprNode* AeExpression::Work() const { return impl_->work; }

AeExprConstant* AeExpression::RootConstant() const {
  AeExprNode* node = impl_->work ? impl_->work : impl_->tree;
  return node ? node->AsConstant() : nullptr;
}

AeExprConstant& AeExpression::BaseConstant() const {
  AeExprConstant* constant = impl_->tree ? impl_->tree->AsConstant() : nullptr;
  if (!constant) StopAt("AeLabelExpression", "label expression without a constant", impl_->range);
  return *constant;
}

void AeExpression::AddModule(int32_t n) { AcCore::Instance().Pending().AddModule(n); }
void AeExpression::SwitchSymbolTable(int32_t n) { AcCore::Instance().Pending().Switch(n); }
void AeExpression::Register(AeExpression* expression) { AcCore::Instance().Pending().Register(expression); }

// The mode governs symbol binding only; solving uses expansion mode 0. The loop ends with a pass
// in which no expression replaced a node. The copied list holds plain pointers, so registering
// during a pass does not upset the iteration, but the expressions must stay alive.
void AeExpression::SolveAll(int32_t mode) {
  AePendingLists& pending = AcCore::Instance().Pending();
  for (;;) {
    int32_t replacements = 0;
    AePendingLists::List copy = *pending.Current();
    for (AeExpression* expression : copy) {
      expression->ResolveSymbols(mode);
      replacements += expression->Solve(0, true, true);
    }
    if (!replacements) return;
  }
}

void AeExpression::DropWorkAll() {
  for (AeExpression* expression : *AcCore::Instance().Pending().Current()) expression->DropWork();
}

void AeExpression::ValidateAll() {
  AePendingLists::List copy = *AcCore::Instance().Pending().Current();
  for (AeExpression* expression : copy) expression->Validate(expression->impl_->validationFlags, true, false);
}

// The visitor may register new expressions, which are not visited in this run. It must not delete
// one that is still to come, because the snapshot holds plain pointers.
void AeExpression::VisitAll(const std::function<void(AeExpression&)>& visitor) {
  AePendingLists::List copy = *AcCore::Instance().Pending().Current();
  for (AeExpression* expression : copy) visitor(*expression);
}

void AeExpression::ReleaseAll() {
  AePendingLists::List* list = AcCore::Instance().Pending().Current();
  AePendingLists::List copy = *list;
  // Emptied before the deletes, because the destructor of a listed expression calls Unregister.
  // Looping over the copy keeps those calls from disturbing the iteration.
  list->clear();
  for (AeExpression* expression : copy) delete expression;
}

void AeExpression::PushTemporaryList() { AcCore::Instance().Pending().PushTemporary(); }
void AeExpression::PopTemporaryList() { AcCore::Instance().Pending().PopTemporary(); }

void AeLabelExpression::SetValue(int64_t value) {
  // Writes into the base node, so trees built over this label share the new value. For a constant
  // at birth the work tree is the same node and Solve has nothing to rebuild.
  if (AeExprConstantInteger* integer = BaseConstant().AsInteger()) integer->value = value;
  Solve();
}

void AeLabelExpression::SetSegment(int32_t segment) { BaseConstant().segment = segment; }
int32_t AeLabelExpression::Segment() const { return BaseConstant().segment; }
void AeLabelExpression::SetRelocation(int32_t relocation) { BaseConstant().relocation = relocation; }
int32_t AeLabelExpression::Relocation() const { return BaseConstant().relocation; }
void AeLabelExpression::SetLocationCounter(bool isLocationCounter) { BaseConstant().isLocationCounter = isLocationCounter; }

void AeLabelExpression::MarkLabel() {
  // The two flags serve different checks: isLabel makes mode 1 folding look at instruction size
  // groups, while locationDependent makes kModuleFinal validation run its check at all.
  BaseConstant().isLabel = true;
  BaseConstant().locationDependent = true;
}

void AeLabelExpression::SetInstruction(AcInstruction* instruction) { BaseConstant().instruction = instruction; }
