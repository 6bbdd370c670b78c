// Location expressions: a place in the program as a user writes it, held by
// the kernel. A source expression names a file position (possibly several code
// places), an absolute one a zone and address, an expression something
// evaluated where it is used. Each DkUle owns its kernel handle: copies clone
// it, destruction hands it back.
#pragma once

#include "driver/framework/DkLocation.h"
#include "driver/framework/DkSymbols.h"
#include "driver/framework/KernelContext.h"
#include "driver/framework/KernelValue.h"
#include "driver/framework/SourcePosition.h"
#include "driver/framework/SourceRanges.h"

#include <cstdint>
#include <string>
#include <vector>

class DkSourceUle;
class DkAbsoluteUle;
class DkExpressionUle;

class DkUle {
public:
  // The driver's kinds; the kernel numbers absolute 1 and expression 2.
  enum Kind : int32_t { kSource = 0, kExpression = 1, kAbsolute = 2 };

  DkUle() = default;
  explicit DkUle(int32_t handle) : handle_(handle) {}
  DkUle(const DkUle& other);
  DkUle& operator=(const DkUle& other) { return Assign(other); }
  DkUle& Assign(const DkUle& other);
  virtual ~DkUle();

  // A clone when the expression is of that kind, else an empty one.
  virtual DkSourceUle ToSourceUle() const;
  virtual DkAbsoluteUle ToAbsoluteUle() const;
  virtual DkExpressionUle ToExpressionUle() const;
  virtual int32_t GetKind() const;
  virtual std::string ToString() const;
  virtual std::string ToStringAlt() const;
  virtual std::vector<DkLocation>& GetZoneAddresses(std::vector<DkLocation>& out, uint8_t flag) const;
  virtual int32_t GetSize() const;
  virtual int32_t GetAutoSize() const;
  virtual void SetSize(int32_t size);
  virtual bool IsAutoSize() const;
  virtual void ResetSize();
  virtual int32_t GetHandle() const { return handle_; }

  DkLocation GetLocation() const;
  // The kernel's answer; value takes the result only when it is 0.
  int16_t Evaluate(KernelValue& value) const;
  bool SetFunctionName(const std::string& name);

protected:
  int32_t KernelKind() const;
  int32_t Clone() const;

  int32_t handle_ = 0;
};

class DkSourceUle : public DkUle {
public:
  using DkUle::DkUle;
  DkSourceUle() = default;
  DkSourceUle(const DkSourceUle& other) = default;
  DkSourceUle& operator=(const DkSourceUle& other) = default;
  explicit DkSourceUle(const SourcePosition& position);
  // At position, with other's size when it is not automatic and other's function when it has one.
  DkSourceUle(const DkUle& other, const SourcePosition& position);

  SourcePosition GetSourcePosition() const;
  bool SetFunction(const DkSymbol& function);
  bool GetFunctionName(std::string& name) const;
  DkFunctionSymbol GetFunction() const;
  // True when the kernel found any.
  bool GetSourceRanges(std::vector<SourceRangeInfo>& ranges) const;
};

class DkAbsoluteUle : public DkUle {
public:
  using DkUle::DkUle;
  DkAbsoluteUle() = default;
  // A size above 1 is given to the kernel.
  DkAbsoluteUle(const DkLocation& location, int32_t size);
};

class DkExpressionUle : public DkUle {
public:
  using DkUle::DkUle;
  DkExpressionUle() = default;
};

// A handle of 0 when the text does not parse; error, when given, receives the kernel's reason.
DkUle ParseUle(const std::string& text, const DkZone& zone, const KernelContext& context, uint8_t option,
               std::string* error = nullptr);
DkUle ParseUle(const std::string& text, bool inverted, const KernelContext& context, uint8_t option,
               std::string* error = nullptr);
DkUle MakeUle(const std::string& text, const DkZone& zone, uint8_t option, std::string* error = nullptr);
DkUle MakeUle(const std::string& text, bool inverted, uint8_t option, std::string* error = nullptr);

// One source expression per function at the position; a single one carries no function.
int ExpandSourceUle(const SourcePosition& position, std::vector<DkSourceUle>& out);
