// The target settings: operation tables, loop idioms, limits by goal, flags and the target
// control they own.
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/entry/GoTargetControl.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// The two bit-field access kinds.
constexpr int32_t kBitStoreKind = 45;
constexpr int32_t kBitLoadKind = 46;
constexpr int32_t kVirtualCallKind = 4;
constexpr int32_t kJumpIfFalseKind = 7;

int32_t GoalOf(const GoFunction& function) { return function.Settings().Goal(); }

}  // namespace

GoTargetSettingsImpl::GoTargetSettingsImpl() : targetControl_(std::make_unique<GoTargetControl>()) {
  GoFlagFillAll(flags_);
}

GoTargetSettingsImpl::~GoTargetSettingsImpl() = default;

bool GoTargetSettingsImpl::MatchLoopIdiom(const GoLoopIdiomCandidate& query, GoLoopIdiomMatch& result) const {
  if (uint32_t(query.kind) >= uint32_t(kGoLoopIdiomKinds))
    FatalGeneralErrorF("GoTargetSettings::MatchLoopIdiom: idiom kind %d", int(query.kind));
  for (const GoLoopIdiomDescriptor& descriptor : idioms_[size_t(query.kind)])
    if (descriptor.Match(query, result)) return true;
  return false;
}

bool GoTargetSettingsImpl::IsOperationSupported(int32_t kind, PaType* resultType, PaType* operandType) const {
  auto types = typeTable_.find(kind);
  if (types == typeTable_.end() || !resultType || !resultType->AsData()) return false;
  if (!types->second.count(resultType->Parst())) return false;
  if (!operandType || !operandType->AsPointer()) return false;
  auto memories = memoryTable_.find(kind);
  if (memories == memoryTable_.end()) return true;
  PaType* pointedTo = operandType->PointedToType();
  return pointedTo && memories->second.count(pointedTo->MemoryAttribute()) != 0;
}

GoLoopIdiomDescriptor& GoTargetSettingsImpl::AddLoopIdiom(const GoLoopIdiomDescriptor& descriptor) {
  if (uint32_t(descriptor.Kind()) >= uint32_t(kGoLoopIdiomKinds))
    FatalGeneralErrorF("GoTargetSettings::AddLoopIdiom: idiom kind %d", int(descriptor.Kind()));
  loopIdioms_ = true;
  return idioms_[size_t(descriptor.Kind())].emplace_back(descriptor);
}

void GoTargetSettingsImpl::NoteTableEntry(int32_t kind) {
  if (kind == kBitStoreKind || kind == kBitLoadKind) bitFieldEntries_ = true;
  if (kind != kBitLoadKind) operationEntries_ = true;
}

void GoTargetSettingsImpl::SetOperationTable(int32_t kind, const GoTypeCodeSet& types, const GoMemorySet& memories) {
  typeTable_[kind] = types;
  memoryTable_[kind] = memories;
  NoteTableEntry(kind);
}

void GoTargetSettingsImpl::SetOperationTypes(int32_t kind, const GoTypeCodeSet& types) {
  typeTable_[kind] = types;
  NoteTableEntry(kind);
}

void GoTargetSettingsImpl::AddOperationType(int32_t kind, uint16_t typeCode) {
  typeTable_[kind].insert(typeCode);
  NoteTableEntry(kind);
}

void GoTargetSettingsImpl::SetKindFeature(int32_t kind) {
  if (kind == kVirtualCallKind) kind4Feature_ = kind4FeatureForSize_ = true;
  if (kind == kJumpIfFalseKind) kind7Feature_ = true;
}

void GoTargetSettingsImpl::SetKindFeatureForSize(int32_t kind) {
  if (kind == kVirtualCallKind) kind4FeatureForSize_ = true;
}

bool GoTargetSettingsImpl::OperationAllowed(int32_t kind, int32_t value) const {
  return targetControl_->OperationQuery(GoKindToCvmOperator(kind), value);
}

void GoTargetSettingsImpl::SetSwitchStyle(int32_t value) {
  switchStyleSet_ = true;
  switchStyle_ = value;
}

bool GoTargetSettingsImpl::FindKeyKind(int32_t key, int32_t& kind) const {
  auto found = keyKinds_.find(key);
  if (found == keyKinds_.end()) return false;
  kind = found->second;
  return true;
}

void GoTargetSettingsImpl::SetTargetControl(GoTargetControl* control) { targetControl_.reset(control); }

void GoTargetSettingsImpl::AddPragmaWords(const std::vector<std::string>& words) {
  pragmaWords_.insert(words.begin(), words.end());
}

int32_t GoTargetSettingsImpl::UnrollMaxSize(const GoFunction& function) const {
  switch (GoalOf(function)) {
  case go_goal_size:
    return 10;
  case go_goal_speed:
    return 2 * unrollMaxSize_;
  default:
    return unrollMaxSize_;
  }
}

int32_t GoTargetSettingsImpl::UnrollMaxTimes(const GoFunction& function) const {
  return GoalOf(function) == go_goal_size ? 1 : unrollMaxTimes_;
}

int32_t GoTargetSettingsImpl::FourthLimit(const GoFunction& function) const {
  return GoalOf(function) == go_goal_size ? 16 : fourthLimit_;
}

int32_t GoTargetSettingsImpl::InlineGrowth(const GoFunction& function) const {
  switch (GoalOf(function)) {
  case go_goal_size:
    return 1;
  case go_goal_speed:
    return 8 * inlineGrowth_;
  default:
    return inlineGrowth_;
  }
}
