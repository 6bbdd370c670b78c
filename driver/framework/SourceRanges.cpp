// Source ranges and their information through the kernel.
#include "driver/framework/SourceRanges.h"

#include "driver/framework/DkKernelCall.h"

namespace {

constexpr int32_t kFunctionRangeCapacity = 128;

// The find-then-fetch pattern of the range queries: the kernel answers a count
// and a list, the driver fetches the handles into an array of its own.
template <typename Holder, typename Find, typename Fetch>
int16_t CollectRanges(Find find, Fetch fetch, std::vector<Holder>& out) {
  int32_t count = 0;
  int32_t list = 0;
  int16_t result = find(&count, &list);
  if (result != 0) return result;
  if (count <= 0) return 0;
  std::vector<int32_t> handles(static_cast<std::size_t>(count));
  fetch(list, handles.data());
  for (int32_t handle : handles) out.emplace_back(handle);
  return 0;
}

// A text from a kernel entry, handed back through entry 20 once copied.
std::string TakeKernelText(const char* text) {
  if (!text) return {};
  std::string copy(text);
  KernelCall<DK_KERNEL_FreeString>(text);
  return copy;
}

}  // namespace

SourceRangeInfo::Record::~Record() {
  if (handle == 0) return;
  KernelCall<DK_KERNEL_FreeSourceRangeInfo>(handle);
  if (data.startFile) KernelCall<DK_KERNEL_FreeString>(data.startFile);
  if (data.endFile) KernelCall<DK_KERNEL_FreeString>(data.endFile);
}

SourceRangeInfo::SourceRangeInfo() : record_(std::make_shared<Record>()) {}

SourceRangeInfo::SourceRangeInfo(int32_t infoHandle) : record_(std::make_shared<Record>()) {
  record_->handle = infoHandle;
  if (infoHandle != 0) KernelCall<DK_KERNEL_GetSourceRangeInfo>(infoHandle, &record_->data);
}

int32_t SourceRangeInfo::GetKind() const {
  int32_t kind = record_->data.kind;
  return kind >= 1 && kind <= 12 ? kind : 0;
}

DkLocation SourceRangeInfo::GetLocation() const { return DkLocation(record_->data.zone, record_->data.address); }

bool SourceRangeInfo::GetRange(SourceSpan& span) const {
  const DkSourceRangeInfoRecord& d = record_->data;
  if (!d.startFile || !d.endFile) return false;
  span = SourceSpan(SourcePosition(d.startFile, static_cast<uint32_t>(d.startLine), static_cast<uint32_t>(d.startColumn)),
                    SourcePosition(d.endFile, static_cast<uint32_t>(d.endLine), static_cast<uint32_t>(d.endColumn)));
  return true;
}

DkFunctionSymbol SourceRangeInfo::GetFunctionSymbol() const {
  return DkFunctionSymbol(KernelCall<DK_KERNEL_RangeFunctionSymbol>(GetHandle()));
}

DkFunctionSymbol SourceRangeInfo::GetFunction() const {
  int32_t symbol = KernelCall<DK_KERNEL_RangeSymbol>(GetHandle());
  return symbol ? DkSymbol(symbol).AsFunctionSymbol() : DkFunctionSymbol(0);
}

DkAsmLabelSymbol SourceRangeInfo::GetLabel() const {
  int32_t symbol = KernelCall<DK_KERNEL_RangeSymbol>(GetHandle());
  return symbol ? DkSymbol(symbol).AsAsmLabelSymbol() : DkAsmLabelSymbol(0);
}

DkFunctionType SourceRangeInfo::GetFunctionType() const {
  return DkFunctionType(KernelCall<DK_KERNEL_RangeFunctionType>(GetHandle()));
}

SourceRangeInfo SourceRangeInfo::GetRelatedRange() const {
  return SourceRangeInfo(KernelCall<DK_KERNEL_RelatedRange>(GetHandle()));
}

SourceRangeInfo SourceRangeInfo::GetRelatedRangeAt(DkLocation* location) const {
  DkKernelLocation record{0, 0, 0};
  int32_t info = KernelCall<DK_KERNEL_RelatedRangeAt>(GetHandle(), &record);
  if (location) *location = DkLocation(record);
  return SourceRangeInfo(info);
}

void SourceRangeInfo::GetRelatedRanges(std::vector<SourceRangeInfo>& ranges) const {
  const int32_t* array = nullptr;
  int32_t count = KernelCall<DK_KERNEL_RelatedRanges>(GetHandle(), &array);
  ranges.clear();
  for (int32_t i = 0; i < count && array; ++i) ranges.emplace_back(array[i]);
  if (count != 0) KernelCall<DK_KERNEL_FreeRangeArray>(array);
}

KernelHandleRef SourceRangeInfo::GetRelatedHandle() const {
  return KernelHandleRef(KernelCall<DK_KERNEL_RelatedHandle>(GetHandle()));
}

SourceRangeRef::Record::~Record() {
  if (handle != 0) KernelCall<DK_KERNEL_FreeSourceRange>(handle);
}

SourceRangeRef::SourceRangeRef(int32_t rangeHandle) : record_(std::make_shared<Record>(rangeHandle)) {}

SourceRangeInfo SourceRangeRef::GetInfo() const {
  int32_t info = 0;
  KernelCall<DK_KERNEL_SourceRangeToInfo>(GetHandle(), &info);
  return SourceRangeInfo(info);
}

int16_t GetSourceRangesAt(const DkLocation& location, std::vector<SourceRangeRef>& ranges) {
  DkKernelLocation record = location.ToRecord();
  return CollectRanges(
      [&](int32_t* count, int32_t* list) { return KernelCall<DK_KERNEL_FindSourceRanges>(&record, count, list); },
      [](int32_t list, int32_t* handles) { KernelCall<DK_KERNEL_GetSourceRanges>(list, handles); }, ranges);
}

int16_t GetSourceRangeInfosAt(const DkLocation& location, std::vector<SourceRangeInfo>& ranges) {
  DkKernelLocation record = location.ToRecord();
  return CollectRanges(
      [&](int32_t* count, int32_t* list) { return KernelCall<DK_KERNEL_FindSourceRangeInfos>(&record, count, list); },
      [](int32_t list, int32_t* handles) { KernelCall<DK_KERNEL_GetSourceRangeInfos>(list, handles); }, ranges);
}

int16_t GetSourceRangeInfosAtPosition(const SourcePosition& position, std::vector<SourceRangeInfo>& ranges) {
  std::string file = position.GetFileName();
  DkSourcePositionRecord record{static_cast<int32_t>(position.GetLine()), static_cast<int32_t>(position.GetColumn()),
                                file.c_str()};
  return CollectRanges(
      [&](int32_t* count, int32_t* list) {
        return KernelCall<DK_KERNEL_FindSourceRangeInfosAtPosition>(&record, count, list);
      },
      [](int32_t list, int32_t* handles) { KernelCall<DK_KERNEL_GetSourceRangeInfos>(list, handles); }, ranges);
}

int GetFunctionRanges(std::vector<FunctionRange>& ranges) {
  int32_t cursor = KernelCall<DK_KERNEL_NextFunctionRange>(0, nullptr, nullptr, nullptr, nullptr, 0);
  while (cursor != 0) {
    DkKernelLocation first{0, 0, 0}, second{0, 0, 0};
    int32_t functions[kFunctionRangeCapacity] = {};
    int32_t count = 0;
    int32_t next = KernelCall<DK_KERNEL_NextFunctionRange>(cursor, &first, &second, functions, &count,
                                                           kFunctionRangeCapacity);
    FunctionRange range{DkLocation(first), DkLocation(second), {}};
    for (int32_t i = 0; i < count && i < kFunctionRangeCapacity; ++i) range.functions.emplace_back(functions[i]);
    ranges.push_back(std::move(range));
    cursor = next;
  }
  return static_cast<int>(ranges.size());
}

int GetSourceText(const std::string& file, uint32_t firstLine, uint32_t firstColumn, uint32_t lastLine,
                  uint32_t lastColumn, std::string& text) {
  auto zeroBased = [](uint32_t n) { return static_cast<int32_t>(n) - 1; };
  text = TakeKernelText(KernelCall<DK_KERNEL_FormatSourceText>(file.c_str(), zeroBased(firstLine),
                                                               zeroBased(firstColumn), zeroBased(lastLine),
                                                               zeroBased(lastColumn)));
  return static_cast<int>(lastLine - firstLine + 1);
}

int GetSourceLines(const std::string& file, uint32_t firstLine, uint32_t lastLine, std::string& text) {
  // Column 0 becomes -1 for the kernel: whole lines.
  return GetSourceText(file, firstLine, 0, lastLine, 0, text);
}

bool KernelExpandPath(const std::string& path, std::string& expanded) {
  char buffer[DK_PATH_BUFFER_SIZE] = {};
  bool answered = KernelCall<DK_KERNEL_ExpandPath>(path.c_str(), buffer) != 0;
  expanded = buffer;
  return answered;
}

bool KernelExpandPath2(const std::string& first, const std::string& second, std::string& expanded) {
  char buffer[DK_PATH_BUFFER_SIZE] = {};
  bool answered = KernelCall<DK_KERNEL_ExpandPath2>(first.c_str(), second.c_str(), buffer) != 0;
  expanded = buffer;
  return answered;
}
