// The built-in attribute keywords and the conditions under which each is entered; the
// numbers are those the rest of the compiler asks for (type attributes in qualifier words,
// object attributes in the object attribute sets).
#include "compiler_core/parser/tqf_specific/setup/PaAttributeKeywords.h"

namespace {

struct KeywordMode {
  PaAttributeClass attributeClass;
  PaKeywordAttribute keyword;
  const char* word;
  uint16_t number;
};

// In the order they are appended; the number is the built-in attribute's own.
constexpr KeywordMode kKeywordModes[] = {
    {kPaFunctionTypeAttr, kPaInterrupt, "interrupt", 0},     {kPaFunctionTypeAttr, kPaTrap, "trap", 2},
    {kPaFunctionTypeAttr, kPaMonitor, "monitor", 1},         {kPaFunctionTypeAttr, kPaTask, "task", 3},
    {kPaDataObjectAttr, kPaNoInit, "no_init", 0},            {kPaDataObjectAttr, kPaPersistent, "persistent", 3},
    {kPaDataObjectAttr, kPaRoPlacement, "ro_placement", 4},
};

}  // namespace

// Works on a copy of the target's attribute lists, appends the built-in entries to it, then
// flattens the four lists into one sequence. Appending keeps the target's own entries first within
// each class. The description stays untouched, so a second call gives the same result instead of
// piling up duplicates.
std::vector<PaKeywordEntry> PaAttributeKeywords(const PaTargetDescription& d) {
  std::array<std::vector<PaAttributeEntry>, kPaAttrClassCount> lists = d.attributes;
  // A copy as well, since the loop over the keyword modes may add a number to it.
  std::set<uint16_t> dataObjectFlagA = d.dataObjectFlagA;
  auto add = [&](PaAttributeClass which, const std::string& keyword, uint16_t number, bool available, bool enabled) {
    lists[which].push_back({keyword, number, available, enabled, ""});
  };
  const PaOptionFlags& flags = d.flags;
  add(kPaFunctionObjectAttr, "__intrinsic", 0, false, true);
  add(kPaFunctionObjectAttr, "__root", 1, true, flags.h);
  add(kPaFunctionObjectAttr, "__noreturn", 2, false, true);
  add(kPaFunctionObjectAttr, "__nounwind", 4, false, true);
  // "__weak_test" is always there, so that headers can test for weak support.
  if (flags.i) add(kPaFunctionObjectAttr, "__weak", 3, true, true);
  add(kPaFunctionObjectAttr, "__weak_test", 3, true, true);
  for (const KeywordMode& mode : kKeywordModes) {
    // Mode 0 leaves the word out, 1 enters it plain but disabled, 2 enters it enabled with two
    // leading underscores. For the trap entry, 1 gives "trap" and 2 gives "__trap", both with
    // number 2.
    int32_t value = d.keywordModes[mode.keyword];
    if (value == 0) continue;
    add(mode.attributeClass, (value == 2 ? "__" : "") + std::string(mode.word), mode.number, false, value != 1);
    // Entering this word also puts its number, 4, into flag set A, whatever the target's
    // description listed there.
    if (mode.keyword == kPaRoPlacement) dataObjectFlagA.insert(mode.number);
  }
  add(kPaDataObjectAttr, "__root", 1, true, flags.h);
  if (flags.i) add(kPaDataObjectAttr, "__weak", 2, true, true);
  add(kPaDataObjectAttr, "__weak_test", 2, true, true);
  if (flags.j) add(kPaDataTypeAttr, "__packed", 0, true, true);

  std::vector<PaKeywordEntry> entries;
  for (PaAttributeClass which : {kPaDataTypeAttr, kPaFunctionTypeAttr, kPaDataObjectAttr, kPaFunctionObjectAttr}) {
    // Null for the two type attribute classes. Data objects must use the extended local set here,
    // not d.dataObjectFlagA, or the number inserted above would be missed.
    const std::set<uint16_t>* setA = which == kPaDataObjectAttr       ? &dataObjectFlagA
                                     : which == kPaFunctionObjectAttr ? &d.functionObjectFlagA
                                                                      : nullptr;
    const std::set<uint16_t>* setB = which == kPaDataObjectAttr       ? &d.dataObjectFlagB
                                     : which == kPaFunctionObjectAttr ? &d.functionObjectFlagB
                                                                      : nullptr;
    for (const PaAttributeEntry& attribute : lists[which]) {
      if (attribute.keyword.empty()) continue;
      PaKeywordEntry entry{which, attribute};
      // setA and setB are null for the same classes, so this one test covers both. Type attributes
      // keep the two flags at false.
      if (setA) {
        entry.inFlagSetA = setA->count(attribute.number) != 0;
        entry.notInFlagSetB = setB->count(attribute.number) == 0;
      }
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}
