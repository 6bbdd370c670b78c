// Memory descriptions: name, zone, start, end, access, attribute words, and the
// optional number groups "n1 n2" and "n3 n4 width".
#include "driver/framework/devicefile/DdfMemoryGrammar.h"

#include "driver/framework/devicefile/DdfText.h"

#include <utility>
#include <vector>

namespace {

// Turns the text of one memory area into a description by consuming its words from left to right.
// The word list keeps a position that moves forward only, and it makes no bounds check of its own,
// so the parser tests how many words are left before it takes them. Fields are written as they are
// read, which means that a refused text can leave the description partly filled.
class MemoryWords {
public:
  explicit MemoryWords(const std::string& text) : words_(DdfWords(text)) {}

  std::size_t Left() const { return words_.size() - next_; }
  const std::string& Peek() const { return words_[next_]; }
  const std::string& Take() { return words_[next_++]; }

  void TakeAttributes(std::map<std::string, std::string>& attributes) {
    while (Left() > 0 && Peek().find('=') != std::string::npos) {
      const std::string& word = Take();
      std::size_t equals = word.find('=');
      attributes.emplace(word.substr(0, equals), word.substr(equals + 1));
    }
  }

private:
  std::vector<std::string> words_;
  std::size_t next_ = 0;
};

template <typename Word, std::size_t N>
bool ReadWord(const std::string& word, const std::pair<const char*, Word> (&words)[N], Word& value) {
  // Words must match exactly, in upper case for the access; value stays unchanged when none does.
  for (const auto& [text, meaning] : words) {
    if (word == text) {
      value = meaning;
      return true;
    }
  }
  return false;
}

const std::pair<const char*, DdfAccess> kAccessWords[] = {
    {"RW", DdfAccess::ReadWrite}, {"R", DdfAccess::Read}, {"W", DdfAccess::Write}};
const std::pair<const char*, DdfBusWidth> kWidthWords[] = {
    {"8", DdfBusWidth::Bits8}, {"16", DdfBusWidth::Bits16}, {"32", DdfBusWidth::Bits32}};

}  // namespace

bool ParseDdfMemory(const std::string& text, DdfMemoryDescription& d) {
  MemoryWords words(text);
  // Name, zone, start, end and access are required, and this one test covers the five Take calls
  // below.
  if (words.Left() < 5) return false;
  d.name = words.Take();
  d.zone = words.Take();
  if (!DdfReadHex(words.Take(), d.start) || !DdfReadHex(words.Take(), d.end)) return false;
  if (!ReadWord(words.Take(), kAccessWords, d.access)) return false;
  words.TakeAttributes(d.attributes);
  d.groupCount = 0;
  // A lone last word after the attributes is not a group: it is left unread.
  if (words.Left() <= 1) return true;
  if (!DdfReadDecimal(words.Take(), d.numbers[0]) || !DdfReadDecimal(words.Take(), d.numbers[1])) return false;
  d.groupCount = 1;
  if (words.Left() == 0) return true;
  words.TakeAttributes(d.attributes);
  // The second group is complete or the text is illegal. In "IRAM 0 0x0 0xFF RW 1 2 3 4 16", five
  // words are left after the access, 1 and 2 form the first group, and the three left here give 3,
  // 4 and Bits16.
  if (words.Left() != 3) return false;
  if (!DdfReadDecimal(words.Take(), d.numbers[2]) || !DdfReadDecimal(words.Take(), d.numbers[3])) return false;
  if (!ReadWord(words.Take(), kWidthWords, d.width)) return false;
  d.groupCount = 2;
  return true;
}
