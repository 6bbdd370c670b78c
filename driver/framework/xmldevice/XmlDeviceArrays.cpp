// Register arrays ("dim"): one copy of the array register per index word, each
// at the next "dimIncrement" step, with "%s" in its name replaced by the word.
// The index words are "dimIndex" as a list ("A,B C"), as a range ("3-5"), or the
// numbers 0 to dim - 1 when it is empty.
#include <vector>

#include "driver/framework/util/GeStrings.h"
#include "driver/framework/xmldevice/XmlDeviceBuild.h"

namespace {

// The count cut to the cap, with a warning when it was above.
uint64_t Capped(uint64_t count, const XmlRegister& array, XmlDeviceBuild& build) {
  if (count <= kMaxArrayCopies) return count;
  build.Warn("register \"" + array.name + "\" asks for " + std::to_string(count) + " array copies; only the first " +
             std::to_string(kMaxArrayCopies) + " are made.");
  return kMaxArrayCopies;
}

std::vector<std::string> Numbers(uint64_t first, uint64_t count, const XmlRegister& array,
                                 XmlDeviceBuild& build) {
  count = Capped(count, array, build);
  std::vector<std::string> words;
  for (uint64_t k = 0; k < count; ++k) words.push_back(std::to_string(first + k));
  return words;
}

std::vector<std::string> IndexWords(const XmlRegister& array, XmlDeviceBuild& build) {
  const std::string& index = array.arrayIndex;
  if (index.empty()) return Numbers(0, array.arrayCount, array, build);
  if (index.find('-') != std::string::npos) {
    // "first-last"; anything else, or a range running backwards, gives no copy.
    const char* p = index.c_str();
    uint32_t first = 0, last = 0;
    if (!ScanDecimal(p, first) || *p++ != '-' || !ScanDecimal(p, last) || first > last) return {};
    return Numbers(first, uint64_t{last} - first + 1, array, build);
  }
  std::vector<std::string> pieces, words;
  GeSplit(index, " ,", pieces);
  for (std::string& piece : pieces) {
    if (!piece.empty()) words.push_back(std::move(piece));
  }
  words.resize(Capped(words.size(), array, build));
  return words;
}

// Built in one pass: replacing in place moves the rest of the name at each "%s".
std::string Replaced(const std::string& text, const std::string& word) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", from)) {
    out.append(text, from, at - from).append(word);
    from = at + 2;
  }
  return out.append(text, from, std::string::npos);
}

uint64_t Patterns(const std::string& text) {
  uint64_t count = 0;
  for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++count;
  return count;
}

}  // namespace

void ExpandArray(XmlRegister& array, XmlPeripheral& peripheral, XmlDeviceBuild& build) {
  const std::vector<std::string> words = IndexWords(array, build);
  if (words.empty()) {
    build.Warn("register \"" + array.name + "\" is an array of no copies; it is left out.");
    return;
  }
  // The copies need no index text of their own: a long one copied into each
  // of them multiplied the file.
  array.arrayIndex.clear();
  uint32_t offset = array.addressOffset;
  // The size of each copy's names is known before they are made, so that the cap is
  // checked before the text exists.
  const uint64_t namePatterns = Patterns(array.name), displayPatterns = Patterns(array.displayName);
  for (const std::string& word : words) {
    const uint64_t bytes = array.name.size() + array.displayName.size() +
                           (namePatterns + displayPatterns) * word.size() - 2 * (namePatterns + displayPatterns);
    if (!build.Admit(array) || !build.AdmitNames(array, bytes)) return;
    std::unique_ptr<XmlRegister> copy = array.CopyFor(&peripheral);
    copy->arrayGiven = false;
    copy->name = Replaced(array.name, word);
    copy->displayName = Replaced(array.displayName, word);
    copy->addressOffset = offset;
    offset += array.arrayIncrement;
    peripheral.registers.push_back(std::move(copy));
  }
}
