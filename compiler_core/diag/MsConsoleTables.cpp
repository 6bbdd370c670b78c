// The console's registered message tables, tags, and the level of a message: global and
// per-range overrides, warnings as errors, disabled warnings and remarks.
#include "compiler_core/diag/MsConsoleConcrete.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsMessageFormatter.h"
#include "compiler_core/diag/MsMessageHandlerStdout.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <utility>

namespace {

// Keeps the registered message tables and works out at which level a message is finally reported.
// Tables are registered by a two-letter key before output starts, and the text, tag and dump
// methods then find them through that key. Level changes go into a global map and a map of source
// stretches per message; EffectiveLevel combines both with the general switches, and IsShown and
// IsError only interpret its result. One console, built on the first call of Instance, holds all
// this state.
constexpr char kInternalMark[] = "[internal]";
// Leaves out the terminating zero that sizeof counts: 11 bytes give a length of 10, so strncmp
// compares just the visible mark.
constexpr size_t kInternalMarkLength = sizeof kInternalMark - 1;
// The first letter sits in the low byte and the second in the high byte, the layout that PrefixKey
// returns.
constexpr uint16_t kMisraPrefix = 'P' | 'm' << 8;
constexpr uint16_t kLineWidth = 79;

// Discretionary errors are not fixed, so their level can still be changed or suppressed.
bool IsFixed(MsConsole::Level level) { return level == MsConsole::kFatalError || level == MsConsole::kError; }

// Pads to at least three digits but never cuts: 7 gives 007 and 1234 gives 1234. The largest
// 16-bit number has five digits, which fits the buffer.
std::string ThreeDigits(uint16_t number) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03u", unsigned(number));
  return digits;
}

// The three objects behind the console, created together on first use and destroyed at exit
// in reverse order.
struct ConsoleObjects {
  MsMessageFormatter formatter{kLineWidth};
  MsMessageHandlerStdout standardHandler{std::cerr};
  // Must stay the last member: it is built from the two above, and being destroyed first it never
  // outlives them.
  MsConsoleConcrete console{standardHandler, formatter};
};

// Consistency failures anywhere in the compiler are reported through the console, which is
// made on first use.
void ReportFatalError(const char* category, const char* text) {
  MsConsole::Instance().InternalError(category, text);
}
// Initialising this constant is what installs the reporter; the comma expression discards the
// call's result and yields true.
[[maybe_unused]] const bool kFatalErrorsReported = (SetFatalErrorReporter(ReportFatalError), true);

}  // namespace

MsConsole& MsConsole::Instance() {
  static ConsoleObjects objects;
  return objects.console;
}

// The standard handler is kept twice: handler_ can be switched by SetMessageHandler, while
// standardHandler_ stays bound, so SetStandardHandlerStream reaches it even when another handler
// is current.
MsConsoleConcrete::MsConsoleConcrete(MsMessageHandlerStdout& standardHandler, MsMessageFormatter& formatter)
    : handler_(&standardHandler),
      standardHandler_(standardHandler),
      formatter_(&formatter),
      outputBuf_(*this),
      outputStream_(&outputBuf_) {}

MsConsoleConcrete::~MsConsoleConcrete() = default;

// Only the pointers to the texts, flags and prefix are stored, so they must stay valid as long as
// the console uses them. Registering a key again replaces its earlier table.
void MsConsoleConcrete::AddSubSystem(uint16_t key, const char* const* texts, const uint8_t* flags, uint16_t first,
                                     uint16_t count, const char* prefix, TextFunction textFunction) {
  if (outputStarted_) FatalGeneralError("SubSystem inserted into the console too late");
  // The swapped key has the first letter in the high byte: 0x734D for Ms becomes 0x4D73. Every
  // lookup must swap in the same way.
  subsystems_[MsgId::SwappedPrefix(key)] = SubSystem{texts, flags, first, count, prefix, textFunction};
}

void MsConsoleConcrete::AddSubSystemWithoutFlags(uint16_t key, const char* const* texts, uint16_t first,
                                                 uint16_t count, const char* prefix, TextFunction textFunction) {
  // Null flags make IsInternal look for the mark at the start of the text instead.
  AddSubSystem(key, texts, nullptr, first, count, prefix, textFunction);
}

const MsConsoleConcrete::SubSystem* MsConsoleConcrete::FindSubSystem(MsgId id) const {
  auto found = subsystems_.find(MsgId::SwappedPrefix(id.PrefixKey()));
  return found == subsystems_.end() ? nullptr : &found->second;
}

const MsConsoleConcrete::SubSystem& MsConsoleConcrete::SubSystemOf(MsgId id) const {
  const SubSystem* subsystem = FindSubSystem(id);
  uint16_t number = id.Number();
  // The lower bound is tested before the subtraction. With first 1 and count 9, number 9 passes (8
  // < 9) and 10 fails. Texts are indexed by the number itself, not by its distance from first, and
  // a null text counts as unknown.
  if (!subsystem || number < subsystem->first || number - subsystem->first >= subsystem->count ||
      !subsystem->texts[number])
    FatalGeneralErrorF("Unknown message identity %c%c%s", id.FirstLetter() ? id.FirstLetter() : '?',
                       id.SecondLetter() ? id.SecondLetter() : '?', ThreeDigits(number).c_str());
  return *subsystem;
}

// A flags table, where present, decides alone; the mark in the text is then not consulted.
bool MsConsoleConcrete::IsInternal(const SubSystem& subsystem, uint16_t number) const {
  if (subsystem.flags) return subsystem.flags[number] != 0;
  return std::strncmp(subsystem.texts[number], kInternalMark, kInternalMarkLength) == 0;
}

// An unregistered prefix is no failure here: the tag then consists of the digits only.
std::string MsConsoleConcrete::TagText(MsgId id, bool) {
  const SubSystem* subsystem = FindSubSystem(id);
  return (subsystem ? std::string(subsystem->prefix) : std::string()) + ThreeDigits(id.Number());
}

// Splits the text at its first digit, finds the table whose prefix matches without regard to case,
// and reads the rest as a number. The id is written only on success, so the caller's value
// survives a false result.
bool MsConsoleConcrete::ParseTag(const std::string& text, MsgId& id) {
  size_t digit = text.find_first_of("0123456789");
  if (digit == std::string::npos || digit == 0) return false;
  std::string prefix = text.substr(0, digit);
  const SubSystem* match = nullptr;
  uint16_t matchKey = 0;
  for (const auto& [swapped, subsystem] : subsystems_) {
    // Equal lengths keep the character loop inside both strings and stop a prefix from matching
    // the beginning of a longer one.
    if (std::strlen(subsystem.prefix) != prefix.size()) continue;
    bool same = true;
    for (size_t i = 0; i < prefix.size() && same; ++i)
      same = std::toupper(uint8_t(prefix[i])) == std::toupper(uint8_t(subsystem.prefix[i]));
    if (same) {
      match = &subsystem;
      // Swapping a second time gives back the original key, which the identity word below needs.
      matchKey = MsgId::SwappedPrefix(swapped);
      break;
    }
  }
  if (!match) return false;
  uint32_t number = 0;
  for (size_t i = digit; i < text.size(); ++i) {
    if (!std::isdigit(uint8_t(text[i]))) return false;
    number = number * 10 + uint32_t(text[i] - '0');
    // Checking after each digit also prevents overflow: the count is at most 65535, so the next
    // step stays below 655360, however long the digit string is.
    if (number > match->count) return false;
  }
  // The key fills the low 16 bits and the number the high 16: key 0x734D with number 7 gives
  // 0x0007734D.
  id = MsgId::FromWord(matchKey | number << 16);
  return true;
}

// The mark is skipped by returning a pointer further into the same table text, so nothing is
// allocated and the caller must not free the result.
const char* MsConsoleConcrete::MessageText(MsgId id) {
  const char* text = SubSystemOf(id).texts[id.Number()];
  if (std::strncmp(text, kInternalMark, kInternalMarkLength) == 0) return text + kInternalMarkLength;
  return text;
}

void MsConsoleConcrete::DumpDiagnosticTables(std::ostream& stream) {
  for (const auto& [swapped, subsystem] : subsystems_) {
    // Rebuilds the two letters as a terminated string for the text function: 0x4D73 gives Ms.
    char letters[3] = {char(swapped >> 8), char(swapped & 0xFF), 0};
    // The counter is wider than the message number because first plus count can reach 65536 or
    // more, a bound that a 16-bit counter would never reach.
    for (uint32_t n = subsystem.first; n < uint32_t(subsystem.first) + subsystem.count; ++n) {
      const char* text = subsystem.texts[n];
      if (!text || IsInternal(subsystem, uint16_t(n))) continue;
      if (subsystem.textFunction) {
        // A null result from the text function means that the table's own text is used.
        if (const char* replaced = subsystem.textFunction(uint16_t(n), letters)) text = replaced;
      }
      stream << subsystem.prefix << ThreeDigits(uint16_t(n)) << ":  " << text << '\n';
    }
  }
}

// Once a message has been set globally to error or fatal error, later changes are refused with
// false, here and in SetTagLevelInRange.
bool MsConsoleConcrete::SetTagLevel(MsgId id, Level level) {
  auto found = globalLevels_.find(id);
  if (found != globalLevels_.end() && IsFixed(found->second)) return false;
  globalLevels_[id] = level;
  return true;
}

// Keeps the stretches of one message apart, with at most the last one open to the end of the
// source. A new level closes that stretch and opens another after it.
bool MsConsoleConcrete::SetTagLevelInRange(MsgId id, Level level, const DiSourcePosition& position) {
  auto global = globalLevels_.find(id);
  if (global != globalLevels_.end() && IsFixed(global->second)) return false;
  DiSourcePosition openEnd = DiSourcePosition::End();
  RangeLevels& ranges = rangeLevels_[id];
  // Without an open stretch, because there is none yet or RestoreTagLevelAt closed the last one,
  // there is nothing to split.
  if (ranges.empty() || ranges.rbegin()->first.End() != openEnd) {
    ranges.emplace(DiSourceRange(position, openEnd), level);
    return true;
  }
  auto last = std::prev(ranges.end());
  DiSourceRange lastRange = last->first;
  Level lastLevel = last->second;
  if (lastLevel == level) {
    if (lastRange.Start() == position) return true;
    // A pragma repeated one column before the stretch it opened changes nothing either.
    if (lastRange.Start() == position.NextColumn() && last != ranges.begin()) {
      auto before = std::prev(last);
      if (before->second == level && before->first.End() == position) return true;
    }
  }
  // Map keys cannot be changed in place, so the stretch is erased and inserted again with its new
  // end; its range and level were copied before for this reason.
  ranges.erase(last);
  ranges.emplace(DiSourceRange(lastRange.Start(), position), lastLevel);
  ranges.emplace(DiSourceRange(position.NextColumn(), openEnd), level);
  return true;
}

// Closes the open stretch at the position, so that later positions fall back to the global level.
// A repeated call finds no open stretch and changes nothing.
void MsConsoleConcrete::RestoreTagLevelAt(MsgId id, const DiSourcePosition& position) {
  auto found = rangeLevels_.find(id);
  if (found == rangeLevels_.end() || found->second.empty()) return;
  RangeLevels& ranges = found->second;
  auto last = std::prev(ranges.end());
  if (last->first.End() != DiSourcePosition::End()) return;
  DiSourceRange closed(last->first.Start(), position);
  Level level = last->second;
  ranges.erase(last);
  ranges.emplace(closed, level);
}

void MsConsoleConcrete::RestoreAllTagLevelsAt(const DiSourcePosition& position) {
  // The called method looks the id up without inserting, so the outer map does not change during
  // this loop.
  for (auto& [id, ranges] : rangeLevels_) RestoreTagLevelAt(id, position);
}

// The order decides: fixed levels pass untouched, then suppressed positions, then the stretch that
// holds the end of the range, then the global level, and last the general switches.
MsConsole::Level MsConsoleConcrete::EffectiveLevel(Level level, MsgId id, const DiSourceRange& range) {
  if (IsFixed(level)) return level;
  DiSourcePosition end = range.End();
  if ((level == kWarning || level == kRemark || id.PrefixKey() == kMisraPrefix) && application_ &&
      application_->IsSuppressedPosition(end))
    return kSuppressed;
  Level result = level;
  auto ranged = rangeLevels_.find(id);
  // The default iterator is only a filler; the next condition tests ranged first and so never
  // compares it.
  auto inRange = ranged == rangeLevels_.end() ? RangeLevels::iterator() : ranged->second.find(DiSourceRange(end));
  if (ranged != rangeLevels_.end() && inRange != ranged->second.end()) {
    result = inRange->second;
  } else if (auto global = globalLevels_.find(id); global != globalLevels_.end()) {
    result = global->second;
  }
  // Promotion comes before the check for disabled warnings, so with both switches in force a
  // warning becomes a discretionary error and is still shown.
  if (result == kWarning && warningsAreErrors_) result = kDiscretionaryError;
  // Disabling warnings silences remarks as well, even when remarks are enabled.
  if ((result == kWarning || result == kRemark) && !warningsEnabled_) result = kSuppressed;
  if (result == kRemark && !remarksEnabled_) result = kSuppressed;
  return result;
}

bool MsConsoleConcrete::IsShown(Level level, MsgId id, const DiSourceRange& range) {
  return EffectiveLevel(level, id, range) != kSuppressed;
}

bool MsConsoleConcrete::IsError(Level level, MsgId id, const DiSourceRange& range) {
  Level effective = EffectiveLevel(level, id, range);
  return effective != kWarning && effective != kRemark && effective != kSuppressed;
}

void MsConsoleConcrete::SetMessageHandler(MsMessageHandler* handler) { handler_ = handler; }

void MsConsoleConcrete::AddListener(MsMessageHandler* handler) { listeners_.push_back(handler); }

// Removes one registration at a time, so a handler added twice needs two calls; an unknown handler
// is ignored.
void MsConsoleConcrete::RemoveListener(MsMessageHandler* handler) {
  auto found = std::find(listeners_.begin(), listeners_.end(), handler);
  if (found != listeners_.end()) listeners_.erase(found);
}

void MsConsoleConcrete::SetStandardHandlerStream(std::ostream& stream) { standardHandler_.SetStream(stream); }

void MsConsoleConcrete::SetFormatter(MsMessageFormatter* formatter) { formatter_ = formatter; }

// The pointer last given to SetFormatter must not be null and must still be valid here.
MsMessageFormatter& MsConsoleConcrete::Formatter() { return *formatter_; }

// Returns the previous mode so that a caller can put it back afterwards.
MsConsole::DeliveryMode MsConsoleConcrete::SetDeliveryMode(DeliveryMode mode) {
  return std::exchange(deliveryMode_, mode);
}
