// Values and expressions over the kernel's value and expression entries.
#include "driver/framework/KernelValue.h"

#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkKernelText.h"

#include <cstring>

namespace {

constexpr int32_t kTextSize = 512;

uint32_t Low(int64_t value) { return static_cast<uint32_t>(static_cast<uint64_t>(value)); }
uint32_t High(int64_t value) { return static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32); }
int32_t InRange(int32_t value, int32_t highest) { return value >= 1 && value <= highest ? value : 0; }

int16_t FormattedText(int16_t result, const char* text, std::string& out) {
  if (result != 0) return result;
  out = TakeKernelText(text);
  return 0;
}

}  // namespace

KernelValue KernelValue::Create() {
  KernelContext context = KernelContext::Create();
  int32_t handle = KernelCall<DK_KERNEL_NewValue>();
  return KernelValue(new Record{1, handle, context});
}

KernelValue::KernelValue(int32_t handle) : record_(new Record{1, handle, KernelContext::Create()}) {}

KernelValue::KernelValue(const KernelValueStore& store)
    : record_(new Record{1, KernelCall<DK_KERNEL_NewValueInStore>(store.GetHandle()), KernelContext::Create()}) {}

KernelValue::KernelValue(const KernelValue& other) : record_(other.record_) { ++record_->count; }

KernelValue& KernelValue::operator=(const KernelValue& other) {
  ++other.record_->count;
  Release();
  record_ = other.record_;
  return *this;
}

KernelValue::~KernelValue() { Release(); }

void KernelValue::Release() {
  if (--record_->count != 0) return;
  KernelCall<DK_KERNEL_FreeValue>(record_->handle);
  delete record_;
}

DkType KernelValue::GetType() const {
  int32_t type = 0, hostType = 0;
  KernelCall<DK_KERNEL_ValueType>(GetHandle(), &type, &hostType);
  return DkType(type, hostType);
}

bool KernelValue::IsTrue() const { return KernelCall<DK_KERNEL_ValueIsTrue>(GetHandle()) != 0; }
bool KernelValue::IsFlagged() const { return KernelCall<DK_KERNEL_ValueFlag>(GetHandle()) != 0; }

bool KernelValue::GetLocation(DkLocation& out) const {
  DkKernelLocation record{};
  if (!KernelCall<DK_KERNEL_ValueLocation>(GetHandle(), &record)) return false;
  out = DkLocation(record);
  return true;
}

std::string KernelValue::GetText() const {
  char text[kTextSize] = {};
  KernelCall<DK_KERNEL_ValueText>(GetHandle(), static_cast<char*>(text));
  text[kTextSize - 1] = '\0';
  return text;
}

void KernelValue::AssignFrom(const KernelValue& other) const {
  KernelCall<DK_KERNEL_AssignValue>(GetHandle(), other.GetHandle(), GetContextHandle());
}

bool KernelValue::Equals(const KernelValue& other) const {
  return KernelCall<DK_KERNEL_ValuesEqual>(GetHandle(), other.GetHandle(), GetContextHandle()) != 0;
}

bool KernelValue::Differs(const KernelValue& other) const { return !Equals(other); }

bool KernelValue::GetInt64(int64_t* out) const {
  uint32_t words[2] = {0, 0};
  if (!KernelCall<DK_KERNEL_ValueAsInt64>(GetHandle(), static_cast<uint32_t*>(words))) return false;
  if (out) *out = static_cast<int64_t>(uint64_t{words[1]} << 32 | words[0]);
  return true;
}

bool KernelValue::GetSecondLocation(DkLocation* out) const {
  DkKernelLocation record{};
  if (!KernelCall<DK_KERNEL_ValueSecondLocation>(GetHandle(), &record)) return false;
  if (out) *out = DkLocation(record);
  return true;
}

int16_t KernelValue::Format(std::string& out, int32_t format, bool flag) const {
  const char* text = nullptr;
  int16_t result = KernelCall<DK_KERNEL_FormatValue>(GetHandle(), InRange(format, 7), static_cast<uint8_t>(flag),
                                                     GetContextHandle(), &text);
  return FormattedText(result, text, out);
}

int16_t KernelValue::Format2(std::string& out, int32_t format, int32_t format2, bool flag) const {
  const char* text = nullptr;
  int16_t result = KernelCall<DK_KERNEL_FormatValue2>(GetHandle(), InRange(format, 8), InRange(format2, 7),
                                                      static_cast<uint8_t>(flag), GetContextHandle(), &text);
  return FormattedText(result, text, out);
}

int16_t KernelValue::SetInt(int64_t value) const { return KernelCall<DK_KERNEL_SetValueInt>(GetHandle(), Low(value), High(value)); }
int16_t KernelValue::SetInt64(int64_t value) const {
  return KernelCall<DK_KERNEL_SetValueInt64>(GetHandle(), Low(value), High(value));
}
int16_t KernelValue::SetText(const std::string& text) const { return KernelCall<DK_KERNEL_SetValueText>(GetHandle(), text.c_str()); }

int16_t KernelValue::Operate(const KernelValue& other, int32_t operation) const {
  return KernelCall<DK_KERNEL_OperateValues>(GetHandle(), other.GetHandle(), static_cast<uint8_t>(InRange(operation, 8)),
                                             GetContextHandle());
}

int16_t KernelValue::OperateInt64(int32_t operation, int64_t value) const {
  return KernelCall<DK_KERNEL_OperateValueInt64>(GetHandle(), static_cast<uint8_t>(InRange(operation, 8)), Low(value),
                                                 High(value), GetContextHandle());
}

int16_t KernelValue::DeriveByIndex(int32_t index, KernelValue& result) const {
  result = Create();
  return KernelCall<DK_KERNEL_DeriveValueByIndex>(GetHandle(), index, result.GetHandle(), GetContextHandle());
}

int16_t KernelValue::Derive(KernelValue& result) const {
  result = Create();
  return KernelCall<DK_KERNEL_DeriveValue>(GetHandle(), result.GetHandle(), GetContextHandle());
}

int16_t KernelValue::DeriveByIndex2(int32_t index, KernelValue& result) const {
  result = Create();
  return KernelCall<DK_KERNEL_DeriveValueByIndex2>(GetHandle(), index, result.GetHandle(), GetContextHandle());
}

int16_t KernelValue::DeriveByHandle(const DkType& type, KernelValue& result) const {
  result = Create();
  return KernelCall<DK_KERNEL_DeriveValueByHandle>(GetHandle(), type.GetCHandle(), result.GetHandle());
}

int16_t MakeValueAt(const DkLocation& location, const DkType& type, KernelValue& result) {
  result = KernelValue::Create();
  DkKernelLocation record = location.ToRecord();
  return KernelCall<DK_KERNEL_MakeValueAt>(static_cast<const DkKernelLocation*>(&record), type.GetCHandle(),
                                           result.GetHandle());
}

std::string ValueToText(const KernelValue& value) {
  if (!value.GetType().AsHostStringType().IsValid()) throw static_cast<int16_t>(-1);
  std::string text;
  if (value.Format(text, 0, true) != 0 || text.size() < 2) throw static_cast<int16_t>(-1);
  return text.substr(1, text.size() - 2);
}

int64_t ValueToInt64(const KernelValue& value) {
  int64_t number = 0;
  if (!value.GetInt64(&number)) throw static_cast<int16_t>(-1);
  return number;
}

DkLocation ValueToLocation(const KernelValue& value) {
  DkLocation location;
  if (!value.GetSecondLocation(&location)) throw static_cast<int16_t>(-1);
  return location;
}

KernelExpression::KernelExpression() : record_(new Record{1, 0, false}) {}
KernelExpression::KernelExpression(const KernelExpression& other) : record_(other.record_) { ++record_->count; }

KernelExpression& KernelExpression::operator=(const KernelExpression& other) {
  ++other.record_->count;
  Release();
  record_ = other.record_;
  return *this;
}

KernelExpression::~KernelExpression() { Release(); }

void KernelExpression::Release() {
  if (--record_->count != 0) return;
  if (record_->handle != 0) KernelCall<DK_KERNEL_FreeExpression>(record_->handle);
  delete record_;
}

int16_t KernelExpression::Compile(const std::string& text, const KernelContext& context, bool flag, std::string* error) {
  Release();
  record_ = new Record{1, 0, false};
  char buffer[kTextSize] = {};
  int16_t result = KernelCall<DK_KERNEL_CompileExpression>(text.c_str(), &record_->handle, context.GetHandle(),
                                                           static_cast<uint8_t>(flag), error ? buffer : nullptr, kTextSize);
  buffer[kTextSize - 1] = '\0';
  if (error) *error = buffer;
  if (result == 0) record_->compiled = true;
  return result;
}

int16_t KernelExpression::CompileInNewContext(const std::string& text, bool flag, std::string* error) {
  return Compile(text, KernelContext::Create(), flag, error);
}

int16_t KernelExpression::Evaluate(KernelValue& result, const KernelContext& context, bool first, bool second,
                                   bool third, std::string* error) const {
  if (!record_->compiled) return -1;
  result = KernelValue::Create();
  result.SetContext(context);
  char buffer[kTextSize] = {};
  int32_t options = (first ? 1 : 0) | (second ? 2 : 0) | (third ? 4 : 0);
  int16_t answer = KernelCall<DK_KERNEL_EvaluateExpression>(record_->handle, result.GetHandle(), context.GetHandle(),
                                                            options, error ? buffer : nullptr, kTextSize);
  buffer[kTextSize - 1] = '\0';
  if (error) *error = buffer;
  return answer;
}

int16_t KernelExpression::EvaluateInNewContext(KernelValue& result, bool first, bool second, bool third,
                                               std::string* error) const {
  return Evaluate(result, KernelContext::Create(), first, second, third, error);
}

int32_t KernelCall158(const std::string& text, bool flag) {
  return KernelCall<DK_KERNEL_Query158>(text.c_str(), static_cast<uint8_t>(flag));
}

KernelValueStore::KernelValueStore() : handle_(KernelCall<DK_KERNEL_NewValueStore>()) {}

KernelValueStore::~KernelValueStore() {
  if (handle_ != 0) KernelCall<DK_KERNEL_FreeValueStore>(handle_);
}
