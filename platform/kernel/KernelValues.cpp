// What the kernel does for values, value stores and expressions.
#include "platform/kernel/KernelValues.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelBodies.h"
#include "platform/kernel/KernelEvaluator.h"

#include <cstring>

namespace platform::kernel {

ValueRecord* ValueTables::Value(int32_t handle) {
  auto it = values_.find(handle);
  return it == values_.end() ? nullptr : &it->second;
}

void ValueTables::Clear() {
  values_.clear();
  expressions_.clear();
}

namespace {

Kernel& K() { return TheKernel(); }
ValueRecord* V(int32_t handle) { return K().Values().Value(handle); }

// Replaces what a value holds; the store it was made on stays its store.
void Put(ValueRecord& target, const ValueRecord& from) {
  int32_t store = target.store;
  target = from;
  target.store = store;
}

void CopyError(const std::string& text, char* buffer, int32_t size) {
  if (!buffer || size <= 0) return;
  std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

// An integer or pointer value: contents read for objects, host strings refused.
bool Scalar(const ValueRecord& value, ValueRecord& out) {
  std::string error;
  if (value.hostType || !value.type) return false;
  if (!value.inMemory) {
    out = value;
    return K().Program().IsKind(value.type, kTypeScalar);
  }
  return LoadScalar(K(), value, out, error);
}

int16_t Lvalue(int32_t value, int64_t offsetUnits, int32_t result, bool arrayOnly) {
  ValueRecord* v = V(value);
  ValueRecord* r = V(result);
  if (!v || !r) return -1;
  ProgramTables& program = K().Program();
  const TypeRecord* t = program.Type(v->type);
  if (!t) return -1;
  ValueRecord object;
  object.inMemory = true;
  if (t->kind == kTypeArray && v->inMemory) {
    if (offsetUnits < 0 || offsetUnits >= t->length) return -1;
    object.location = v->location;
  } else if (t->kind == kTypePointer && !arrayOnly) {
    ValueRecord pointer;
    if (!Scalar(*v, pointer)) return -1;
    object.location = {0, 0, static_cast<uint64_t>(pointer.integer)};
  } else {
    return -1;
  }
  const TypeRecord* element = program.Type(t->target);
  if (!element || element->size == 0) return -1;
  object.type = t->target;
  object.location.address += static_cast<uint64_t>(offsetUnits * element->size);
  Put(*r, object);
  return 0;
}

int16_t Operate(int32_t value, int64_t operand, uint8_t operation) {
  ValueRecord* v = V(value);
  ValueRecord scalar;
  if (!v || !Scalar(*v, scalar) || operation < 1 || operation > 8) return -1;
  int64_t a = scalar.integer;
  switch (operation) {
    case 1: a += operand; break;
    case 2: a -= operand; break;
    case 3: a *= operand; break;
    case 4:
      if (operand == 0) return -1;
      a /= operand;
      break;
    case 5: a &= operand; break;
    case 6: a |= operand; break;
    case 7: a ^= operand; break;
    default: a = operand; break;
  }
  scalar.integer = a;
  Put(*v, scalar);
  return 0;
}

int16_t Format(int32_t value, int32_t format, const char** text) {
  ValueRecord* v = V(value);
  std::string shown, error;
  if (!v || !text || !FormatValueText(K(), *v, format, shown, error)) return -1;
  *text = K().Handles().LendText(shown);
  return 0;
}

}  // namespace

int32_t KernelBodies::NewValue() {
  int32_t handle = K().handles_.Lend(HandleKind::Value);
  K().Values().Values()[handle] = ValueRecord{};
  return handle;
}

void KernelBodies::FreeValue(int32_t value) {
  if (!K().handles_.Return(HandleKind::Value, value)) return K().Misuse("FreeValue of a value the kernel did not lend");
  K().Values().Values().erase(value);
}

void KernelBodies::ValueType(int32_t value, int32_t* type, int32_t* hostType) {
  ValueRecord* v = V(value);
  if (type) *type = v ? v->type : 0;
  if (hostType) *hostType = v ? v->hostType : 0;
}

int32_t KernelBodies::ValueIsTrue(int32_t value) {
  ValueRecord* v = V(value);
  if (!v) return 0;
  if (v->hostType == kHostString) return !v->text.empty();
  ValueRecord scalar;
  return Scalar(*v, scalar) && scalar.integer != 0 ? 1 : 0;
}

int32_t KernelBodies::ValueFlag(int32_t value) {
  ValueRecord* v = V(value);
  return v && v->inMemory ? 1 : 0;
}

int32_t KernelBodies::ValueLocation(int32_t value, DkKernelLocation* location) {
  ValueRecord* v = V(value);
  if (!v || !v->inMemory || !location) return 0;
  *location = v->location;
  return 1;
}

void KernelBodies::ValueText(int32_t value, char* buffer) {
  ValueRecord* v = V(value);
  std::string text, error;
  if (!v) error = "no such value";
  CopyError(v && FormatValueText(K(), *v, 0, text, error) ? text : error, buffer, DK_TEXT_BUFFER_SIZE);
}

int16_t KernelBodies::AssignValue(int32_t target, int32_t source, int32_t) {
  ValueRecord* t = V(target);
  ValueRecord* s = V(source);
  if (!t || !s) return -1;
  if (s->hostType) {
    if (t->inMemory) return -1;
    Put(*t, *s);
    return 0;
  }
  ValueRecord scalar;
  if (!Scalar(*s, scalar)) return -1;
  if (!t->inMemory) {
    Put(*t, scalar);
    return 0;
  }
  // An object in memory takes the value into its place.
  return StoreScalar(K(), *t, scalar.integer) ? 0 : -1;
}

int32_t KernelBodies::ValuesEqual(int32_t value, int32_t other, int32_t) {
  ValueRecord* a = V(value);
  ValueRecord* b = V(other);
  if (!a || !b) return 0;
  if (a->hostType || b->hostType) return a->hostType == b->hostType && a->text == b->text;
  ValueRecord x, y;
  return Scalar(*a, x) && Scalar(*b, y) && x.integer == y.integer ? 1 : 0;
}

int32_t KernelBodies::ValueAsInt64(int32_t value, uint32_t* words) {
  ValueRecord* v = V(value);
  ValueRecord scalar;
  if (!v || !words || !Scalar(*v, scalar)) return 0;
  words[0] = static_cast<uint32_t>(static_cast<uint64_t>(scalar.integer));
  words[1] = static_cast<uint32_t>(static_cast<uint64_t>(scalar.integer) >> 32);
  return 1;
}

// The place a value stands for: an object's own place, or the address a pointer
// or an integer holds.
int32_t KernelBodies::ValueSecondLocation(int32_t value, DkKernelLocation* location) {
  ValueRecord* v = V(value);
  if (!v || !location) return 0;
  ValueRecord scalar;
  if (v->inMemory && !K().Program().IsKind(v->type, kTypeScalar)) {
    *location = v->location;
    return 1;
  }
  if (!Scalar(*v, scalar)) return 0;
  *location = {0, 0, static_cast<uint64_t>(scalar.integer)};
  return 1;
}

int16_t KernelBodies::DeriveValueByIndex(int32_t value, int32_t index, int32_t result, int32_t) {
  return Lvalue(value, index, result, false);
}

int16_t KernelBodies::DeriveValue(int32_t value, int32_t result, int32_t) { return Lvalue(value, 0, result, false); }

int16_t KernelBodies::DeriveValueByIndex2(int32_t value, int32_t index, int32_t result, int32_t) {
  return Lvalue(value, index, result, true);
}

int16_t KernelBodies::FormatValue(int32_t value, int32_t format, uint8_t, int32_t, const char** text) {
  return Format(value, format, text);
}

int16_t KernelBodies::FormatValue2(int32_t value, int32_t format, int32_t, uint8_t, int32_t, const char** text) {
  return Format(value, format == 8 ? 2 : format, text);
}

int16_t KernelBodies::SetValueInt(int32_t value, uint32_t low, uint32_t) {
  ValueRecord* v = V(value);
  if (!v) return -1;
  ValueRecord integer;
  integer.type = K().Program().FindBasicType("long");
  integer.integer = static_cast<int32_t>(low);
  Put(*v, integer);
  return 0;
}

int16_t KernelBodies::SetValueInt64(int32_t value, uint32_t low, uint32_t high) {
  ValueRecord* v = V(value);
  if (!v) return -1;
  ValueRecord integer;
  integer.type = K().Program().FindBasicType("long long");
  integer.integer = static_cast<int64_t>(uint64_t{high} << 32 | low);
  Put(*v, integer);
  return 0;
}

int16_t KernelBodies::SetValueText(int32_t value, const char* text) {
  ValueRecord* v = V(value);
  if (!v || !text) return -1;
  ValueRecord host;
  host.hostType = kHostString;
  host.text = text;
  Put(*v, host);
  return 0;
}

int32_t KernelBodies::NewValueInStore(int32_t store) {
  if (!K().handles_.IsLent(HandleKind::ValueStore, store)) return 0;
  int32_t handle = NewValue();
  V(handle)->store = store;
  return handle;
}

int32_t KernelBodies::NewValueStore() { return K().handles_.Lend(HandleKind::ValueStore); }

void KernelBodies::FreeValueStore(int32_t store) {
  if (!K().handles_.Return(HandleKind::ValueStore, store)) K().Misuse("FreeValueStore of a store the kernel did not lend");
}

int16_t KernelBodies::MakeValueAt(const DkKernelLocation* location, int32_t type, int32_t result) {
  ValueRecord* r = V(result);
  const TypeRecord* t = K().Program().Type(type);
  if (!r || !t || !location || !K().FindZone(location->zone)) return -1;
  ValueRecord object;
  object.type = type;
  object.inMemory = true;
  object.location = {location->zone, 0, location->address};
  Put(*r, object);
  return 0;
}

// The value seen as another type: an object keeps its place, an integer its bits.
int16_t KernelBodies::DeriveValueByHandle(int32_t value, int32_t type, int32_t result) {
  ValueRecord* v = V(value);
  ValueRecord* r = V(result);
  if (!v || !r || !K().Program().Type(type) || v->hostType) return -1;
  ValueRecord seen = *v;
  seen.type = type;
  Put(*r, seen);
  return 0;
}

// Operations 1 to 8: + - * / & | ^ and assignment; 0 and others are refused.
int16_t KernelBodies::OperateValues(int32_t value, int32_t other, uint8_t operation, int32_t) {
  ValueRecord* o = V(other);
  ValueRecord scalar;
  if (!o || !Scalar(*o, scalar)) return -1;
  return Operate(value, scalar.integer, operation);
}

int16_t KernelBodies::OperateValueInt64(int32_t value, uint8_t operation, uint32_t low, uint32_t high, int32_t) {
  return Operate(value, static_cast<int64_t>(uint64_t{high} << 32 | low), operation);
}

void KernelBodies::FreeExpression(int32_t expression) {
  if (!K().handles_.Return(HandleKind::Expression, expression))
    return K().Misuse("FreeExpression of an expression the kernel did not lend");
  K().Values().Expressions().erase(expression);
}

int16_t KernelBodies::CompileExpression(const char* text, int32_t* expression, int32_t context, uint8_t, char* error,
                                        int32_t size) {
  CopyError("", error, size);
  if (!text || !expression) return -1;
  if (!K().IsContext(context)) {
    CopyError("no such context", error, size);
    return -1;
  }
  std::string message;
  auto tree = CompileExpressionText(K(), text, message);
  if (!tree) {
    CopyError(message, error, size);
    return -1;
  }
  *expression = K().handles_.Lend(HandleKind::Expression);
  K().Values().Expressions()[*expression] = std::move(tree);
  return 0;
}

// Option 1: the result is read (an object becomes its contents).
int16_t KernelBodies::EvaluateExpression(int32_t expression, int32_t value, int32_t context, int32_t options,
                                         char* error, int32_t size) {
  CopyError("", error, size);
  auto& expressions = K().Values().Expressions();
  auto it = expressions.find(expression);
  ValueRecord* v = V(value);
  if (it == expressions.end() || !v || !K().IsContext(context)) {
    CopyError("no such expression, value or context", error, size);
    return -1;
  }
  std::string message;
  ValueRecord result;
  if (!EvaluateExpressionTree(K(), *it->second, result, message)) {
    CopyError(message, error, size);
    return -1;
  }
  ValueRecord read;
  if ((options & 1) && result.inMemory && K().Program().IsKind(result.type, kTypeScalar)) {
    if (!LoadScalar(K(), result, read, message)) {
      CopyError(message, error, size);
      return -1;
    }
    result = read;
  }
  Put(*v, result);
  return 0;
}

// Whether the text is a well-formed expression.
int32_t KernelBodies::Query158(const char* text, uint8_t) {
  std::string message;
  return text && CompileExpressionText(K(), text, message) ? 1 : 0;
}

}  // namespace platform::kernel
