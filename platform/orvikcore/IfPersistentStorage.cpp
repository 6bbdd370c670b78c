// In-memory persistent storage for the process.
#include "platform/orvikcore/IfPersistentStorage.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <sstream>

namespace {

bool available = true;

std::map<std::string, std::unique_ptr<IfPersistentStorage>>& Storages() {
  static std::map<std::string, std::unique_ptr<IfPersistentStorage>> storages;
  return storages;
}

// Each word in hexadecimal, separated by blanks.
std::string WordsToText(const std::vector<uint32_t>& words) {
  std::string text;
  char word[16];
  for (uint32_t value : words) {
    std::snprintf(word, sizeof word, text.empty() ? "%x" : " %x", value);
    text += word;
  }
  return text;
}

bool TextToWords(const std::string& text, std::vector<uint32_t>& words) {
  const char* at = text.data();
  const char* end = at + text.size();
  while (at != end) {
    if (!words.empty()) {
      if (*at != ' ')
        return false;
      ++at;
    }
    uint32_t value = 0;
    const auto [stop, error] = std::from_chars(at, end, value, 16);
    if (error != std::errc() || stop - at > 8)
      return false;
    words.push_back(value);
    at = stop;
  }
  return true;
}

}  // namespace

IfPerOStream& IfPerOStream::operator<<(const std::string& text) {
  *this << static_cast<uint32_t>(text.size());
  for (unsigned char c : text)
    *this << uint32_t(c);
  return *this;
}

std::string IfPerOStream::Get() const { return WordsToText(words_); }

bool IfPerIStream::Set(const std::string& text) {
  std::vector<uint32_t> words;
  if (!TextToWords(text, words))
    return false;
  *this = IfPerIStream(std::move(words));
  return true;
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

std::string IfPersistentStorage::ToText() const {
  std::string text;
  for (const auto& [section, keys] : sections_)
    for (const auto& [key, value] : keys) {
      text += section + "\t" + key + "\t";
      if (const int64_t* number = std::get_if<int64_t>(&value)) {
        text += "number\t" + std::to_string(*number);
      } else {
        text += "stream\t" + WordsToText(std::get<std::vector<uint32_t>>(value));
      }
      text += "\n";
    }
  return text;
}

namespace {

// A line's four fields; false unless it has exactly four.
bool SplitStorageLine(const std::string& line, std::string (&fields)[4]) {
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t tab = line.find('\t', start);
    if ((tab == std::string::npos) != (i == 3))
      return false;
    fields[i] = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    start = tab + 1;
  }
  return true;
}

}  // namespace

bool IfPersistentStorage::FromText(const std::string& text) {
  std::map<std::string, std::map<std::string, Value>> read;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::string fields[4];
    if (!SplitStorageLine(line, fields))
      return false;
    Value& value = read[fields[0]][fields[1]];
    if (fields[2] == "number") {
      int64_t number = 0;
      const char* end = fields[3].data() + fields[3].size();
      const auto [stop, error] = std::from_chars(fields[3].data(), end, number);
      if (error != std::errc() || stop != end || fields[3].empty())
        return false;
      value = number;
    } else {
      std::vector<uint32_t> words;
      if (fields[2] != "stream" || !TextToWords(fields[3], words))
        return false;
      value = std::move(words);
    }
  }
  sections_ = std::move(read);
  return true;
}
