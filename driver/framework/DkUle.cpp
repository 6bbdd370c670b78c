// Location expressions through the kernel.
#include "driver/framework/DkUle.h"

#include "driver/framework/DkKernelCall.h"

#include <set>

namespace {

constexpr int32_t kTextSize = 2048;
constexpr int32_t kErrorSize = 512;

std::string TextOf(int32_t handle, int32_t flag) {
  std::vector<char> buffer(kTextSize, '\0');
  KernelCall<DK_KERNEL_UleToText>(handle, buffer.data(), flag);
  return buffer.data();
}

DkUle Parse(const std::string& text, const KernelContext& context, uint8_t hasZone, int32_t zone, uint8_t inverted,
            uint8_t option, std::string* error) {
  std::vector<char> buffer(kErrorSize, '\0');
  int32_t handle = KernelCall<DK_KERNEL_ParseUle>(text.c_str(), context.GetHandle(), hasZone, zone, inverted, option,
                                                  error ? buffer.data() : nullptr, error ? kErrorSize : 0);
  if (error) *error = buffer.data();
  return DkUle(handle);
}

}  // namespace

DkUle::DkUle(const DkUle& other) : handle_(other.Clone()) {}

DkUle& DkUle::Assign(const DkUle& other) {
  if (this == &other) return *this;
  if (handle_) KernelCall<DK_KERNEL_FreeUle>(handle_);
  handle_ = other.Clone();
  return *this;
}

DkUle::~DkUle() {
  if (handle_) KernelCall<DK_KERNEL_FreeUle>(handle_);
}

int32_t DkUle::Clone() const { return handle_ ? KernelCall<DK_KERNEL_CloneUle>(handle_) : 0; }

int32_t DkUle::KernelKind() const { return handle_ ? KernelCall<DK_KERNEL_UleKind>(handle_) : -1; }

DkSourceUle DkUle::ToSourceUle() const { return DkSourceUle(KernelKind() == 0 ? Clone() : 0); }
DkAbsoluteUle DkUle::ToAbsoluteUle() const { return DkAbsoluteUle(KernelKind() == 1 ? Clone() : 0); }
DkExpressionUle DkUle::ToExpressionUle() const { return DkExpressionUle(KernelKind() == 2 ? Clone() : 0); }

int32_t DkUle::GetKind() const {
  switch (KernelKind()) {
  case 1: return kAbsolute;
  case 2: return kExpression;
  default: return kSource;
  }
}

std::string DkUle::ToString() const { return TextOf(handle_, 0); }
std::string DkUle::ToStringAlt() const { return TextOf(handle_, 1); }

std::vector<DkLocation>& DkUle::GetZoneAddresses(std::vector<DkLocation>& out, uint8_t flag) const {
  const DkKernelLocation* array = nullptr;
  int32_t count = KernelCall<DK_KERNEL_UleZoneAddresses>(handle_, &array, flag);
  out.clear();
  for (int32_t i = 0; i < count && array; ++i) out.emplace_back(array[i]);
  if (count != 0) KernelCall<DK_KERNEL_FreeLocationArray>(array);
  return out;
}

int32_t DkUle::GetSize() const { return KernelCall<DK_KERNEL_GetUleSize>(handle_, 1); }
int32_t DkUle::GetAutoSize() const { return KernelCall<DK_KERNEL_GetUleAutoSize>(handle_); }
void DkUle::SetSize(int32_t size) { KernelCall<DK_KERNEL_SetUleSize>(handle_, size); }
bool DkUle::IsAutoSize() const { return KernelCall<DK_KERNEL_GetUleSize>(handle_, 0) == 0; }
void DkUle::ResetSize() { KernelCall<DK_KERNEL_SetUleSize>(handle_, 0); }

DkLocation DkUle::GetLocation() const {
  DkKernelLocation record{0, 0, 0};
  KernelCall<DK_KERNEL_UleLocation>(handle_, &record);
  return DkLocation(record);
}

int16_t DkUle::Evaluate(KernelValue& value) const {
  KernelValue fresh(KernelCall<DK_KERNEL_NewValue>());
  auto answer = static_cast<int16_t>(KernelCall<DK_KERNEL_EvaluateUle>(handle_, fresh.GetHandle()));
  if (answer == 0) value = fresh;
  return answer;
}

bool DkUle::SetFunctionName(const std::string& name) {
  return KernelCall<DK_KERNEL_SetUleFunction>(handle_, name.c_str()) != 0;
}

DkSourceUle::DkSourceUle(const SourcePosition& position) {
  std::string file = position.GetFileName();
  DkSourcePositionRecord record{static_cast<int32_t>(position.GetLine()), static_cast<int32_t>(position.GetColumn()),
                                file.c_str()};
  handle_ = KernelCall<DK_KERNEL_NewSourceUle>(static_cast<const DkSourcePositionRecord*>(&record));
}

DkSourceUle::DkSourceUle(const DkUle& other, const SourcePosition& position) : DkSourceUle(position) {
  if (!other.IsAutoSize()) SetSize(other.GetSize());
  std::string function;
  if (DkSourceUle(other.ToSourceUle()).GetFunctionName(function)) SetFunctionName(function);
}

SourcePosition DkSourceUle::GetSourcePosition() const {
  DkSourcePositionRecord record{0, 0, nullptr};
  KernelCall<DK_KERNEL_UleSourcePosition>(handle_, &record);
  SourcePosition position(record);
  // The kernel made the text with the shared run time's array allocator.
  delete[] record.file;
  return position;
}

bool DkSourceUle::SetFunction(const DkSymbol& function) { return SetFunctionName(function.GetQualifiedName()); }

bool DkSourceUle::GetFunctionName(std::string& name) const {
  std::vector<char> buffer(kTextSize, '\0');
  KernelCall<DK_KERNEL_GetUleFunction>(handle_, buffer.data());
  name = buffer.data();
  return !name.empty();
}

DkFunctionSymbol DkSourceUle::GetFunction() const {
  return DkFunctionSymbol(KernelCall<DK_KERNEL_GetUleFunction>(handle_, nullptr));
}

bool DkSourceUle::GetSourceRanges(std::vector<SourceRangeInfo>& ranges) const {
  const int32_t* array = nullptr;
  int32_t count = KernelCall<DK_KERNEL_UleSourceRanges>(handle_, &array);
  for (int32_t i = 0; i < count && array; ++i) ranges.emplace_back(array[i]);
  if (count != 0) KernelCall<DK_KERNEL_FreeRangeArray>(array);
  return count != 0;
}

DkAbsoluteUle::DkAbsoluteUle(const DkLocation& location, int32_t size) {
  DkKernelLocation record = location.ToRecord();
  handle_ = KernelCall<DK_KERNEL_NewAbsoluteUle>(static_cast<const DkKernelLocation*>(&record));
  if (size > 1) SetSize(size);
}

DkUle ParseUle(const std::string& text, const DkZone& zone, const KernelContext& context, uint8_t option,
               std::string* error) {
  return Parse(text, context, 1, zone.GetId(), 0, option, error);
}

DkUle ParseUle(const std::string& text, bool inverted, const KernelContext& context, uint8_t option,
               std::string* error) {
  return Parse(text, context, 0, 0, inverted ? 0 : 1, option, error);
}

DkUle MakeUle(const std::string& text, const DkZone& zone, uint8_t option, std::string* error) {
  return ParseUle(text, zone, KernelContext::Create(), option, error);
}

DkUle MakeUle(const std::string& text, bool inverted, uint8_t option, std::string* error) {
  return ParseUle(text, inverted, KernelContext::Create(), option, error);
}

int ExpandSourceUle(const SourcePosition& position, std::vector<DkSourceUle>& out) {
  DkSourceUle plain(position);
  std::vector<SourceRangeInfo> ranges;
  if (!plain.GetSourceRanges(ranges)) {
    out.push_back(plain);
    return static_cast<int>(out.size());
  }
  const std::size_t first = out.size();
  std::set<std::string> functions;
  for (const SourceRangeInfo& range : ranges) {
    DkFunctionSymbol function = range.GetFunctionSymbol();
    if (!function.GetHandle()) {
      out.push_back(plain);
      continue;
    }
    std::string name = function.GetQualifiedName();
    if (!functions.insert(name).second) continue;
    DkSourceUle bound(position);
    bound.SetFunction(function);
    out.push_back(bound);
  }
  // A single expression needs no function to tell it from others.
  if (out.size() == first + 1) out[first] = DkSourceUle(out[first].GetSourcePosition());
  return static_cast<int>(out.size());
}
