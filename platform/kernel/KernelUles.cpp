// Location expressions in the kernel. The texts it reads: "file:line" or
// "file:line:column" (a file name with a dot), a number for a place in the
// default zone ("0x8000"), "Zone:number" for a place in a named zone
// ("Memory:0x8000"), and any other text as an expression whose value is an
// address. A source expression stands for the code of its line-table rows.
// Any of them may end in "@N", an explicit size of N bytes: the second text
// form writes it, so that a size chosen by hand survives saved texts.
#include "platform/kernel/KernelBodies.h"

#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>

namespace platform::kernel {

namespace {

Kernel& UlesKernel() { return TheKernel(); }

constexpr int32_t kTextBufferSize = 2048;

LocationExpression* Find(int32_t ule) {
  auto found = UlesKernel().Ules().find(ule);
  return found == UlesKernel().Ules().end() ? nullptr : &found->second;
}

int32_t Lend(LocationExpression ule) {
  int32_t handle = UlesKernel().Handles().Lend(HandleKind::LocationExpression);
  UlesKernel().Ules()[handle] = std::move(ule);
  return handle;
}

bool ReadNumber(const std::string& text, uint64_t& value) {
  if (text.empty()) return false;
  const char* end = nullptr;
  errno = 0;
  value = std::strtoull(text.c_str(), const_cast<char**>(&end), 0);
  return errno == 0 && end && *end == '\0' && text[0] != '-' && text[0] != '+';
}

bool ReadSource(const std::string& text, LocationExpression& ule) {
  std::size_t first = text.find(':');
  if (first == std::string::npos || text.substr(0, first).find('.') == std::string::npos) return false;
  std::size_t second = text.find(':', first + 1);
  uint64_t line = 0, column = 0;
  if (!ReadNumber(text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1), line))
    return false;
  if (second != std::string::npos && !ReadNumber(text.substr(second + 1), column)) return false;
  if (line == 0 || line > UINT32_MAX || column > UINT32_MAX) return false;
  ule.kind = LocationExpression::Source;
  ule.file = text.substr(0, first);
  ule.line = static_cast<uint32_t>(line);
  ule.column = static_cast<uint32_t>(column);
  return true;
}

bool ReadAbsolute(const std::string& text, int32_t zone, LocationExpression& ule) {
  std::string number = text;
  std::size_t colon = text.find(':');
  if (colon != std::string::npos) {
    zone = -1;
    for (const DkZoneInfo& z : UlesKernel().Zones())
      if (text.compare(0, colon, z.name) == 0 && std::strlen(z.name) == colon) zone = z.id;
    if (zone < 0) return false;
    number = text.substr(colon + 1);
  }
  uint64_t address = 0;
  if (!ReadNumber(number, address)) return false;
  ule.kind = LocationExpression::Absolute;
  ule.place = {zone, 0, address};
  return true;
}

// The value of an expression as a place: its location when it has one, else the number as an address.
bool EvaluatePlace(const std::string& text, DkKernelLocation& place) {
  char error[DK_TEXT_BUFFER_SIZE] = {};
  int32_t expression = 0;
  if (KernelBodies::CompileExpression(text.c_str(), &expression, Kernel::kBaseContext, 0, error, sizeof error) != 0)
    return false;
  int32_t value = KernelBodies::NewValue();
  bool known = KernelBodies::EvaluateExpression(expression, value, Kernel::kBaseContext, 0, error, sizeof error) == 0;
  uint32_t words[2] = {0, 0};
  if (known && KernelBodies::ValueLocation(value, &place) == 0) {
    known = KernelBodies::ValueAsInt64(value, words) != 0;
    place = {0, 0, uint64_t{words[1]} << 32 | words[0]};
  }
  KernelBodies::FreeValue(value);
  KernelBodies::FreeExpression(expression);
  return known;
}

// Takes a trailing "@N" (decimal digits only) off text into size; false when N is 0 or
// too large. Any other text keeps the automatic size 0, so an '@' in a file name is
// still part of the name.
bool ReadExplicitSize(std::string& text, int32_t& size) {
  const std::size_t at = text.rfind('@');
  if (at == std::string::npos || at + 1 == text.size() ||
      text.find_first_not_of("0123456789", at + 1) != std::string::npos)
    return true;
  int32_t bytes = 0;
  const auto [end, error] = std::from_chars(text.data() + at + 1, text.data() + text.size(), bytes);
  if (error != std::errc() || end != text.data() + text.size() || bytes == 0) return false;
  size = bytes;
  text.erase(at);
  return true;
}

std::vector<std::size_t> SourceRows(const LocationExpression& ule) {
  return RowsAtPosition(ule.file, ule.line, ule.column);
}

std::vector<DkKernelLocation> Places(const LocationExpression& ule) {
  std::vector<DkKernelLocation> places;
  if (ule.kind == LocationExpression::Absolute) places.push_back(ule.place);
  if (ule.kind == LocationExpression::Source)
    for (std::size_t row : SourceRows(ule)) places.push_back({0, 0, UlesKernel().Program().Lines()[row].address});
  DkKernelLocation place{0, 0, 0};
  if (ule.kind == LocationExpression::Expression && EvaluatePlace(ule.text, place)) places.push_back(place);
  return places;
}

std::string Text(const LocationExpression& ule) {
  char text[64];
  switch (ule.kind) {
  case LocationExpression::Source:
    return ule.file + ":" + std::to_string(ule.line) + (ule.column ? ":" + std::to_string(ule.column) : "");
  case LocationExpression::Absolute: {
    const DkZoneInfo* zone = UlesKernel().FindZone(ule.place.zone);
    std::snprintf(text, sizeof text, "0x%04" PRIX64, ule.place.address);
    return (zone ? std::string(zone->name) : std::to_string(ule.place.zone)) + ":" + text;
  }
  default: return ule.text;
  }
}

}  // namespace

int32_t KernelBodies::CloneUle(int32_t ule) {
  LocationExpression* found = Find(ule);
  return found ? Lend(*found) : 0;
}

void KernelBodies::FreeUle(int32_t ule) {
  if (UlesKernel().Ules().erase(ule) == 1 && UlesKernel().Handles().Return(HandleKind::LocationExpression, ule)) return;
  UlesKernel().Misuse("FreeUle of a handle the kernel did not lend: " + std::to_string(ule));
}

int32_t KernelBodies::ParseUle(const char* text, int32_t context, uint8_t hasZone, int32_t zone, uint8_t, uint8_t,
                               char* error, int32_t size) {
  auto fail = [&](const std::string& why) {
    if (error && size > 0) {
      std::size_t length = std::min<std::size_t>(why.size(), static_cast<std::size_t>(size) - 1);
      std::memcpy(error, why.data(), length);
      error[length] = '\0';
    }
    return 0;
  };
  if (!text || !UlesKernel().IsContext(context)) return fail("no text or no context");
  LocationExpression ule;
  std::string body = text;
  if (!ReadExplicitSize(body, ule.size)) return fail("the size after '@' is not a number from 1 to 2147483647");
  if (ReadSource(body, ule) || ReadAbsolute(body, hasZone ? zone : 0, ule)) return Lend(ule);
  char compileError[DK_TEXT_BUFFER_SIZE] = {};
  int32_t expression = 0;
  if (CompileExpression(body.c_str(), &expression, context, 0, compileError, sizeof compileError) != 0)
    return fail(compileError);
  FreeExpression(expression);
  ule.kind = LocationExpression::Expression;
  ule.text = body;
  return Lend(ule);
}

int32_t KernelBodies::UleKind(int32_t ule) {
  LocationExpression* found = Find(ule);
  return found ? found->kind : -1;
}

void KernelBodies::UleToText(int32_t ule, char* buffer, int32_t flag) {
  LocationExpression* found = Find(ule);
  if (!buffer) return;
  std::string text;
  if (found) {
    // The second form is the one that reads back to the same expression.
    text = Text(*found);
    if (flag == 1 && found->size > 0) text += "@" + std::to_string(found->size);
  }
  std::size_t length = std::min<std::size_t>(text.size(), kTextBufferSize - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

int32_t KernelBodies::UleZoneAddresses(int32_t ule, const DkKernelLocation** array, uint8_t) {
  LocationExpression* found = Find(ule);
  if (!found || !array) return 0;
  std::vector<DkKernelLocation> places = Places(*found);
  *array = nullptr;
  if (places.empty()) return 0;
  auto count = static_cast<int32_t>(places.size());
  *array = UlesKernel().Handles().LendBlock(HandleKind::LocationArray, std::move(places));
  return count;
}

int32_t KernelBodies::NewSourceUle(const DkSourcePositionRecord* position) {
  if (!position || !position->file) return 0;
  LocationExpression ule;
  ule.file = position->file;
  ule.line = static_cast<uint32_t>(position->line);
  ule.column = static_cast<uint32_t>(position->column);
  return Lend(ule);
}

int32_t KernelBodies::NewAbsoluteUle(const DkKernelLocation* location) {
  if (!location) return 0;
  LocationExpression ule;
  ule.kind = LocationExpression::Absolute;
  ule.place = *location;
  return Lend(ule);
}

int16_t KernelBodies::UleSourcePosition(int32_t ule, DkSourcePositionRecord* position) {
  LocationExpression* found = Find(ule);
  if (!found || !position || found->kind != LocationExpression::Source) return -1;
  // The file text comes from the shared run time's array allocator; the driver releases it.
  char* file = new char[found->file.size() + 1];
  std::memcpy(file, found->file.c_str(), found->file.size() + 1);
  *position = {static_cast<int32_t>(found->line), static_cast<int32_t>(found->column), file};
  return 0;
}

int32_t KernelBodies::UleSourceRanges(int32_t ule, const int32_t** array) {
  LocationExpression* found = Find(ule);
  if (array) *array = nullptr;
  if (!found || !array || found->kind != LocationExpression::Source) return 0;
  std::vector<int32_t> infos;
  for (std::size_t row : SourceRows(*found)) {
    int32_t info = UlesKernel().Handles().Lend(HandleKind::SourceRangeInfo);
    UlesKernel().Sources().infos[info] = row;
    infos.push_back(info);
  }
  if (infos.empty()) return 0;
  auto count = static_cast<int32_t>(infos.size());
  *array = UlesKernel().Handles().LendArray(std::move(infos));
  return count;
}

int16_t KernelBodies::UleLocation(int32_t ule, DkKernelLocation* location) {
  LocationExpression* found = Find(ule);
  if (!found || !location) return -1;
  std::vector<DkKernelLocation> places = Places(*found);
  if (places.empty()) return -2;
  *location = places[0];
  return 0;
}

int32_t KernelBodies::EvaluateUle(int32_t ule, int32_t value) {
  DkKernelLocation place{0, 0, 0};
  int16_t status = UleLocation(ule, &place);
  if (status != 0) return status;
  return SetValueInt64(value, static_cast<uint32_t>(place.address), static_cast<uint32_t>(place.address >> 32));
}

int16_t KernelBodies::SetUleSize(int32_t ule, int32_t size) {
  LocationExpression* found = Find(ule);
  if (!found || size < 0) return -1;
  found->size = size;
  return 0;
}

int32_t KernelBodies::GetUleSize(int32_t ule, uint8_t flag) {
  LocationExpression* found = Find(ule);
  if (!found) return 0;
  // Asked with flag 1, an automatic size is the automatic one.
  return found->size == 0 && flag == 1 ? GetUleAutoSize(ule) : found->size;
}

namespace {

// The size of the data object an expression names: its ELF symbol's, else its DWARF type's
// (through typedefs and qualifiers); 1 for code, bare addresses and anything else.
int32_t ObjectSize(const std::string& name) {
  ProgramTables& program = UlesKernel().Program();
  if (const SymbolRecord* symbol = program.Symbol(program.FindSymbol(name, kSymbolAny))) {
    if (symbol->kind == kSymbolFunction || symbol->kind == kSymbolAsmLabel) return 1;
    if (symbol->size > 0) return static_cast<int32_t>(std::min<uint64_t>(symbol->size, INT32_MAX));
  }
  for (const DwarfVariable& global : program.Info().Globals()) {
    if (global.name != name) continue;
    const DwarfType* type = program.Info().Type(global.type);
    for (int hops = 0; type && type->size == 0 && type->target >= 0 && hops < 64; ++hops)
      type = program.Info().Type(type->target);
    if (type && type->size > 0) return static_cast<int32_t>(std::min<uint64_t>(type->size, INT32_MAX));
  }
  return 1;
}

}  // namespace

int32_t KernelBodies::GetUleAutoSize(int32_t ule) {
  LocationExpression* found = Find(ule);
  if (!found) return 0;
  return found->kind == LocationExpression::Expression ? ObjectSize(found->text) : 1;
}

int32_t KernelBodies::SetUleFunction(int32_t ule, const char* name) {
  LocationExpression* found = Find(ule);
  if (!found || !name || !UlesKernel().Program().FindSymbol(name, kSymbolFunction)) return 0;
  found->function = name;
  return 1;
}

int32_t KernelBodies::GetUleFunction(int32_t ule, char* buffer) {
  LocationExpression* found = Find(ule);
  std::string name = found ? found->function : std::string();
  if (buffer) {
    std::size_t length = std::min<std::size_t>(name.size(), kTextBufferSize - 1);
    std::memcpy(buffer, name.data(), length);
    buffer[length] = '\0';
  }
  return name.empty() ? 0 : UlesKernel().Program().FindSymbol(name, kSymbolFunction);
}

}  // namespace platform::kernel
