// In-memory persistent storage for the process.
#include "platform/orvikcore/IfPersistentStorage.h"

#include <memory>

namespace {

bool available = true;

std::map<std::string, std::unique_ptr<IfPersistentStorage>>& Storages() {
  static std::map<std::string, std::unique_ptr<IfPersistentStorage>> storages;
  return storages;
}

}  // namespace

IfPerOStream& IfPerOStream::operator<<(const std::string& text) {
  *this << static_cast<uint32_t>(text.size());
  for (unsigned char c : text)
    *this << uint32_t(c);
  return *this;
}

IfPerIStream& IfPerIStream::operator>>(bool& value) {
  uint32_t word = 0;
  *this >> word;
  value = word != 0;
  return *this;
}

IfPerIStream& IfPerIStream::operator>>(std::string& text) {
  uint32_t length = 0;
  *this >> length;
  text.clear();
  if (length > words_.size() - next_) {
    failed_ = true;
    next_ = words_.size();
    return *this;
  }
  for (uint32_t i = 0; i < length; ++i)
    text.push_back(static_cast<char>(words_[next_++]));
  return *this;
}

IfPerIStream& IfPerIStream::operator>>(uint32_t& value) {
  if (next_ >= words_.size()) {
    failed_ = true;
    value = 0;
    return *this;
  }
  value = words_[next_++];
  return *this;
}

IfPersistentStorage* IfPersistentStorage::Open(const std::string& name) {
  if (!available)
    return nullptr;
  auto& slot = Storages()[name];
  if (!slot)
    slot = std::make_unique<IfPersistentStorage>();
  return slot.get();
}

void IfPersistentStorage::SetAvailable(bool on) {
  available = on;
  if (!on)
    Storages().clear();
}

void IfPersistentStorage::DeleteSection(const std::string& section) {
  sections_.erase(section);
  journal_.push_back("delete " + section);
}

void IfPersistentStorage::WriteNumber(const std::string& section, const std::string& key, int64_t value) {
  sections_[section][key] = value;
  journal_.push_back("number " + section + "/" + key + "=" + std::to_string(value));
}

bool IfPersistentStorage::ReadNumber(const std::string& section, const std::string& key, int64_t& value) const {
  auto s = sections_.find(section);
  if (s == sections_.end())
    return false;
  auto k = s->second.find(key);
  if (k == s->second.end() || !std::holds_alternative<int64_t>(k->second))
    return false;
  value = std::get<int64_t>(k->second);
  return true;
}

void IfPersistentStorage::WriteStream(const std::string& section, const std::string& key, const IfPerOStream& stream) {
  sections_[section][key] = stream.Words();
  journal_.push_back("stream " + section + "/" + key);
}

bool IfPersistentStorage::ReadStream(const std::string& section, const std::string& key, IfPerIStream& stream) const {
  auto s = sections_.find(section);
  if (s == sections_.end())
    return false;
  auto k = s->second.find(key);
  if (k == s->second.end() || !std::holds_alternative<std::vector<uint32_t>>(k->second))
    return false;
  stream = IfPerIStream(std::get<std::vector<uint32_t>>(k->second));
  return true;
}

bool IfPersistentStorage::HasKey(const std::string& section, const std::string& key) const {
  auto s = sections_.find(section);
  return s != sections_.end() && s->second.count(key) != 0;
}
