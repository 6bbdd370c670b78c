// The XML device-description reader on hostile descriptions: each one is loaded
// in a child process whose time and peak memory are measured, so that a file
// that blows up fails the test instead of the machine.
#include "driver/framework/xmldevice/XmlDeviceReader.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr long kMemoryBoundKiB = 256 * 1024;
constexpr unsigned kTimeBoundSeconds = 30;

std::string Input(const char* name) { return std::string(XMLDEVICE_INPUTS) + "hostile/" + name; }

struct ChildRun {
  bool exited = false;
  int status = -1;  // the child's exit status when it exited
  long peakKiB = 0;
  double seconds = 0;
};

// Runs the check in a child that is killed once it has used the time bound in
// processor time (not wall time, which a loaded machine stretches); the child's
// exit status is 0 when the check held.
ChildRun RunBounded(const std::function<bool()>& check) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const rlimit cpu{kTimeBoundSeconds, kTimeBoundSeconds};
    setrlimit(RLIMIT_CPU, &cpu);
    std::fclose(stderr);  // the loads' warnings are not what is tested here
    _exit(check() ? 0 : 1);
  }
  ChildRun run;
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
  run.exited = WIFEXITED(status);
  run.status = run.exited ? WEXITSTATUS(status) : -1;
  run.peakKiB = usage.ru_maxrss;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

void ExpectBounded(const std::string& what, const std::function<bool()>& check) {
  const ChildRun run = RunBounded(check);
  EXPECT_TRUE(run.exited) << what << ": killed after " << run.seconds << " s";
  EXPECT_EQ(run.status, 0) << what << ": the check failed";
  EXPECT_LT(run.peakKiB, kMemoryBoundKiB) << what << ": peak memory " << run.peakKiB << " KiB";
}

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = testing::TempDir() + "xmlhostile_" + std::to_string(getpid()) + "_" + name;
  std::ofstream(path) << text;
  return path;
}

// n elements, each derived from the one before it: the first holds first, the
// last holds last besides its name.
std::string Chain(const std::string& element, const std::string& stem, int n, const std::string& first,
                  const std::string& last) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    text += "<" + element;
    if (i > 0) text += " derivedFrom=\"" + stem + std::to_string(i - 1) + "\"";
    text += "><name>" + stem + std::to_string(i) + "</name>";
    if (i == 0) text += first;
    if (i == n - 1) text += last;
    text += "</" + element + ">";
  }
  return text;
}

std::string PeripheralChain(int n) {
  return "<device><peripherals>" +
         Chain("peripheral", "P", n, "<prependToName>X_</prependToName>",
               "<registers><register><name>R</name></register></registers>") +
         "</peripherals></device>";
}

std::string RegisterChain(int n) {
  return "<device><peripherals><peripheral><name>P</name><registers>" +
         Chain("register", "R", n, "<size>16</size><resetValue>0x5A</resetValue>", "") +
         "</registers></peripheral></peripherals></device>";
}

std::string FieldChain(int n) {
  return "<device><peripherals><peripheral><name>P</name><registers><register><name>R</name><fields>" +
         Chain("field", "F", n, "<bitRange>[7:4]</bitRange>", "") +
         "</fields></register></registers></peripheral></peripherals></device>";
}

TEST(XmlDeviceHostile, DeclaredEntitiesAreRefused) {
  ExpectBounded("entities.svd", [] { return !XmlDeviceReader().Load(Input("entities.svd")); });
}

// Chains far deeper than a recursion over them could survive load, and the last
// record still inherits from the first.
TEST(XmlDeviceHostile, DeepDerivedFromChainsLoad) {
  const std::string peripherals = WriteFile("peripherals.svd", PeripheralChain(70000));
  ExpectBounded("peripheral chain", [&] {
    XmlDeviceReader reader;
    XmlRegisterInfo info;
    return reader.Load(peripherals) && reader.GetItemCount(true) == 1 && reader.GetItem(0, info, true) &&
           info.fullName == "X_R";
  });
  const std::string registers = WriteFile("registers.svd", RegisterChain(200000));
  ExpectBounded("register chain", [&] {
    XmlDeviceReader reader;
    XmlRegisterInfo info;
    return reader.Load(registers) && reader.GetItemCount(false) == 200000 &&
           reader.GetItem(199999, info, false) && info.resetGiven && info.resetValue == 0x5A && info.size == 2;
  });
  const std::string fields = WriteFile("fields.svd", FieldChain(200000));
  ExpectBounded("field chain", [&] {
    XmlDeviceReader reader;
    XmlRegisterInfo info;
    return reader.Load(fields) && reader.GetItem(200000, info, true) && info.maskGiven && info.mask == 0xF0;
  });
  for (const std::string& path : {peripherals, registers, fields}) std::remove(path.c_str());
}

// Arrays and inheritance multiply what a small file names: the device keeps a
// bounded number of records, and long texts are shared by the copies.
TEST(XmlDeviceHostile, AmplificationIsBoundedPerDevice) {
  ExpectBounded("amplify.svd", [] {
    XmlDeviceReader reader;
    return reader.Load(Input("amplify.svd")) && reader.GetItemCount(true) == 262144;
  });
  XmlDeviceReader reader;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(reader.Load(Input("amplify.svd")));
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "the device holds more than 262144 registers and fields; register \"A4_%s\" and the rest are left out."),
            std::string::npos);

  std::string index;
  for (int i = 0; i < 30000; ++i) index += "x" + std::to_string(i) + ",";
  const std::string path = WriteFile(
      "shared.svd", "<device><peripherals><peripheral><name>P</name><registers>"
                    "<register><name>R%s</name><dim>65536</dim><description>" + std::string(200000, 'd') +
                    "</description></register><register><name>I%s</name><dim>1</dim><dimIndex>" + index +
                    "</dimIndex></register></registers></peripheral></peripherals></device>");
  ExpectBounded("shared texts", [&] {
    XmlDeviceReader reader;
    XmlRegisterInfo info;
    return reader.Load(path) && reader.GetItemCount(false) == 65536 + 30000 && reader.GetItem(65535, info, false) &&
           info.description.size() == 200000 && reader.GetItem(65536 + 29999, info, false) &&
           info.fullName == "Ix29999";
  });
  std::remove(path.c_str());
}

// A name of many "%s" in an array of many index words: each copy's name is built in one
// pass, and the names of all copies are capped, the rest left out with a warning.
TEST(XmlDeviceHostile, NestedNamePatternsAreBounded) {
  std::string name, index;
  for (int i = 0; i < 30000; ++i) name += "%s";
  // Distinct words of four letters, so that no copy's name repeats another's.
  for (int i = 0; i < 20000; ++i)
    for (int digit = 0, rest = i; digit < 4; ++digit, rest /= 26) index += static_cast<char>('a' + rest % 26);
  for (std::size_t at = 4; at < index.size(); at += 5) index.insert(at, ",");
  const std::string path = WriteFile("patterns.svd", "<device><peripherals><peripheral><name>P</name><registers>"
                                                     "<register><name>" + name + "</name><dim>1</dim><dimIndex>" +
                                                     index + "</dimIndex></register></registers></peripheral>"
                                                     "</peripherals></device>");
  ASSERT_GT(name.size() + index.size(), 120000u);
  ExpectBounded("nested patterns", [&] {
    XmlDeviceReader reader;
    XmlRegisterInfo info;
    // 16 MiB of names hold 139 copies of 120000 bytes.
    return reader.Load(path) && reader.GetItemCount(false) == 139 && reader.GetItem(138, info, false) &&
           info.fullName.size() == 120000;
  });
  XmlDeviceReader reader;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(reader.Load(path));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the array names expand to more than 16777216 bytes"),
            std::string::npos);
  std::remove(path.c_str());
}

// Thousands of records choosing among thousands of same-named bases, and a long
// index list split into words: each in time linear in the file.
TEST(XmlDeviceHostile, NoQuadraticWork) {
  ExpectBounded("samenames.svd", [] {
    XmlDeviceReader reader;
    XmlRegisterInfo info;
    return reader.Load(Input("samenames.svd")) && reader.GetItemCount(false) == 2 * 65536 &&
           reader.GetItem(2 * 65536 - 1, info, false) && info.size == 1;
  });
  std::string index;
  for (int i = 0; i < 500000; ++i) index += "a,";
  const std::string path = WriteFile("split.svd", "<device><peripherals><peripheral><name>P</name><registers>"
                                                  "<register><name>R%s</name><dim>1</dim><dimIndex>" + index +
                                                  "</dimIndex></register></registers></peripheral></peripherals></device>");
  ExpectBounded("long index", [&] {
    XmlDeviceReader reader;
    return reader.Load(path) && reader.GetItemCount(false) == 65536;
  });
  std::remove(path.c_str());
}

}  // namespace
