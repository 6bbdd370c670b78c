// The trace expression list, its storage and its format names.
#include "driver/ui/trace/DbuTraceExpressions.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/KernelValue.h"
#include "platform/orvikcore/IfPersistentStorage.h"

#include <array>
#include <atomic>
#include <climits>

namespace {

constexpr const char* kExpressionStorage = "Debug";
constexpr const char* kExpressionSection = "TraceExpressions";
constexpr unsigned kFirstExpressionFormatName = 25655;

std::string ExpressionTextKey(size_t index) { return "Exp" + std::to_string(index); }
std::string ExpressionFormatKey(size_t index) { return "Fmt" + std::to_string(index); }

constexpr const char* kNoExpressionValue = "--";

std::shared_ptr<const std::vector<TraceExpression>>& PublishedExpressions() {
  static std::shared_ptr<const std::vector<TraceExpression>> published;
  return published;
}

// The stored pairs up to the first index that lacks either.
std::vector<TraceExpression> ReadStoredList(const IfPersistentStorage& storage) {
  std::vector<TraceExpression> list;
  for (size_t i = 0;; ++i) {
    IfPerIStream stream;
    int64_t format = 0;
    if (!storage.ReadStream(kExpressionSection, ExpressionTextKey(i), stream) ||
        !storage.ReadNumber(kExpressionSection, ExpressionFormatKey(i), format))
      return list;
    TraceExpression expression;
    stream >> expression.text;
    if (stream.Failed()) return list;
    // A format no entry has shows as the default; the number itself is kept as stored.
    expression.format = format >= INT32_MIN && format <= INT32_MAX ? static_cast<int32_t>(format) : 0;
    list.push_back(std::move(expression));
  }
}

}  // namespace

std::vector<TraceExpression>& TraceExpressionList() {
  static std::vector<TraceExpression> list;
  return list;
}

const std::wstring& TraceExpressionFormatName(int32_t format) {
  static const std::array<std::wstring, kTraceExpressionFormats> names = [] {
    std::array<std::wstring, kTraceExpressionFormats> loaded;
    for (unsigned i = 0; i < loaded.size(); ++i) loaded[i] = LoadResourceStringW(kFirstExpressionFormatName + i);
    return loaded;
  }();
  return names[format >= 0 && format < kTraceExpressionFormats ? static_cast<size_t>(format) : 0];
}

void RestoreTraceExpressions() {
  const IfPersistentStorage* storage = IfPersistentStorage::Open(kExpressionStorage);
  if (!storage) return;
  // The stored list is the whole list: an attach after a detach in one process reads back
  // what that detach saved.
  TraceExpressionList() = ReadStoredList(*storage);
  PublishTraceExpressions();
}

void SaveTraceExpressions() {
  IfPersistentStorage* storage = IfPersistentStorage::Open(kExpressionStorage);
  if (!storage) return;
  storage->DeleteSection(kExpressionSection);
  const std::vector<TraceExpression>& list = TraceExpressionList();
  for (size_t i = 0; i < list.size(); ++i) {
    IfPerOStream stream;
    stream << list[i].text;
    storage->WriteStream(kExpressionSection, ExpressionTextKey(i), stream);
    storage->WriteNumber(kExpressionSection, ExpressionFormatKey(i), list[i].format);
  }
}

std::shared_ptr<const std::vector<TraceExpression>> PublishedTraceExpressions() {
  return std::atomic_load(&PublishedExpressions());
}

void PublishTraceExpressions() {
  std::atomic_store(&PublishedExpressions(),
                    std::make_shared<const std::vector<TraceExpression>>(TraceExpressionList()));
}

std::vector<std::string> EvaluateTraceExpressions(const std::vector<TraceExpression>& list) {
  std::vector<std::string> values;
  values.reserve(list.size());
  for (const TraceExpression& expression : list) {
    KernelExpression compiled;
    KernelValue value = KernelValue::Create();
    std::string text;
    const bool shown = compiled.CompileInNewContext(expression.text, true) == 0 &&
                       compiled.EvaluateInNewContext(value, true, false, false) == 0 &&
                       value.Format(text, expression.format, false) == 0;
    values.push_back(shown ? text : kNoExpressionValue);
  }
  return values;
}
