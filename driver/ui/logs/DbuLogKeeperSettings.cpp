// What every keeper persists (its clients, the time switches and the display settings of
// recently used entries), the cache of those settings, and the rounding of graph limits.
#include "driver/ui/logs/DbuLogKeeper.h"

#include "driver/ui/loadtime/DbuFeatureManagers.h"
#include "platform/orvikcore/IfPersistentStorage.h"

#include <sstream>

namespace {

constexpr size_t kSymbolCacheSize = 20;

void StoreClientSetting(IfPersistentStorage& storage, const std::string& section, const char* key,
                        const DbuFeatureClient* client) {
  if (client)
    storage.WriteNumber(section, key, client->IsActive() ? 1 : 0);
}

void LoadClientSetting(IfPersistentStorage& storage, const std::string& section, const char* key,
                       DbuFeatureClient* client) {
  int64_t value = 0;
  if (client && storage.ReadNumber(section, key, value))
    client->Enable(value != 0);
}

void LoadFlagSetting(IfPersistentStorage& storage, const std::string& section, const char* key, bool& flag) {
  int64_t value = 0;
  if (storage.ReadNumber(section, key, value))
    flag = value != 0;
}

bool ReadTextSetting(IfPersistentStorage& storage, const std::string& section, const std::string& key,
                     std::string& text) {
  IfPerIStream stream;
  if (!storage.ReadStream(section, key, stream))
    return false;
  stream >> text;
  return true;
}

void WriteTextSetting(IfPersistentStorage& storage, const std::string& section, const std::string& key,
                      const std::string& text) {
  IfPerOStream stream;
  stream << text;
  storage.WriteStream(section, key, stream);
}

// A row of a rounding table: values beyond the bound take the step.
struct ScaleRow {
  int64_t bound;
  int64_t step;
};

// The rows are checked from the top: the first whose bound the value exceeds.
constexpr ScaleRow kDownScale[] = {
    {1000000000, 1000000000}, {100000000, 100000000}, {10000000, 10000000}, {1000000, 1000000},
    {100000, 100000},         {10000, 10000},         {1000, 1000},         {100, 100},
    {-100, 10},               {-1000, 100},           {-10000, 1000},       {-100000, 10000},
    {-1000000, 10000},        {-10000000, 1000000},   {-100000000, 10000000}, {-1000000000, 100000000},
};
constexpr int64_t kDownScaleOtherwise = 100000000;

// The first whose bound is above the value.
constexpr ScaleRow kUpScale[] = {
    {-1000000000, 1000000000}, {-100000000, 100000000}, {-10000000, 10000000}, {-1000000, 100000},
    {-100000, 100000},         {-10000, 10000},         {-1000, 1000},         {-100, 100},
    {100, 10},                 {1000, 100},             {10000, 1000},         {100000, 10000},
    {1000000, 100000},         {10000000, 1000000},     {100000000, 10000000}, {1000000000, 100000000},
};
constexpr int64_t kUpScaleOtherwise = 10;

// Rounded towards minus infinity.
int64_t FloorToStep(int64_t value, int64_t step) {
  const int64_t quotient = value / step;
  return (value % step < 0 ? quotient - 1 : quotient) * step;
}

}  // namespace

void DbuLogKeeper::CacheSymbol(const DataLogSymbol& symbol) {
  KeeperLock lock(*this);
  symbolCache_.push_front(symbol);
  if (symbolCache_.size() > kSymbolCacheSize)
    symbolCache_.pop_back();
}

bool DbuLogKeeper::TakeCachedSymbol(const std::string& text, DataLogSymbol& out) {
  KeeperLock lock(*this);
  for (auto it = symbolCache_.begin(); it != symbolCache_.end(); ++it) {
    if (it->text != text)
      continue;
    out = *it;
    symbolCache_.erase(it);
    return true;
  }
  return false;
}

void DbuLogKeeper::StoreCommonSettings(IfPersistentStorage* storage, const std::string& section) {
  if (!storage)
    return;
  StoreClientSetting(*storage, section, "LogEnabled", logClient_.get());
  StoreClientSetting(*storage, section, "SumEnabled", sumClient_.get());
  StoreClientSetting(*storage, section, "GraphEnabled", graphClient_.get());
  storage->WriteNumber(section, "ShowTimeLog", showTimeLog_ ? 1 : 0);
  storage->WriteNumber(section, "ShowTimeSum", showTimeSum_ ? 1 : 0);
  KeeperLock lock(*this);
  int n = 0;
  for (const DataLogSymbol& symbol : symbolCache_) {
    if (!symbol.ok)
      continue;
    const std::string number = std::to_string(n++);
    WriteTextSetting(*storage, section, "Title" + number, symbol.text);
    WriteTextSetting(*storage, section, "Symbol" + number,
                     std::to_string(symbol.signedVal ? 1 : 0) + " " + std::to_string(symbol.noOfBytes) + " " +
                         std::to_string(symbol.hexFormat ? 1 : 0));
  }
}

void DbuLogKeeper::LoadCommonSettings(IfPersistentStorage* storage, const std::string& section) {
  if (!storage)
    return;
  LoadClientSetting(*storage, section, "LogEnabled", logClient_.get());
  LoadClientSetting(*storage, section, "SumEnabled", sumClient_.get());
  LoadClientSetting(*storage, section, "GraphEnabled", graphClient_.get());
  LoadFlagSetting(*storage, section, "ShowTimeLog", showTimeLog_);
  LoadFlagSetting(*storage, section, "ShowTimeSum", showTimeSum_);
  KeeperLock lock(*this);
  symbolCache_.clear();
  for (size_t n = 0; n < kSymbolCacheSize; ++n) {
    DataLogSymbol symbol;
    if (!ReadTextSetting(*storage, section, "Title" + std::to_string(n), symbol.text))
      break;
    std::string numbers;
    if (!ReadTextSetting(*storage, section, "Symbol" + std::to_string(n), numbers))
      continue;
    // Numbers the stream cannot read count as 0.
    std::istringstream in(numbers);
    uint32_t signedVal = 0;
    uint32_t bytes = 0;
    uint32_t hexFormat = 0;
    in >> signedVal >> bytes >> hexFormat;
    symbol.ok = true;
    symbol.signedVal = signedVal != 0;
    symbol.noOfBytes = static_cast<int32_t>(bytes);
    symbol.hexFormat = hexFormat != 0;
    symbolCache_.push_back(symbol);
  }
}

int64_t DbuLogKeeper::RoundDownToScale(int64_t value, int64_t minimum) {
  int64_t step = kDownScaleOtherwise;
  for (const ScaleRow& row : kDownScale) {
    if (value > row.bound) {
      step = row.step;
      break;
    }
  }
  if (value % step == 0)
    return value;
  const int64_t rounded = FloorToStep(value, step);
  return rounded < minimum ? minimum : rounded;
}

int64_t DbuLogKeeper::RoundUpToScale(int64_t value, int64_t maximum) {
  int64_t step = kUpScaleOtherwise;
  for (const ScaleRow& row : kUpScale) {
    if (value < row.bound) {
      step = row.step;
      break;
    }
  }
  if (value % step == 0)
    return value;
  const int64_t rounded = FloorToStep(value, step) + step;
  return rounded > maximum ? maximum : rounded;
}
