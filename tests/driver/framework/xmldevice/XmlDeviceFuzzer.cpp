// A structure-aware fuzz target for the XML device-description reader: the
// input bytes choose a device (peripherals, registers and fields whose
// derivedFrom names point anywhere, including themselves, register arrays with
// odd dim and dimIndex texts, entity declarations and number texts from the
// edges of the number forms), which is written to a file and loaded.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "driver/framework/xmldevice/XmlDeviceReader.h"

namespace {

// Builds an XML device text from the fuzzer's bytes, writes it to a file, loads it and reads back
// the items and interrupts. The builder functions nest from device through peripheral and register
// to field, and all draw from the same data provider, so each choice depends on those made before
// it. Once the input runs out, the provider yields false and the lowest value of a range, so the
// loops end and the text stays small. Whatever bytes are left at the end go into the finished text
// unchanged.
const char* const kNumbers[] = {"0", "1", "8", "16", "-1", "0x", "0X1f", "#101", "#", "017", " 7 ", "",
                                "4294967295", "4294967296", "99999999999999999999", "0xFFFFFFFF", "3", "65536",
                                "100000", "x12", "1e3"};
// Includes reversed, open and empty ranges, and one that would name 2^32 entries if it were
// expanded without a limit.
const char* const kIndexes[] = {"", "A,B C", "3-5", "5-3", "0-4294967295", " , , ", "-", "1-", "A%sB", ",,,X"};
// Mixes ordinary ranges with swapped bounds, bits beyond 32, missing numbers and missing brackets.
const char* const kRanges[] = {"[7:4]", "[31:0]", "[0:31]", "[99:98]", "[", "[:]", "[4294967295:0]", "7:4"};

// Half of the draws give an arbitrary 32-bit number, the other half a text from the table, such as
// 4294967295 and 4294967296 on either side of the 32-bit limit.
std::string Number(FuzzedDataProvider& in) {
  if (in.ConsumeBool()) return std::to_string(in.ConsumeIntegral<uint32_t>());
  // ConsumeIntegralInRange includes its upper bound, hence the minus one.
  return kNumbers[in.ConsumeIntegralInRange<size_t>(0, std::size(kNumbers) - 1)];
}

// Six numbers per stem make repeated names likely, so that a derivedFrom often finds a target. The
// optional "%s" is the place where an array index goes.
std::string Name(FuzzedDataProvider& in, const char* stem) {
  return stem + std::to_string(in.ConsumeIntegralInRange<int>(0, 5)) + (in.ConsumeBool() ? "%s" : "");
}

// The text is not escaped, so "&b;" reaches the parser as an entity reference.
std::string Element(const char* name, const std::string& text) {
  return std::string("<") + name + ">" + text + "</" + name + ">";
}

// Uses the same stem as the element's own name, so an element can point to itself or form a loop
// with others. The leading blank lets the result follow the tag name directly.
std::string Derived(FuzzedDataProvider& in, const char* stem) {
  if (!in.ConsumeBool()) return "";
  return " derivedFrom=\"" + Name(in, stem) + "\"";
}

std::string Field(FuzzedDataProvider& in) {
  std::string text = "<field" + Derived(in, "F") + ">" + Element("name", Name(in, "F"));
  // Chooses one of the three ways to give a bit position, or none. With lsb, the msb may be left
  // out.
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: text += Element("bitOffset", Number(in)) + Element("bitWidth", Number(in)); break;
    case 1: text += Element("lsb", Number(in)) + (in.ConsumeBool() ? Element("msb", Number(in)) : ""); break;
    case 2: text += Element("bitRange", kRanges[in.ConsumeIntegralInRange<size_t>(0, std::size(kRanges) - 1)]); break;
    default: break;
  }
  return text + "</field>";
}

std::string Register(FuzzedDataProvider& in) {
  std::string text = "<register" + Derived(in, "R") + ">" + Element("name", Name(in, "R"));
  if (in.ConsumeBool()) text += Element("displayName", Name(in, "D"));
  if (in.ConsumeBool()) text += Element("addressOffset", Number(in));
  if (in.ConsumeBool()) text += Element("size", Number(in));
  if (in.ConsumeBool()) text += Element("resetValue", Number(in));
  // One register in four becomes an array, with count, increment and index list drawn
  // independently, so they need not agree.
  if (in.ConsumeIntegralInRange<int>(0, 3) == 0) {
    text += Element("dim", Number(in)) + Element("dimIncrement", Number(in));
    text += Element("dimIndex", kIndexes[in.ConsumeIntegralInRange<size_t>(0, std::size(kIndexes) - 1)]);
  }
  text += "<fields>";
  for (int n = in.ConsumeIntegralInRange<int>(0, 3); n > 0; --n) text += Field(in);
  return text + "</fields></register>";
}

std::string Peripheral(FuzzedDataProvider& in) {
  std::string text = "<peripheral" + Derived(in, "P") + ">" + Element("name", Name(in, "P"));
  if (in.ConsumeBool()) text += Element("prependToName", Name(in, "X"));
  if (in.ConsumeBool()) text += Element("appendToName", Name(in, "Y"));
  if (in.ConsumeBool()) text += Element("baseAddress", Number(in));
  if (in.ConsumeBool()) text += Element("size", Number(in));
  if (in.ConsumeBool()) text += "<interrupt>" + Element("name", Name(in, "I")) + Element("value", Number(in)) + "</interrupt>";
  text += "<registers>";
  for (int n = in.ConsumeIntegralInRange<int>(0, 4); n > 0; --n) text += Register(in);
  return text + "</registers></peripheral>";
}

std::string Device(FuzzedDataProvider& in) {
  std::string text = "<?xml version=\"1.0\"?>";
  if (in.ConsumeIntegralInRange<int>(0, 7) == 0) {
    text += "<!DOCTYPE device [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>";
  }
  // The reference to b is chosen independently of the declaration above, so it also occurs
  // undeclared. When declared, it expands to 8 * 8 = 64 letters.
  text += "<device>" + Element("name", in.ConsumeBool() ? "&b;" : "D");
  if (in.ConsumeBool()) text += Element("size", Number(in));
  if (in.ConsumeBool()) text += Element("resetValue", Number(in));
  if (in.ConsumeBool()) text += Element("addressUnitBits", Number(in));
  text += "<peripherals>";
  for (int n = in.ConsumeIntegralInRange<int>(0, 6); n > 0; --n) text += Peripheral(in);
  text += "</peripherals></device>";
  // What is left of the input is spliced in raw, for texts no rule above makes.
  const std::string raw = in.ConsumeRemainingBytesAsString();
  // The position lies in the second half: with 100 characters of text and 30 raw bytes it is 50 +
  // 30 % 50 = 80. The fixed tags keep text.size() / 2 above zero, so the remainder is defined.
  if (!raw.empty()) text.insert(text.size() / 2 + raw.size() % (text.size() / 2), raw);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The process id keeps fuzzers running side by side from overwriting each other's file. Within
  // one process every run uses the same file again.
  static const std::string path = "/tmp/xmldevice_fuzz_" + std::to_string(getpid()) + ".xml";
  FuzzedDataProvider in(data, size);
  // The temporary stream is closed at the end of this statement, so the whole text is written
  // before Load opens the file.
  std::ofstream(path, std::ios::trunc) << Device(in);
  XmlDeviceReader reader;
  if (reader.Load(path)) {
    XmlRegisterInfo info;
    // The body is empty because the calls are what is being tested; the loop ends when GetItem
    // returns false for an index past the last item.
    for (int i = 0; reader.GetItem(i, info, true); ++i) {
    }
    for (int i = 0; i < reader.GetInterruptCount(); ++i) reader.GetInterruptText(i);
  }
  // libFuzzer expects 0 here whether or not the text could be loaded.
  return 0;
}
