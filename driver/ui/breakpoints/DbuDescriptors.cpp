// Checking, describing and applying the hardware family's breakpoint descriptors.
#include "driver/ui/breakpoints/DbuDescriptors.h"

#include "driver/framework/MessageFormat.h"
#include "driver/ui/breakpoints/DbpCondBreakpointMixin.h"
#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "driver/ui/breakpoints/DbuCategories.h"

namespace {

// Carries breakpoint settings between live objects and the descriptors that pages edit. A
// descriptor built from a breakpoint copies its settings; Validate and GetText then work on the
// copy. Apply first lets Settled deal with unchanged and deleted entries, then parses the location
// text again. An existing breakpoint is rewritten through DbuApplyEdit, which puts old settings
// back if re-arming fails, while a new one is created in its kind's category. Apply answers false
// when the category is absent or the breakpoint could not be placed.
std::string DbuKindText(unsigned id, const std::string& display) { return MessageFormat(id).Str() + " @ " + display; }

// Bit 1 is read and bit 2 is write, and a clear bit leaves a blank so the width stays the same: 3
// gives " [RW] " and 2 gives " [ W] ".
std::string DbuAccessText(int32_t access) {
  std::string text = " [";
  text += (access & 1) != 0 ? 'R' : ' ';
  text += (access & 2) != 0 ? 'W' : ' ';
  return text + "] ";
}

// Sizes 0 (automatic) and 1 add nothing to the text; a size of 4 adds message 25609 filled in with
// 4.
void DbuAppendSize(std::string& text, uint32_t size) {
  if (size > 1)
    text += " " + (MessageFormat(25609u) % size).Str();
}

// Zero stands for an automatic size in the descriptors, so a real size is reported only when it
// was set explicitly.
uint32_t DbuExplicitSize(const DkUle& ule) { return ule.IsAutoSize() ? 0 : static_cast<uint32_t>(ule.GetSize()); }

// The settings a changed breakpoint had, written back when it cannot be placed again.
struct DbuOldSettings {
  // Must be built before anything is written to the breakpoint, since it reads the live values.
  // The location is fetched in the body because GetUle fills an existing object.
  explicit DbuOldSettings(Dbu::CommonUleBreakpoint& breakpoint)
      : taskSpecific(breakpoint.IsTaskSpecific()),
        task(breakpoint.GetTask()),
        condition(breakpoint.GetCondition()),
        action(breakpoint.GetAction()) {
    breakpoint.GetUle(location);
  }
  // Covers the settings common to the kinds; what a single kind adds, such as the access, is the
  // job of the restore callback in DbuApplyEdit. Rearm is not called again here.
  void Restore(Dbu::CommonUleBreakpoint& breakpoint) const {
    if (taskSpecific)
      breakpoint.SetTask(task);
    else
      breakpoint.ClearTask();
    breakpoint.SetUle(location);
    breakpoint.SetCondition(condition);
    breakpoint.SetAction(action);
  }

  bool taskSpecific;
  int32_t task;
  DkUle location;
  DbuBpStdConditionData condition;
  DbuBpActionData action;
};

// Used for edits, where a task set earlier has to be cleared once the user no longer asks for one.
void DbuWriteTask(Dbu::CommonUleBreakpoint& breakpoint, const Dbu::ConditionalSettings& settings) {
  if (settings.taskSpecific)
    breakpoint.SetTask(settings.task);
  else
    breakpoint.ClearTask();
}

// Shared shape of an edit: remember, write, re-arm, and on failure write the old back.
template <typename Write, typename Restore>
bool DbuApplyEdit(BfUserBreakpointDescr& descr, const DkUle& location, Write write, Restore restore) {
  // The descriptor must refer to an existing breakpoint; callers come here only when isNew is
  // false.
  Dbu::CommonUleBreakpoint& breakpoint = *descr.breakpoint;
  const DbuOldSettings old(breakpoint);
  write(breakpoint);
  // The location goes in along with the other settings before Rearm, so the breakpoint is placed
  // once with the complete new state.
  breakpoint.SetUle(location);
  if (breakpoint.Rearm(descr.enabled))
    return true;
  old.Restore(breakpoint);
  // Runs after the common settings are back and undoes what the write callback changed beyond
  // them.
  restore(breakpoint);
  return false;
}

// Transfers the conditional settings to a new breakpoint of the kind.
void DbuWriteConditional(Dbu::CommonUleBreakpoint& breakpoint, const Dbu::ConditionalSettings& settings,
                         bool withAction) {
  // With no task requested, a new breakpoint keeps the task state its constructor gave it.
  if (settings.taskSpecific)
    breakpoint.SetTask(settings.task);
  breakpoint.SetCondition(settings.condition);
  if (withAction)
    breakpoint.SetAction(settings.action);
}

// The data and immediate kinds: the access goes with the other settings and comes back
// when a change cannot be placed.
template <typename Kind, typename Descr>
bool DbuApplyAccessKind(Descr& descr, const DkUle& ule, BfUserBreakCategoryProvider* category) {
  if (!descr.isNew) {
    // Has to be read before DbuApplyEdit, whose write callback overwrites it. The cast relies on
    // the descriptor's kind matching the breakpoint's.
    const int32_t oldAccess = static_cast<Kind&>(*descr.breakpoint).access;
    return DbuApplyEdit(
        descr, ule,
        [&descr](Dbu::CommonUleBreakpoint& changed) {
          DbuWriteTask(changed, descr);
          static_cast<Kind&>(changed).access = descr.access;
          changed.SetCondition(descr.condition);
          changed.SetAction(descr.action);
        },
        [oldAccess](Dbu::CommonUleBreakpoint& changed) { static_cast<Kind&>(changed).access = oldAccess; });
  }
  if (!category)
    return false;
  auto* object = new Kind(ule, *category);
  object->access = descr.access;
  DbuWriteConditional(*object, descr, true);
  object->Attach(*category);
  // The object is already attached at this point, so a false answer still leaves it in the
  // category.
  return object->SetEnabled(descr.enabled);
}

}  // namespace

BfUserBreakpointDescr::BfUserBreakpointDescr(Dbu::CommonUleBreakpoint& object)
    : modified(false),
      enabled(object.IsEnabled()),
      isNew(false),
      breakpoint(&object),
      location(object.Location().ToString()),
      locationDisplay(LocationDisplayText(object.Location())) {}

// Gives the live breakpoint's location, not the edited text, and a default DkUle when there is no
// breakpoint.
DkUle BfUserBreakpointDescr::GetUle() {
  DkUle ule;
  if (breakpoint)
    breakpoint->GetUle(ule);
  return ule;
}

void BfUserBreakpointDescr::RequestDelete() {
  // An existing breakpoint must count as modified, or Settled would leave at its first test and
  // never reach the deletion.
  modified = !isNew;
  deleteRequested = true;
  OnDeleteRequested();
}

// A new descriptor never takes the first exit, even when unmodified; with deletion requested it
// answers true without touching any breakpoint. False means that Apply still has to create or
// rewrite.
bool BfUserBreakpointDescr::Settled() {
  if (!isNew && !modified)
    return true;
  if (!deleteRequested)
    return false;
  // A breakpoint whose breaks the target keeps stays; the answer is true all the same.
  if (!isNew && breakpoint && breakpoint->PrepareDelete()) {
    breakpoint->Remove();
    delete breakpoint;
    // Cleared so that GetUle does not reach the deleted object.
    breakpoint = nullptr;
  }
  return true;
}

DkUle BfUserBreakpointDescr::ParseLocation(bool data) const { return MakeUle(location, data, 1); }

// Tests in rising order of cost: the text must parse, its kind must be allowed, and in a running
// session it must resolve to an address.
bool BfUserBreakpointDescr::LocationValid(bool data, bool sourceAllowed) const {
  const DkUle ule = ParseLocation(data);
  if (ule.GetHandle() == 0)
    return false;
  // The data and immediate kinds pass false here, so they accept expressions and absolute
  // addresses but no other kind of location.
  if (!sourceAllowed && ule.GetKind() != DkUle::kExpression && ule.GetKind() != DkUle::kAbsolute)
    return false;
  // Before the session starts no addresses are looked up, so a location that parses is enough.
  if (!IsSessionStarted())
    return true;
  // Filled by the call but not used; what counts is whether the returned list is empty.
  std::vector<DkLocation> pairs;
  return !ule.GetZoneAddresses(pairs, 0).empty();
}

namespace Dbu {

// Without withAction the action keeps its default; the trace kind takes its settings this way.
void ConditionalSettings::Take(CommonUleBreakpoint& breakpoint, bool withAction) {
  size = DbuExplicitSize(breakpoint.Location());
  task = breakpoint.GetTask();
  taskSpecific = breakpoint.IsTaskSpecific();
  condition = DbuBpStdConditionData(breakpoint.GetCondition());
  if (withAction)
    action = DbuBpActionData(breakpoint.GetAction());
}

void ConditionalSettings::AppendNotes(std::string& text, bool withSize, bool withAction) const {
  if (withSize)
    DbuAppendSize(text, size);
  Dbp::AppendTask(text, {taskSpecific, static_cast<uint32_t>(task)});
  // An empty description is skipped so that no stray space is added.
  if (const std::string described = condition.Describe(); !described.empty())
    text += " " + described;
  if (withAction && !action.GetExpression().empty())
    text += " " + action.Describe();
}

// The action is checked only for kinds that have one.
bool ConditionalSettings::Valid(bool withAction) const {
  return condition.Validate() && (!withAction || action.Validate());
}

SimpleCodeBreakpointDescr::SimpleCodeBreakpointDescr(SimpleCodeBreakpoint& object)
    : BfUserBreakpointDescr(object), size(DbuExplicitSize(object.Location())) {}

bool SimpleCodeBreakpointDescr::Validate() { return LocationValid(false, true); }

std::string SimpleCodeBreakpointDescr::GetText() {
  std::string text = DbuKindText(25705u, locationDisplay);
  DbuAppendSize(text, size);
  return text;
}

bool SimpleCodeBreakpointDescr::Apply() {
  if (Settled())
    return true;
  DkUle ule = ParseLocation(false);
  ule.SetSize(static_cast<int32_t>(size));
  // The callbacks are empty because this kind has just a location, a size that travels inside it,
  // and the enabled state that Rearm receives.
  if (!isNew)
    return DbuApplyEdit(*this, ule, [](CommonUleBreakpoint&) {}, [](CommonUleBreakpoint&) {});
  if (!SimpleCodeBpCategory::Instance())
    return false;
  auto* object = new SimpleCodeBreakpoint(ule, *SimpleCodeBpCategory::Instance());
  const bool placed = object->SetEnabled(enabled);
  // Attached whether or not placing worked, so the result is kept aside and returned afterwards.
  object->Attach(object->Category());
  return placed;
}

CodeBreakpointDescr::CodeBreakpointDescr(CodeBreakpoint& object) : BfUserBreakpointDescr(object) { Take(object, true); }

bool CodeBreakpointDescr::Validate() { return LocationValid(false, true) && Valid(true); }

std::string CodeBreakpointDescr::GetText() {
  std::string text = DbuKindText(25608u, locationDisplay);
  AppendNotes(text, true, true);
  return text;
}

bool CodeBreakpointDescr::Apply() {
  if (Settled())
    return true;
  DkUle ule = ParseLocation(false);
  ule.SetSize(static_cast<int32_t>(size));
  if (!isNew)
    return DbuApplyEdit(
        *this, ule,
        [this](CommonUleBreakpoint& object) {
          DbuWriteTask(object, *this);
          object.SetCondition(condition);
          object.SetAction(action);
        },
        [](CommonUleBreakpoint&) {});
  if (!CodeBpCategory::Instance())
    return false;
  auto* object = new CodeBreakpoint(ule, *CodeBpCategory::Instance());
  // Settings are written before SetEnabled so that the breakpoint is placed with its condition,
  // action and task in force.
  DbuWriteConditional(*object, *this, true);
  const bool placed = object->SetEnabled(enabled);
  object->Attach(object->Category());
  return placed;
}

DataBreakpointDescr::DataBreakpointDescr(DataBreakpoint& object) : BfUserBreakpointDescr(object) {
  Take(object, true);
  const int32_t type = object.GetBreakType();
  // A break type that is neither read nor write is taken as both, code 3.
  access = type == kBreakDataRead ? 1 : type == kBreakDataWrite ? 2 : 3;
}

bool DataBreakpointDescr::Validate() { return LocationValid(true, false) && Valid(true); }

std::string DataBreakpointDescr::GetText() {
  // No space follows the @ because DbuAccessText brings its own on both sides, as in "@ [RW] x".
  std::string text = MessageFormat(25616u).Str() + " @" + DbuAccessText(access) + locationDisplay;
  AppendNotes(text, true, true);
  return text;
}

bool DataBreakpointDescr::Apply() {
  if (Settled())
    return true;
  DkUle ule = ParseLocation(true);
  ule.SetSize(static_cast<int32_t>(size));
  return DbuApplyAccessKind<DataBreakpoint>(*this, ule, DataBpCategory::Instance());
}

ImmBreakpointDescr::ImmBreakpointDescr(ImmBreakpoint& object) : BfUserBreakpointDescr(object) {
  Take(object, true);
  // Drops the size that Take has just read; Apply for this kind does not set one either.
  size = 0;
  // There is no combined access here: a type other than read counts as write.
  access = object.GetBreakType() == kBreakDataRead ? 1 : 2;
}

bool ImmBreakpointDescr::Validate() { return LocationValid(true, false) && Valid(true); }

// Leaves out AppendNotes, so size and task do not appear, and the action's description is added
// even when its expression is empty.
std::string ImmBreakpointDescr::GetText() {
  std::string text = MessageFormat(25618u).Str() + " @" + DbuAccessText(access) + locationDisplay;
  if (const std::string described = condition.Describe(); !described.empty())
    text += " " + described;
  return text + " " + action.Describe();
}

bool ImmBreakpointDescr::Apply() {
  if (Settled())
    return true;
  return DbuApplyAccessKind<ImmBreakpoint>(*this, ParseLocation(true), ImmBpCategory::Instance());
}

TraceBreakpointDescr::TraceBreakpointDescr(TraceBreakpoint& object)
    : BfUserBreakpointDescr(object), message(object.GetMessage()), macroStyle(object.GetMacroStyle()) {
  Take(object, false);
}

bool TraceBreakpointDescr::Validate() { return LocationValid(false, true) && Valid(false); }

std::string TraceBreakpointDescr::GetText() {
  std::string text = DbuKindText(25619u, locationDisplay);
  // The message stands in angle brackets between the location and the notes, and is left out when
  // empty.
  if (!message.empty())
    text += " <" + message + ">";
  AppendNotes(text, true, false);
  return text;
}

bool TraceBreakpointDescr::Apply() {
  if (Settled())
    return true;
  DkUle ule = ParseLocation(false);
  ule.SetSize(static_cast<int32_t>(size));
  // Shared by the edit and the creation below; the object passed must be a TraceBreakpoint for the
  // cast to hold.
  auto writeMessage = [this](CommonUleBreakpoint& changed) {
    auto& log = static_cast<TraceBreakpoint&>(changed);
    log.SetMessage(message);
    log.SetMacroStyle(macroStyle);
  };
  if (!isNew)
    return DbuApplyEdit(
        *this, ule,
        [this, writeMessage](CommonUleBreakpoint& changed) {
          DbuWriteTask(changed, *this);
          changed.SetCondition(condition);
          writeMessage(changed);
        },
        [](CommonUleBreakpoint&) {});
  if (!TraceBpCategory::Instance())
    return false;
  auto* object = new TraceBreakpoint(ule, *TraceBpCategory::Instance());
  DbuWriteConditional(*object, *this, false);
  writeMessage(*object);
  const bool placed = object->SetEnabled(enabled);
  object->Attach(object->Category());
  return placed;
}

bool TraceTriggerBreakpointDescr::Validate() { return LocationValid(false, true); }

std::string TraceTriggerBreakpointDescr::GetText() { return DbuKindText(GetKindTextId(), locationDisplay); }

// Common to the start and stop kinds, which supply the category, the text id and the new object
// through the virtual methods.
bool TraceTriggerBreakpointDescr::Apply() {
  if (Settled())
    return true;
  const DkUle ule = ParseLocation(false);
  if (!isNew)
    return DbuApplyEdit(*this, ule, [](CommonUleBreakpoint&) {}, [](CommonUleBreakpoint&) {});
  // Must precede NewTriggerBreakpoint, whose versions dereference the category without a test of
  // their own.
  if (!GetKindCategory())
    return false;
  TraceTriggerBreakpoint* object = NewTriggerBreakpoint(ule);
  const bool placed = object->SetEnabled(enabled);
  object->Attach(*GetKindCategory());
  return placed;
}

BfUserBreakCategoryProvider* TraceStartBreakpointDescr::GetKindCategory() { return TraceStartBpCategory::Instance(); }
TraceTriggerBreakpoint* TraceStartBreakpointDescr::NewTriggerBreakpoint(const DkUle& ule) {
  return new TraceStartBreakpoint(ule, *TraceStartBpCategory::Instance());
}

BfUserBreakCategoryProvider* TraceStopBreakpointDescr::GetKindCategory() { return TraceStopBpCategory::Instance(); }
TraceTriggerBreakpoint* TraceStopBreakpointDescr::NewTriggerBreakpoint(const DkUle& ule) {
  return new TraceStopBreakpoint(ule, *TraceStopBpCategory::Instance());
}

}  // namespace Dbu
