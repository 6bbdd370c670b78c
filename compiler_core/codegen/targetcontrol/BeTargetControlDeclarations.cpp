// The target control's checks of declarations: variables (memory attributes, segment pragmas,
// __persistent and __ro_placement objects, placement by name, location and segment) and
// functions (memory attributes of their kinds, interrupt functions, vectors, main, inline root
// functions, location and segment).
#include "compiler_core/codegen/targetcontrol/BeTargetControl.h"

#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/codegen/targetcontrol/BeSegmentRegistry.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsMessageArgs.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

using Defaults = MemoryAttributeDefaults;

// The flag sits in the front end's own routine record, so a function symbol of another class than
// PaFunctionSymbolTQF counts as not inline.
bool IsInline(const PaFunctionSymbol& function) {
  const auto* routine = dynamic_cast<const PaFunctionSymbolTQF*>(&function);
  return routine && routine->Routine()->flags[0] & rf0_inline;
}

// The parameters the function receives, the implicit object among them. The front end's list
// of lowered parameters is not built yet; until it is, the declared ones and the implicit
// object are what a C or C++ declaration lowers to before hidden results are added.
uint32_t ParametersReceived(PaFunctionSymbol& function) {
  // A member function declared with no parameters counts as 1, which is enough for CheckFunction
  // to refuse it as an interrupt function.
  return function.Type()->ParameterCount() + (function.IsMemberFunction() ? 1 : 0);
}

// The memory attribute of the type, the registry's "none" without one.
uint16_t MemoryOf(const PaType* type) {
  return type->HasMemoryAttribute() ? type->MemoryAttribute() : BeSegmentRegistry::kNoMemory;
}

// Both segment pragmas count as inactive while it lives.
class PragmasIgnored {
 public:
  // The initializers save both flags before the body clears them. The references point at the
  // target control's own members, so every check made meanwhile sees the cleared flags.
  PragmasIgnored(bool& constseg, bool& dataseg, bool ignore)
      : constseg_(constseg), dataseg_(dataseg), savedConst_(constseg), savedData_(dataseg) {
    if (!ignore) return;
    constseg = false;
    dataseg = false;
  }
  ~PragmasIgnored() {
    constseg_ = savedConst_;
    dataseg_ = savedData_;
  }

 private:
  bool& constseg_;
  bool& dataseg_;
  bool savedConst_;
  bool savedData_;
};

}  // namespace

void BeTargetControl::Reject(MsgId id, const DiSourceRange& range) { Reject(id, range, MsMessageArgs()); }

// The throw does not depend on the message: when CreateMessage yields null, nothing is sent but
// the operation still ends. Code after a call of Reject can therefore rely on the tested condition
// not holding.
void BeTargetControl::Reject(MsgId id, const DiSourceRange& range, const MsMessageArgs& args) {
  MsConsole& console = MsConsole::Instance();
  if (MsMessage* message = console.CreateMessage(MsConsole::kError, id, range, args)) console.SendMessage(message);
  throw Failure{};
}

bool BeTargetControl::CheckDataDeclaration(bool ignorePragmas, bool initialized, PaSymbol* symbol, PaSymbol* routine,
                                           const DiSourceRange& range) {
  PaVariableSymbol* variable = symbol->AsVariableSymbol();
  if (!variable) return true;
  PragmasIgnored pragmas(constsegActive_, datasegActive_, ignorePragmas);
  return CheckVariableDeclaration(*variable, initialized, routine, range);
}

bool BeTargetControl::CheckVariableDeclaration(PaVariableSymbol& variable, bool initialized, PaSymbol* routine,
                                               const DiSourceRange& range) {
  PaType* type = variable.Type();
  // Any one of the three is enough for refusal: a const type, __no_init or an absolute address.
  if (IsPersistent(&variable) && (type->IsConst() || variable.HasAttributeNoInit() || variable.HasAbsoluteAddress()))
    Reject(kBePersistentMisused, range);
  // Both qualifiers are required, so a type that is only const is refused as well.
  if (IsRoPlacement(&variable) && !(type->IsConst() && type->IsVolatile()))
    Reject(kBeRoPlacementNotConstVolatile, range);
  // Has to come before the checks below, because it may replace the variable's type and they take
  // the memory attribute from it.
  if (!ApplyVariableMemoryAttribute(variable, initialized, routine, range)) return false;
  if (variable.HasStaticStorage()) CheckPragmaAttributes(variable, range);
  // Name, address and segment are alternatives tried in this order. A variable with both an
  // absolute address and a segment name is thus checked as located, and its segment name is not
  // registered here.
  if (const char* name = PlacedSectionName(&variable)) {
    RequireNoInit(variable, initialized, range);
    if (!PlaceInNamedRegister(variable, name, initialized, range))
      Reject(kBeRegisterPlacement, range, MsMessageArgs::FromStrings(name, ""));
  } else if (variable.HasAbsoluteAddress()) {
    CheckLocatedVariable(variable, initialized, range);
  } else if (variable.SegmentName()) {
    CheckSegmentVariable(variable, initialized, range);
  }
  // Reported after every other check, which may still change the type.
  if (variable.HasAbsoluteAddress()) {
    // With an alignment of 4, address 0x1002 leaves a remainder of 2 and is refused, while 0x1004
    // passes. The test for more than 1 also keeps an alignment of 0 out of the division.
    const uint32_t alignment = AlignmentOfType(variable.Type());
    if (alignment > 1 && variable.AbsoluteAddress() % alignment != 0) RejectMisalignedLocation(variable, range);
  }
  return true;
}

void BeTargetControl::CheckPragmaAttributes(PaVariableSymbol& variable, const DiSourceRange& range) {
  const uint16_t attribute = MemoryOf(variable.Type());
  MsConsole& console = MsConsole::Instance();
  if (IsConstOrRoPlacement(&variable)) {
    if (constsegActive_ && attribute != constsegAttribute_)
      console.ReportStrings(MsConsole::kRemark, kBePragmaMemoryMismatch, range, "constseg", "");
    // Constants are measured against constseg alone, so an active dataseg draws no message for
    // them.
    return;
  }
  if (!datasegActive_) return;
  if (attribute != datasegAttribute_)
    console.ReportStrings(MsConsole::kRemark, kBePragmaMemoryMismatch, range, "dataseg", "");
  else if (!variable.HasAttributeNoInit())
    console.ReportStrings(MsConsole::kWarning, kBeDatasegNotNoInit, range, "", "");
}

// This version either returns true or throws; returning false is left to overriding classes, and
// the caller then skips the remaining checks.
bool BeTargetControl::ApplyVariableMemoryAttribute(PaVariableSymbol& variable, bool, PaSymbol* routine,
                                                   const DiSourceRange& range) {
  PaType* type = variable.Type();
  if (type->HasMemoryAttribute()) {
    if (variable.IsAutomatic()) Reject(kBeAutoMemoryAttribute, range);
    return true;
  }
  std::optional<uint16_t> attribute;
  const bool constant = IsConstOrRoPlacement(&variable);
  if (variable.HasStaticStorage()) {
    if (constant && constsegActive_)
      attribute = constsegAttribute_;
    else if (variable.HasAttributeNoInit() && datasegActive_)
      attribute = datasegAttribute_;
  }
  if (!attribute) {
    if (variable.IsAutomatic()) {
      attribute = Entry(Defaults::kAutoData, Defaults::kDefaultData);
    } else {
      // The second triple of roles; a static declared in a routine takes the flagged role.
      const size_t role = constant ? 7 : routine ? 5 : 6;
      // A role without an entry falls back to the general data default, so the attribute stays
      // empty only when both slots are unset.
      attribute = Entry(role, Defaults::kDefaultData);
    }
  }
  // With no attribute found the type is left as it is and the declaration is still accepted,
  // unlike CheckFunction, which reports that case by returning false.
  if (attribute) variable.SetType(type->WithMemoryAttribute(uint8_t(*attribute)));
  return true;
}

void BeTargetControl::RequireNoInit(PaVariableSymbol& variable, bool, const DiSourceRange& range) {
  if (!variable.HasAttributeNoInit()) Reject(kBeLocatedNotNoInit, range);
}

// Returning false makes CheckVariableDeclaration refuse the placement, so a target that has
// registers to name must override this and return true.
bool BeTargetControl::PlaceInNamedRegister(PaVariableSymbol&, const char*, bool, const DiSourceRange&) { return false; }

void BeTargetControl::CheckLocatedVariable(PaVariableSymbol& variable, bool, const DiSourceRange& range) {
  if (variable.IsAutomatic()) Reject(kBeLocatedAuto, range);
  // In this strict mode a constant or a __no_init variable is accepted, all else is refused, and
  // the output generator is not asked.
  if (noteSwitch_ == 0) {
    if (!IsConstOrRoPlacement(&variable) && !variable.HasAttributeNoInit()) Reject(kBeLocatedInitialized, range);
    return;
  }
  // An output format with absolute segments takes any located variable. Without them only
  // __no_init will do, so here even a constant is refused.
  if (GetOutputGenerator().AllowsAbsoluteSegments()) return;
  if (!variable.HasAttributeNoInit()) Reject(kBeLocatedNotNoInit, range);
}

void BeTargetControl::CheckSegmentVariable(PaVariableSymbol& variable, bool initialized, const DiSourceRange& range) {
  if (!variable.HasStaticStorage()) Reject(kBeSegmentNameNotAllowed, range);
  // Starts from the initializer and is then narrowed, the first match winning: constant,
  // uninitialized __no_init, persistent. For example `__persistent int x = 3;` starts as an
  // initialized variable and ends as a persistent one.
  int32_t use = initialized ? BeSegmentRegistry::kInitializedVariable : BeSegmentRegistry::kZeroInitializedVariable;
  if (IsConstOrRoPlacement(&variable))
    use = BeSegmentRegistry::kConstant;
  else if (variable.HasAttributeNoInit() && !initialized)
    use = BeSegmentRegistry::kNoInitVariable;
  else if (IsPersistent(&variable))
    use = BeSegmentRegistry::kPersistentVariables;
  // Tested after the narrowing, so constants, persistent variables and uninitialized __no_init
  // variables draw neither note.
  if (noteSwitch_ == 0 && use == BeSegmentRegistry::kInitializedVariable)
    MsConsole::Instance().ReportStrings(MsConsole::kWarning, kBeSegmentInitialized, range, "", "");
  if (noteSwitch_ == 0 && use == BeSegmentRegistry::kZeroInitializedVariable)
    MsConsole::Instance().ReportStrings(MsConsole::kWarning, kBeSegmentZeroInitialized, range, "", "");
  RegisterSegmentUse(variable.SegmentName(), use, MemoryOf(variable.Type()), range);
}

void BeTargetControl::RejectMisalignedLocation(PaVariableSymbol&, const DiSourceRange& range) {
  Reject(kBeMisalignedLocation, range);
}

bool BeTargetControl::CheckRoutineDeclaration(PaSymbol* symbol, const DiSourceRange& range) {
  PaFunctionSymbol* function = symbol->AsFunctionSymbol();
  if (!function) return true;
  if (IsInline(*function) && function->HasAttributeRoot()) Reject(kBeInlineRoot, range);
  // Settles the function's memory attribute, which RegisterFunctionSegment reads from the type, so
  // it must run before the segment is registered.
  if (!CheckFunction(*function, range)) return false;
  if (function->HasAbsoluteAddress()) RejectLocatedFunction(*function, range);
  if (function->SegmentName()) RegisterFunctionSegment(*function, range);
  // Asks for the type again, because CheckFunction may have replaced it.
  if (IsInterruptType(function->Type()) && symbol->IsMemberFunction()) RejectInterruptMemberFunction(*function, range);
  return true;
}

bool BeTargetControl::CheckFunction(PaFunctionSymbol& function, const DiSourceRange& range) {
  PaType* type = function.Type();
  bool found = true;
  if (!type->HasMemoryAttribute()) {
    // The first matching kind decides, so a type that is both interrupt and task takes the
    // interrupt entry. A kind without an entry of its own uses the default function's.
    const size_t kind = IsInterruptType(type) ? Defaults::kInterruptFunction
                        : type->IsTrap()      ? Defaults::kTrapFunction
                        : type->IsMonitor()   ? Defaults::kMonitorFunction
                        : IsTaskType(type)    ? Defaults::kTaskFunction
                                              : Defaults::kDefaultFunction;
    if (std::optional<uint16_t> attribute = Entry(kind, Defaults::kDefaultFunction)) {
      type = FunctionTypeWithMemoryAttribute(type, *attribute);
      function.SetType(type);
    } else {
      // Not returned at once, so that a main function of a special kind is still reported before
      // the refusal.
      found = false;
    }
  }
  if (function.IsMainRoutine() && (IsInterruptType(type) || type->IsTrap() || type->IsMonitor()))
    Reject(kBeSpecialMain, range);
  if (!found) return false;
  CheckVector(function, range);
  // Traps and tasks are exempt: they may have parameters and a result, even when the type is an
  // interrupt type too.
  if (IsInterruptType(type) && !IsTaskType(type) && !type->IsTrap()) {
    if (ParametersReceived(function) != 0) Reject(kBeInterruptParameters, range);
    // A result type the front end refused (a function returning a function) is its error already.
    PaType* result = type->ReturnType();
    if (!result->AsVoid() && !dynamic_cast<PaErrorType*>(result)) Reject(kBeInterruptReturn, range);
  }
  return true;
}

void BeTargetControl::CheckVector(PaFunctionSymbol& function, const DiSourceRange& range) {
  PaType* type = function.Type();
  // Being a task or monitor does not entitle a function to a vector; its type must be interrupt or
  // trap.
  if (function.IsVectorized() && !IsInterruptType(type) && !type->IsTrap()) Reject(kBeVectorNotInterrupt, range);
}

void BeTargetControl::RejectLocatedFunction(PaFunctionSymbol&, const DiSourceRange& range) {
  Reject(kBeLocatedFunction, range);
}

void BeTargetControl::RegisterFunctionSegment(PaFunctionSymbol& function, const DiSourceRange& range) {
  // Functions have their own kind in the registry, so a segment name that variables also use is
  // noticed there as a use of another kind.
  RegisterSegmentUse(function.SegmentName(), BeSegmentRegistry::kFunction, MemoryOf(function.Type()), range);
}

void BeTargetControl::RejectInterruptMemberFunction(PaFunctionSymbol&, const DiSourceRange& range) {
  Reject(kBeInterruptMember, range);
}
