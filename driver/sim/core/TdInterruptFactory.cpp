// Parsing interrupt descriptions and building the STM8 interrupt sources from them.
#include "driver/sim/core/TdInterruptFactory.h"

#include <cctype>
#include <sstream>

namespace {

const std::string kSyntaxError = "Syntax error in interrupt description ";

// Reads descriptions item by item. An item missing at the end of the text reads as empty;
// only a malformed item is an error.
class ItemReader {
public:
  explicit ItemReader(const std::string& text) : stream_(text) {}

  // Extraction at the end of the text can leave the string untouched, so it is cleared first and a
  // missing word does not keep an old value.
  bool Word(std::string& word) {
    word.clear();
    stream_ >> word;
    return Read();
  }
  bool Hex(uint32_t& value) {
    value = 0;
    stream_ >> std::hex >> value >> std::dec;
    return Read();
  }
  // Whether the last item reached the end of the text; white space after it is more text.
  bool Ended() const { return stream_.eof(); }
  // Unlike Ended, this consumes the white space before testing, so a name followed by blanks still
  // counts as standing alone.
  bool EndsAfterWhiteSpace() {
    stream_ >> std::ws;
    return stream_.eof();
  }

private:
  bool Read() const { return !stream_.fail() || stream_.eof(); }

  std::istringstream stream_;
};

// A decimal priority word: n + 1, saturated so that an overlong number stays refused.
bool PriorityCode(const std::string& word, uint32_t& code) {
  // An empty word is refused here, which makes a missing priority an error although the reader
  // accepts missing items. Characters after the digits are ignored: "2x" gives n = 2 and code 3.
  if (word.empty() || !std::isdigit(static_cast<unsigned char>(word[0])))
    return false;
  uint64_t n = 0;
  for (char c : word) {
    if (!std::isdigit(static_cast<unsigned char>(c)))
      break;
    n = std::min<uint64_t>(n * 10 + uint64_t(c - '0'), 0xFFFFFFFFull);
  }
  // Word "0" gives code 1, leaving 0 for "-". Adding 1 to the saturated value would wrap to that
  // 0.
  code = n >= 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(n + 1);
  return true;
}

}  // namespace

// Returns an empty string on success, otherwise the message to show. Fields are filled as they are
// read, so after an error the definition holds the items parsed up to that point.
std::string TdBasicInterruptFactory::ParseDefinition(const std::string& text, TdInterruptDefinition& definition) {
  if (!services_.IsDeviceFileLoaded())
    return "No device description file selected. Interrupt simulation is unavailable.";
  const std::string suffix = "\n\n" + text;
  std::string description = text;
  {
    // This first pass only finds out whether the text is a lone name; the reader below starts
    // again from the beginning of the chosen description.
    ItemReader reader(description);
    if (!reader.Word(definition.name))
      return kSyntaxError + "when extracting the name:" + suffix;
    if (reader.EndsAfterWhiteSpace()) {
      bool found = false;
      std::string candidate;
      // Testing found before fetching keeps the matching entry in candidate, since no further
      // entry is read over it.
      for (uint32_t i = 0; !found && services_.GetInterruptDefinition(i, candidate); ++i) {
        std::string first;
        ItemReader(candidate).Word(first);
        found = first == definition.name;
      }
      if (!found)
        return description + " is not a valid interrupt name.\n\n" +
               "Could not find a matching entry in the device description file";
      description = candidate;
    }
  }

  ItemReader reader(description);
  if (!reader.Word(definition.name))
    return kSyntaxError + "when extracting the name:" + suffix;
  if (!reader.Hex(definition.vector))
    return kSyntaxError + "when extracting the vector number:" + suffix;
  std::string priority;
  if (!reader.Word(priority))
    return kSyntaxError + "when extracting the priority:" + suffix;
  // "-" ends the description without registers. Ended does not skip blanks, so even a trailing
  // space after it is refused.
  if (priority == "-") {
    definition.priority = 0;
    if (!reader.Ended())
      return kSyntaxError + ":" + suffix + "\n\nPriority should be the last item for this description";
    return "";
  }
  if (!PriorityCode(priority, definition.priority))
    return kSyntaxError + "when extracting the priority:" + suffix;

  struct RegisterItem {
    std::string* name;
    const char* what;
  };
  const RegisterItem items[] = {{&definition.enableRegister, "when extracting the enable register:"},
                                {&definition.pendingRegister, "when extracting the pending register:"},
                                {&definition.priorityRegister, "when extracting the priority register:"}};
  for (const RegisterItem& item : items) {
    if (!reader.Word(*item.name))
      return kSyntaxError + item.what + suffix;
    // The lookup serves only to check that the register exists; its result is dropped and the
    // definition keeps the name. A missing item arrives here as an empty name.
    TdInterruptRegister reg;
    if (!services_.LookupRegister(*item.name, reg))
      return "Illegal register  " + *item.name + "  in interrupt description:\n\n" + description;
  }
  if (!reader.Ended())
    return kSyntaxError + ":" + suffix + "\n\nThe priority register should be the last item for this description";
  return "";
}

// The limit applies to the stored code, which is the written number plus one.
std::string TdBasicInterruptFactory::CheckDefinition(const std::string& text) {
  TdInterruptDefinition definition;
  std::string error = ParseDefinition(text, definition);
  if (error.empty() && definition.priority > kTdNmiPriority)
    return "Syntax error in interrupt description, max simulator priority is 2\n\n" + text;
  return error;
}

// A description that fails to parse is reported as a warning, and an interrupt is still built from
// the fields read so far.
std::unique_ptr<TduInterrupt> TdBasicInterruptFactory::Create(const std::string& text) {
  // Only leading spaces are removed. For empty or all-space text the search returns npos, and the
  // minimum turns it into the text's size, so substr gives an empty string instead of throwing.
  const std::string stripped = text.substr(std::min(text.find_first_not_of(' '), text.size()));
  TdInterruptDefinition definition;
  std::string error = ParseDefinition(stripped, definition);
  if (!error.empty())
    services_.ReportWarning(error);
  if (definition.priority == kTdNmiPriority)
    return std::make_unique<TdNmiInterrupt>(stripped, definition);
  return std::make_unique<TdMaskInterrupt>(services_, stripped, definition);
}
