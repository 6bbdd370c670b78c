// Facades over the kernel's symbol handles, the lookups that turn a name, a kind
// or a place into facades, and the symbol resolver through which a driver takes
// part in the kernel's choice among symbols of one name. Handles belong to the
// kernel: no facade frees one, and destroying a facade calls nothing.
#pragma once

#include "driver/framework/DkLocation.h"
#include "driver/framework/DkTypes.h"
#include "driver/framework/KernelContext.h"

#include <cstdint>
#include <string>
#include <vector>

class KernelValue;
class DkTypeNameSymbol;
class DkTypedefSymbol;
class DkEnumTagSymbol;
class DkStructUnionTagSymbol;
class DkVariableSymbol;
class DkAsmVariableSymbol;
class DkAsmLabelSymbol;
class DkCVariableSymbol;
class DkConstantSymbol;
class DkEnumSymbol;
class DkFunctionSymbol;
class DkAsmConstantSymbol;

class DkSymbol {
public:
  static constexpr int32_t kKind = 0;
  DkSymbol() = default;
  explicit DkSymbol(int32_t handle) : handle_(handle) {}
  DkSymbol(const DkSymbol& other) = default;
  DkSymbol& operator=(const DkSymbol& other) = default;
  virtual ~DkSymbol() = default;

  virtual DkTypeNameSymbol AsTypeNameSymbol() const;
  virtual DkTypedefSymbol AsTypedefSymbol() const;
  virtual DkEnumTagSymbol AsEnumTagSymbol() const;
  virtual DkStructUnionTagSymbol AsStructUnionTagSymbol() const;
  virtual DkVariableSymbol AsVariableSymbol() const;
  virtual DkAsmVariableSymbol AsAsmVariableSymbol() const;
  virtual DkAsmLabelSymbol AsAsmLabelSymbol() const;
  virtual DkCVariableSymbol AsCVariableSymbol() const;
  virtual DkConstantSymbol AsConstantSymbol() const;
  virtual DkEnumSymbol AsEnumSymbol() const;
  virtual DkFunctionSymbol AsFunctionSymbol() const;
  virtual DkAsmConstantSymbol AsAsmConstantSymbol() const;
  virtual DkCType GetType() const;
  virtual std::string GetName() const;
  virtual std::string GetQualifiedName() const;
  virtual int32_t GetHandle() const { return handle_; }
  // out is written only when the symbol has a location.
  virtual bool GetLocation(DkLocation& out, const KernelContext& context) const;
  virtual bool GetLocation(DkLocation& out) const;
  virtual std::string GetExtraText() const;
  virtual bool IsFlagged() const;

protected:
  int32_t handle_ = 0;
};

class DkTypeNameSymbol : public DkSymbol {
public:
  static constexpr int32_t kKind = 1;
  using DkSymbol::DkSymbol;
};

class DkTypedefSymbol : public DkSymbol {
public:
  static constexpr int32_t kKind = 2;
  using DkSymbol::DkSymbol;
};

class DkEnumTagSymbol : public DkSymbol {
public:
  static constexpr int32_t kKind = 3;
  using DkSymbol::DkSymbol;
};

class DkStructUnionTagSymbol : public DkSymbol {
public:
  static constexpr int32_t kKind = 4;
  using DkSymbol::DkSymbol;
};

class DkVariableSymbol : public DkSymbol {
public:
  static constexpr int32_t kKind = 5;
  using DkSymbol::DkSymbol;
  // The kernel's result, 0 on success.
  virtual int32_t GetValue(KernelValue& value, const KernelContext& context) const;
  virtual int16_t GetValue(KernelValue& value) const;
};

class DkConstantSymbol : public DkSymbol {
public:
  static constexpr int32_t kKind = 8;
  using DkSymbol::DkSymbol;
  virtual int32_t GetValue(KernelValue& value, const KernelContext& context) const;
  virtual int16_t GetValue(KernelValue& value) const;
};

class DkAsmVariableSymbol : public DkVariableSymbol {
public:
  static constexpr int32_t kKind = 6;
  using DkVariableSymbol::DkVariableSymbol;
  // Fields of the kernel's location information about the symbol.
  std::string GetInfoText() const;
  DkLocation GetInfoLocation() const;
  DkLocation GetInfoSecondLocation() const;
  int16_t GetInfoValue1() const;
  int16_t GetInfoValue2() const;
  int16_t GetInfoValue3() const;
  uint8_t GetInfoByte1() const;
  uint8_t GetInfoByte2() const;
  uint8_t GetInfoByte3() const;
  uint64_t GetInfoValue64() const;
};

class DkCVariableSymbol : public DkVariableSymbol {
public:
  static constexpr int32_t kKind = 7;
  using DkVariableSymbol::DkVariableSymbol;
  // True when the variable has a place; it is written only through a pointer.
  bool GetLocation(DkLocation* out) const;
  using DkSymbol::GetLocation;
  bool IsFlagged2() const;
};

class DkAsmLabelSymbol : public DkVariableSymbol {
public:
  static constexpr int32_t kKind = 11;
  using DkVariableSymbol::DkVariableSymbol;
  // 0 and 1 as the kernel says; 2 for any other answer.
  int32_t GetLabelClass() const;
};

class DkEnumSymbol : public DkConstantSymbol {
public:
  static constexpr int32_t kKind = 9;
  using DkConstantSymbol::DkConstantSymbol;
};

class DkFunctionSymbol : public DkConstantSymbol {
public:
  static constexpr int32_t kKind = 10;
  using DkConstantSymbol::DkConstantSymbol;
};

class DkAsmConstantSymbol : public DkConstantSymbol {
public:
  static constexpr int32_t kKind = 12;
  using DkConstantSymbol::DkConstantSymbol;
};

// The driver's copy of what the kernel knows of a named place.
struct DkLocationInfo {
  std::string name;
  std::string secondText;
  DkLocation first;
  DkLocation second;
  int16_t values[3] = {0, 0, 0};
  uint8_t bytes[3] = {0, 0, 0};
  uint64_t value64 = 0;
  std::string lastText;
};

// The symbol of the class's kind with the name; handle 0 when there is none.
template <typename T>
T FromName(const std::string& name, const KernelContext& context);
// All symbols of the class's kind, in the kernel's order; answers the count.
template <typename T>
int32_t GetSymbolsOfKind(std::vector<T>& out);
template <typename T>
int32_t GetSymbolsNamed(const std::string& name, std::vector<T>& out);
std::vector<DkSymbol> GetSymbolsNamed(const std::string& name);
std::vector<DkSymbol> GetSymbolsAt(const DkLocation& location);
// Walks from a place to the next one that bears symbols; out is written whatever
// the answer.
bool NextSymbolLocation(const DkLocation& from, bool first, bool second, DkLocation& out);

// The kernel's 16-bit result; info is filled only when it is 0.
int32_t LookupLocationInfo(const std::string& name, DkLocationInfo& info, uint8_t flag);
int32_t LookupLocationInfo(const DkLocation& location, DkLocationInfo& info);
void GetLocationInfo(int32_t handle, DkLocationInfo& info);
bool LookupNameLocation(const std::string& name, DkLocation& out);

int32_t KernelCall61(intptr_t a, intptr_t b);
int32_t KernelCall65(intptr_t a, intptr_t b);
void KernelText66(int32_t a, std::string& out, int32_t b);

// Registered with the kernel for its lifetime; the kernel asks it to choose among
// the symbols of one name.
class DkSymbolResolver {
public:
  DkSymbolResolver();
  virtual ~DkSymbolResolver();
  DkSymbolResolver(const DkSymbolResolver&) = delete;
  DkSymbolResolver& operator=(const DkSymbolResolver&) = delete;

  virtual int Resolve(std::string& name, std::vector<DkSymbol>& candidates) = 0;
};

// Plug-in callback 6: the resolver's answer for the name and the candidates.
int32_t DispatchResolveSymbol(void* resolver, const char* name, int32_t count, const int32_t* symbols);

// The lookups of every class of the kind table.
#define DK_SYMBOL_CLASS(T)                                                        \
  extern template T FromName<T>(const std::string&, const KernelContext&);        \
  extern template int32_t GetSymbolsOfKind<T>(std::vector<T>&);                   \
  extern template int32_t GetSymbolsNamed<T>(const std::string&, std::vector<T>&);
#include "driver/framework/DkSymbolClasses.def"
#undef DK_SYMBOL_CLASS
