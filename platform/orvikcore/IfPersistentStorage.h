// The IDE framework's persistent storage stand-in: named storages ("Debug") holding
// sections of keys, each a number or a stream of 32-bit values. It keeps everything in
// memory for the process and notes every change, so tests can see what was stored.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

// A stream value being written: 32-bit words in order.
class IfPerOStream {
public:
  IfPerOStream& operator<<(uint32_t value) {
    words_.push_back(value);
    return *this;
  }
  IfPerOStream& operator<<(bool value) { return *this << uint32_t(value ? 1 : 0); }
  // A text goes as its length and then one word per character.
  IfPerOStream& operator<<(const std::string& text);
  const std::vector<uint32_t>& Words() const { return words_; }
  // The stream as one line of text: each word in hexadecimal, separated by blanks.
  std::string Get() const;

private:
  std::vector<uint32_t> words_;
};

// A stream value being read; reading past its end gives 0 and marks it failed.
class IfPerIStream {
public:
  IfPerIStream() = default;
  explicit IfPerIStream(std::vector<uint32_t> words) : words_(std::move(words)) {}
  // Reads the text form of IfPerOStream::Get; false, leaving the stream alone, for any
  // other text.
  bool Set(const std::string& text);
  IfPerIStream& operator>>(uint32_t& value);
  IfPerIStream& operator>>(bool& value);
  // A text that would reach past the stream's end reads as empty and marks it failed.
  IfPerIStream& operator>>(std::string& text);
  bool Failed() const { return failed_; }

private:
  std::vector<uint32_t> words_;
  size_t next_ = 0;
  bool failed_ = false;
};

class IfPersistentStorage {
public:
  // The storage of that name; null while storage is switched off.
  static IfPersistentStorage* Open(const std::string& name);
  // Switches storage on or off for the process; off empties every storage.
  static void SetAvailable(bool available);

  void DeleteSection(const std::string& section);
  void WriteNumber(const std::string& section, const std::string& key, int64_t value);
  bool ReadNumber(const std::string& section, const std::string& key, int64_t& value) const;
  void WriteStream(const std::string& section, const std::string& key, const IfPerOStream& stream);
  bool ReadStream(const std::string& section, const std::string& key, IfPerIStream& stream) const;
  bool HasKey(const std::string& section, const std::string& key) const;
  // The content as text, a key a line in order: "SECTION<tab>KEY<tab>number<tab>VALUE"
  // or "SECTION<tab>KEY<tab>stream<tab>WORDS" (the stream's text form).
  std::string ToText() const;
  // Replaces the content by that of such a text; false, leaving it alone, at the first
  // line of another form.
  bool FromText(const std::string& text);
  // Every change, as "delete S", "number S/K=V" or "stream S/K".
  const std::vector<std::string>& Journal() const { return journal_; }

private:
  using Value = std::variant<int64_t, std::vector<uint32_t>>;
  std::map<std::string, std::map<std::string, Value>> sections_;
  std::vector<std::string> journal_;
};
