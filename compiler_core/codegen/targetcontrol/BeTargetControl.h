// The back end's answers to the front end's target questions: the memory attribute a declaration
// or type takes by default, which pointers convert to which, whether a variable or function
// declaration is acceptable (located and segment-placed variables, interrupt functions,
// __persistent and __ro_placement objects), the segment pragmas of the memory-attribute pragma,
// and the runtime-library configuration header. A rejected declaration is reported as a level-2
// "Be" error, after which the operation throws PaTargetControl::Failure, which the front end's
// hook catches. The target derives its own class and overrides what differs.
#pragma once

#include "compiler_core/codegen/base/BeSegmentPragma.h"
#include "compiler_core/codegen/base/MemoryAttributeDefaults.h"
#include "compiler_core/diag/MsgId.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetControl.h"

#include <deque>
#include <optional>

class MsMessageArgs;
class PaFunctionSymbol;
class PaVariableSymbol;

class BeTargetControl : public virtual PaTargetControl {
 public:
  // `noteSwitch` 0 enables the notes Be032 and Be033 and the strict checks of located variables.
  BeTargetControl(const MemoryAttributeDefaults& defaults, bool segmentPragmas, int32_t noteSwitch);
  ~BeTargetControl() override;

  const MemoryAttributeDefaults& Defaults() const { return defaults_; }

  virtual PaType* TypeWithMemoryAttribute(PaType* type, uint16_t attribute);
  virtual PaType* FunctionTypeWithMemoryAttribute(PaType* type, uint16_t attribute);
  // Gives a declaration without a memory attribute its default; false refuses the declaration.
  // `routine` is the routine whose body declares the variable, or null.
  virtual bool ApplyVariableMemoryAttribute(PaVariableSymbol& variable, bool initialized, PaSymbol* routine,
                                            const DiSourceRange& range);
  virtual void RequireNoInit(PaVariableSymbol& variable, bool initialized, const DiSourceRange& range);
  virtual bool PlaceInNamedRegister(PaVariableSymbol& variable, const char* name, bool initialized,
                                    const DiSourceRange& range);
  virtual void CheckLocatedVariable(PaVariableSymbol& variable, bool initialized, const DiSourceRange& range);
  virtual void CheckSegmentVariable(PaVariableSymbol& variable, bool initialized, const DiSourceRange& range);
  virtual void RejectMisalignedLocation(PaVariableSymbol& variable, const DiSourceRange& range);
  // Gives a function type without a memory attribute the one of its kind; false when there is none.
  virtual bool CheckFunction(PaFunctionSymbol& function, const DiSourceRange& range);
  virtual void CheckVector(PaFunctionSymbol& function, const DiSourceRange& range);
  virtual void RejectLocatedFunction(PaFunctionSymbol& function, const DiSourceRange& range);
  virtual void RegisterFunctionSegment(PaFunctionSymbol& function, const DiSourceRange& range);
  virtual void RejectInterruptMemberFunction(PaFunctionSymbol& function, const DiSourceRange& range);
  virtual uint32_t AlignmentOfType(PaType* type);
  virtual PaType* ApplyFirstDefaultAttribute(PaType* type);
  virtual PaType* ApplySecondDefaultAttribute(PaType* type);
  virtual bool NotInterruptType(PaType* type);
  virtual bool AttributesCompatible(PaType* pointerA, PaType* pointerB);
  virtual PaType* CombinedAttribute(PaType* pointerA, PaType* pointerB);
  virtual bool DataAttributeBitMayDiffer(uint32_t bit, bool value);
  virtual bool FunctionAttributeBitMayDiffer(uint32_t bit, bool value);
  virtual bool TargetPairAnswer(uintptr_t a, uintptr_t b);
  virtual bool TargetTypeAnswer(uintptr_t a);
  virtual bool TargetTypeAnswerFor(uintptr_t a, uintptr_t b);
  virtual bool IsInterruptType(PaType* type);
  virtual bool IsTaskType(PaType* type);
  virtual uint16_t SegmentPragmaGetDefaultMattr(bool isConst);
  virtual bool AcceptSegmentPragmaAttribute(uint16_t attribute);

  // The front end's questions.
  PaType* MemoryAttributeType(PaType* type, uint8_t memory, const source_position* position) override;
  PaType* DefaultMemoryPointee(PaType* type, const source_position* position) override;
  bool CheckDataDeclaration(bool ignorePragmas, bool initialized, PaSymbol* variable, PaSymbol* routine,
                            const DiSourceRange& range) override;
  bool CheckRoutineDeclaration(PaSymbol* routine, const DiSourceRange& range) override;
  uint32_t Alignment(PaSymbol* symbol) override;
  bool PointerConvertible(PaType* from, PaType* to, ConversionMessage* message) override;
  PaType* PointerConversionResult(PaType* from, PaType* to, ConversionMessage* message) override;
  bool MayCallDirectly(PaSymbol* routine) override;
  // The handle is a SegmentPragmaState that this object keeps for the run.
  uintptr_t SegmentPragma(const char* name, bool isConst, bool hasMemory, uint8_t memory, const DiSourceRange& range,
                          bool exclusive) override;
  std::string LibraryConfiguration(const std::string& name) override;

 protected:
  // Reports the rejection as a level-2 error and throws Failure.
  [[noreturn]] static void Reject(MsgId id, const DiSourceRange& range);
  [[noreturn]] static void Reject(MsgId id, const DiSourceRange& range, const MsMessageArgs& args);
  // The set entry, else the fallback entry; none when neither is set.
  std::optional<uint16_t> Entry(size_t slot, size_t fallback) const;
  // Whether `from` is `to` or converts to it through the conversion relation.
  bool ConvertsTo(uint16_t from, uint16_t to) const;

 private:
  bool CheckVariableDeclaration(PaVariableSymbol& variable, bool initialized, PaSymbol* routine,
                                const DiSourceRange& range);
  void CheckPragmaAttributes(PaVariableSymbol& variable, const DiSourceRange& range);
  // The registry's record of the name's use; a use of another kind or memory is warned about.
  const SegmentRecord* RegisterSegmentUse(const std::string& name, int32_t kind, uint16_t attribute,
                                          const DiSourceRange& range);

  MemoryAttributeDefaults defaults_;
  bool segmentPragmas_;
  bool constsegActive_ = false;
  bool datasegActive_ = false;
  uint16_t datasegAttribute_ = 0;
  uint16_t constsegAttribute_ = 0;
  const SegmentRecord* datasegRecord_ = nullptr;
  const SegmentRecord* constsegRecord_ = nullptr;
  int32_t noteSwitch_;
  // The states handed to the front end as segment-pragma handles.
  std::deque<SegmentPragmaState> states_;
};
