// The model options and what they describe to the front end.
#include "compiler_core/stm8/setup/TaModelOptions.h"

#include <memory>

#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/driver/SuSetup.h"
#include "compiler_core/parser/tqf_specific/setup/PaSetupAccessor.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/data/TcPredefinedMacros.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/data/TcTypeMapping.h"
#include "compiler_core/stm8/setup/TtClMapperArg.h"

namespace {

using ModelOption = TtClMapperArg<int32_t, 0>;

// The option is a function-local static, built on the first call and shared by every later one.
// TaRegisterModelOptions hands this same object to the parser, and TaCodeModelOption and
// TaApplyModels read the parsed value back from it. Until a value is set, Value() returns the
// default 1, "medium".
ModelOption& CodeModel() {
  static ModelOption option("code_model", "Code model to use", 1, {{"small", 0}, {"medium", 1}, {"large", 2}});
  return option;
}

// Works like CodeModel, with the same three keywords and numbers, so ModelName can serve both
// options.
ModelOption& DataModel() {
  static ModelOption option("data_model", "Data model to use", 1, {{"small", 0}, {"medium", 1}, {"large", 2}});
  return option;
}

ModelOption& Core() {
  static ModelOption option("core", "Core to use", 0, {{"stm8", 0}});
  return option;
}

// Attribute numbers of the front end.
enum : uint16_t { kNearFunc = 1, kFarFunc = 2, kHugeFunc = 3, kTiny = 4, kNear = 5, kFar = 6, kHuge = 7, kEeprom = 8 };

// Any value other than 0 and 2 takes index 1, so the array is never read outside its three
// entries: 0 gives "small", 2 gives "large", and 1 or a stray 7 gives "medium".
const char* ModelName(int32_t model) {
  static const char* const names[] = {"small", "medium", "large"};
  return names[model == 0 || model == 2 ? model : 1];
}

const char kFunctionMemoryText[] = "This function memory attribute is not allowed in the current code model.";

// The name and the type number are independent, so two C types can share one number and still be
// described separately. The unsigned partner is derived from the number, which means callers pass
// only the signed one.
void DescribeInteger(PaTypeInit& frontEnd, const char* name, TcType::Number number, int32_t rank) {
  TcType::Number partner = UnsignedTcType(number);
  frontEnd.InitInteger(name, TcType::ToSsType(number), TcType::ToSsType(partner), number, partner,
                       uint32_t(TcType::Size(number)), 1, rank);
}

// The type number is fixed to kFloat whatever the name, so every type described here gets the size
// of float.
void DescribeFloat(PaTypeInit& frontEnd, const char* name) {
  frontEnd.InitFloat(name, TcType::ToSsType(TcType::kFloat), TcType::kFloat, uint32_t(TcType::Size(TcType::kFloat)), 1);
}

// The pointer type is looked up from the canonical form of the attribute, while the name and the
// number handed over are those of the attribute as given. A disabled attribute is still described,
// together with the text that tells the user why it is refused.
void DescribeFunctionMemory(PaTypeInit& frontEnd, uint16_t attribute, bool enabled) {
  TcType::Number pointer = MemoryAttributePointerTcType(CanonicalMemoryAttribute(attribute));
  frontEnd.InitCodeMemoryAttr(MemoryAttributeName(attribute), TcType::ToSsType(pointer), pointer,
                              uint32_t(TcType::Size(pointer)), 1, attribute, enabled, kFunctionMemoryText);
}

// Every data memory is usable in every model; only the heap moves with the data model.
void DescribeDataMemory(PaTypeInit& frontEnd, uint16_t attribute, bool hasHeap) {
  // The pointer type settles the rest: its size is the pointer size, and its index type supplies
  // the name given to the front end.
  TcType::Number pointer = MemoryAttributePointerTcType(attribute);
  const char* indexName = TcType::Name(TcType::IndexType(pointer));
  frontEnd.InitDataMemoryAttr(MemoryAttributeName(attribute), TcType::ToSsType(pointer), pointer,
                              uint32_t(TcType::Size(pointer)), 1, attribute, hasHeap, indexName, true, "");
}

// Adapter that lets TcDefinePredefinedMacros write straight into the front end. It keeps only a
// reference, so the accessor must outlive it.
class ModelMacrosToFrontEnd final : public TcSettings::MacroInitializer {
 public:
  explicit ModelMacrosToFrontEnd(PaSetupAccessor& frontEnd) : frontEnd_(frontEnd) {}
  void Define(const char* name, const char* value) override { frontEnd_.InitPredefinedMacros(name, value); }

 private:
  PaSetupAccessor& frontEnd_;
};

}  // namespace

// Wraps the current root of the options in a new group and makes that group the root. The setup
// receives a plain pointer while the caller owns the group, so dropping the returned pointer
// before the setup has run leaves the setup with a dangling root.
std::unique_ptr<ClAny> TaRegisterModelOptions(SuSetup& setup) {
  auto group = std::make_unique<ClAny>();
  // The old root is read from setup.Options() here, before SetOptions replaces it. In the opposite
  // order the group would be added to itself and the old options would be lost.
  group->AddArg(CodeModel(), false).AddArg(DataModel(), false).AddArg(Core(), false).AddGroup(&setup.Options(), false);
  setup.SetOptions(group.get());
  return group;
}

int32_t TaCodeModelOption() { return CodeModel().Value(); }
int32_t TaDataModelOption() { return DataModel().Value(); }
int32_t TaCoreOption() { return Core().Value(); }
const char* TaCodeModelName() { return ModelName(CodeModel().Value()); }
const char* TaDataModelName() { return ModelName(DataModel().Value()); }

// Turns the parsed options into the global models and memory settings. It has to run after the
// parse and before TaDefineModelMacros and TaDescribeTargetTypes, which read the applied models
// and not the options.
void TaApplyModels() {
  // Both models are set before anything else because the default pointer attributes used further
  // down are asked for without arguments and follow from the models.
  TaSetCodeModel(CodeModel().Value());
  TaSetDataModel(DataModel().Value());
  BeMemorySettings& settings = TaMemorySettings();
  // Assigning a fresh object clears the shared settings, so a second call keeps nothing from the
  // models applied before.
  settings = BeMemorySettings();
  // Code model 0 makes functions __near_func by default (attribute 1), 2 makes them __huge_func
  // (3), and any other value __far_func (2).
  int32_t code = CodeModel().Value(), data = DataModel().Value();
  // What a pointer points to by default is the type default; declarations take their own.
  settings.Set(BeMemorySettings::kDefaultFunction, code == 0 ? kNearFunc : code == 2 ? kHugeFunc : kFarFunc);
  settings.Set(BeMemorySettings::kTypeDefaultFunction, TaDefaultFunctionPointerAttribute());
  // Only the small data model places variables in __tiny. Medium and large both use __near, so in
  // the large model the default for variables differs from the wider default data pointer set
  // below.
  settings.Set(BeMemorySettings::kDefaultData, data == 0 ? kTiny : kNear);
  // Automatics live on the stack, above the 256 bytes a __tiny address reaches.
  settings.Set(BeMemorySettings::kAutoData, kNear);
  settings.Set(BeMemorySettings::kTypeDefaultData, TaDefaultDataPointerAttribute());
  // Each pair leads from a narrower memory to the next wider one. The data memories form a chain
  // of single steps, 4 to 5 to 6 to 7, while the functions have the one step 2 to 3. kNearFunc and
  // kEeprom are in no pair.
  settings.relations[BeMemorySettings::kWidenings] = {{kTiny, kNear}, {kNear, kFar}, {kFar, kHuge}, {kFarFunc, kHugeFunc}};
}

void TaDefineModelMacros(PaSetupAccessor& frontEnd) {
  ModelMacrosToFrontEnd macros(frontEnd);
  TcDefinePredefinedMacros(macros);
}

// Reads the applied models once at the top and derives every model-dependent choice from them, so
// TaApplyModels must have run.
void TaDescribeTargetTypes(PaSetupAccessor& frontEnd) {
  const bool smallCode = TaIsSmallCodeModel(), largeData = TaIsLargeDataModel();

  frontEnd.InitChar("char", TcType::ToSsType(TcType::kChar), TcType::ToSsType(TcType::kUnsignedChar), TcType::kChar,
                    TcType::kUnsignedChar, uint32_t(TcType::Size(TcType::kChar)), 1, 41, false);
  DescribeInteger(frontEnd, "short int", TcType::kShort, 40);
  // "int" uses the number and rank of "short int", so the two have the same size. In the same way
  // "long long int" below is no wider than "long int".
  DescribeInteger(frontEnd, "int", TcType::kShort, 40);
  DescribeInteger(frontEnd, "long int", TcType::kLong, 38);
  DescribeInteger(frontEnd, "long long int", TcType::kLong, 38);
  // All three names are described from kFloat, so double and long double have the size of float.
  for (const char* name : {"float", "double", "long double"}) DescribeFloat(frontEnd, name);
  frontEnd.InitFloat(false, false);

  frontEnd.InitBool("unsigned char");
  frontEnd.InitWchar_t("unsigned short int");
  frontEnd.InitShiftCount("unsigned char");
  // intptr_t must hold a default data pointer: three bytes in the large data model.
  frontEnd.InitIntPtrT(MemoryAttributePointerSize(TaDefaultDataPointerAttribute()) < 3 ? "short int" : "long int");

  // All three function memories are described in every model, but the enabled flag splits them:
  // the small code model allows only __near_func, the others only __far_func and __huge_func.
  DescribeFunctionMemory(frontEnd, kNearFunc, smallCode);
  DescribeFunctionMemory(frontEnd, kFarFunc, !smallCode);
  DescribeFunctionMemory(frontEnd, kHugeFunc, !smallCode);
  DescribeDataMemory(frontEnd, kTiny, false);
  // Exactly one data memory has a heap: __far in the large data model, otherwise __near. The
  // choice must match the memory given to SetHeapSegmentName below.
  DescribeDataMemory(frontEnd, kNear, !largeData);
  DescribeDataMemory(frontEnd, kFar, largeData);
  DescribeDataMemory(frontEnd, kHuge, false);
  DescribeDataMemory(frontEnd, kEeprom, false);
  frontEnd.AddMemoryWithoutVariables(kEeprom);
  frontEnd.SetHeapSegmentName(largeData ? kFar : kNear, "HEAP");

  // Kept in a variable because it is needed twice: as the default function pointer memory and for
  // the size of jmp_buf. A two-byte function pointer gives 2 + 26 = 28 bytes, a three-byte one 29.
  const uint16_t functionPointer = TaDefaultFunctionPointerAttribute();
  frontEnd.SetDefaultPointerMemories(TaDefaultDataPointerAttribute(), functionPointer);
  // A data-member pointer holds an offset inside an object, which the default data memory's
  // 16-bit index type bounds in every data model; a far pointer's three bytes fit no integer.
  frontEnd.SetThirdPointerMemory(kNear);
  frontEnd.SetVoidTypeNumber(TcType::kVoid);
  frontEnd.SetUnionTypeNumber(TcType::kUnion);
  frontEnd.SetStructTypeNumber(TcType::kStruct);
  frontEnd.SetFunctionTypeNumber(TcType::kFunction);
  frontEnd.SetArrayTypeNumber(TcType::kArray);
  frontEnd.EnableSingleFieldStructUnwrapping();
  frontEnd.SetPragmaPackAvailable(false);
  // setjmp keeps the return address (a code pointer) and 26 bytes of registers and frame.
  frontEnd.InitJmpBuf("unsigned char", uint32_t(MemoryAttributePointerSize(functionPointer) + 26));
  frontEnd.SetNoInitMode(true, true);
  frontEnd.SetInterruptMode(true, true);
  frontEnd.SetMonitorMode(true, true);
  frontEnd.SetTaskMode(true, true);
  frontEnd.SetSegmentPragmasAvailable(false);
  frontEnd.SetIntrinsicPragmaAvailable(false);
  frontEnd.VaArgumentHandling(true, 1, true);
  frontEnd.SetTid(0x3800);
  frontEnd.SetVersion(1, 40, 1, 106);
  frontEnd.EnableWeak();
  frontEnd.EnableLocatedDeclarations();
  // Extended inline assembly: operand lists after ':' whose registers the code generator fills.
  frontEnd.SetOptionFlagN();
  frontEnd.SetupIA64("stm8abi");
}
