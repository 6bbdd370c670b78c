// Device description files: the committed STM8S105C6 pair, the line rules of the
// general pass, register files found beside the device file, register counts,
// reset entries, the interrupt fallback, repeated loads, missing files and the
// reports that name file and line.
#include "driver/framework/devicefile/DbuDdfHandler.h"

#include "driver/framework/xmldevice/XmlDeviceReader.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

using testing::HasSubstr;

class DdfHandlerTest : public testing::Test {
protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Loads and answers what the load reported.
  std::string Load(const std::string& path, bool report = false) {
    testing::internal::CaptureStderr();
    handler_.Load(path, report);
    return testing::internal::GetCapturedStderr();
  }
  std::string Value(const std::string& section, const std::string& key) {
    std::string value;
    return handler_.GetValue(section, key, value) ? value : "<none>";
  }

  TemporaryFolder folder{"ddftest"};
  const std::string folder_ = folder.path().string();
  DbuDdfHandler handler_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(DdfHandlerTest, TheStm8s105PairDescribesItsInterruptsMemoryAndResetValues) {
  std::string device = std::string(DEVICES_DIR) + "STM8S105C6.ddf";
  EXPECT_EQ(Load(device, true), "");
  EXPECT_TRUE(handler_.IsLoaded() && handler_.IsPresent());
  EXPECT_EQ(handler_.GetRegisterFileName(), std::string(DEVICES_DIR) + "STM8S105C6.sfr");
  EXPECT_TRUE(handler_.HasRegisterFile());
  // A reset takes the reset vector: the code at 0x8000 is the vector's INT, never run.
  EXPECT_EQ(Value("ProgramStartAddress", "Start"), "<none>");

  // Every register an interrupt line names is defined in the register file.
  std::set<std::string> registers;
  std::regex sfrLine("^sfr = \"([^\"]+)\"");
  std::istringstream sfr(ReadFile(handler_.GetRegisterFileName()));
  for (std::string line; std::getline(sfr, line);) {
    std::smatch match;
    if (std::regex_search(line, match, sfrLine)) registers.insert(match[1]);
  }
  EXPECT_EQ(handler_.GetRegisterCount(), static_cast<int32_t>(registers.size()));

  // Lines: name, vector 0x8008 + 4n, priority, enable, pending, the ITC priority field of vector n.
  std::regex line("(\\w+) ([0-9A-F]{4}) (\\d+) ([\\w.]+) ([\\w.]+) ITC_SPR(\\d)\\.VECT(\\d+)SPR");
  std::string text;
  uint16_t count = 0;
  for (; handler_.GetInterrupt(count, text); ++count) {
    std::smatch m;
    std::string words = std::regex_replace(text, std::regex(" +"), " ");
    ASSERT_TRUE(std::regex_match(words, m, line)) << text;
    int irq = std::stoi(m[7]);
    EXPECT_EQ(std::stoul(m[2], nullptr, 16), 0x8008u + 4u * irq) << text;
    EXPECT_EQ(std::stoi(m[6]), irq / 4 + 1) << text;
    for (int r : {4, 5}) EXPECT_TRUE(registers.count(m[r])) << m[r];
    EXPECT_TRUE(registers.count("ITC_SPR" + m[6].str() + ".VECT" + m[7].str() + "SPR")) << text;
  }
  EXPECT_EQ(count, 21);
  EXPECT_THAT(Value("InterruptList", "Interrupt19"), HasSubstr("TIM4_UPDATE  8064 23 TIM4_IER.UIE"));

  std::vector<std::string> areas;
  DdfMemoryDescription area;
  for (int32_t i = 0; handler_.GetMemory(i, area, true); ++i) {
    char row[80];
    std::snprintf(row, sizeof row, "%s %s %X-%X %d", area.name.c_str(), area.zone.c_str(), area.start, area.end,
                  static_cast<int>(area.access));
    areas.push_back(row);
  }
  EXPECT_THAT(areas, testing::ElementsAre("RAM Memory 0-7FF 0", "EEPROM Memory 4000-43FF 0",
                                          "OPTION Memory 4800-487F 0", "SFR_IO Memory 5000-57FF 0",
                                          "BOOTROM Memory 6000-67FF 1", "SFR_CPU Memory 7F00-7FFF 0",
                                          "FLASH Memory 8000-FFFF 1"));

  DdfResetEntry entry;
  uint16_t resets = 0;
  bool sawSpr1 = false;
  for (; handler_.GetSfrReset(resets, entry); ++resets) {
    EXPECT_TRUE(registers.count(entry.name)) << entry.name;
    EXPECT_EQ(entry.size, 1u);
    if (entry.name == "ITC_SPR1") sawSpr1 = entry.address == 0x7F70 && entry.value == 0xFF;
    if (entry.name == "CLK_CKDIVR") {
      EXPECT_EQ(entry.value, 0x18u);
    }
  }
  EXPECT_TRUE(sawSpr1);
  EXPECT_GT(resets, 150);
}

TEST_F(DdfHandlerTest, TheGeneralPassKeepsTheFirstOfEachKeyTrimmedAndOnlyColumnOneComments) {
  std::string device = Write("dev.ddf",
                             "early = before any section\r\n"
                             "[Memory]\n"
                             "Memory3=RAM Memory 0 7FF RW\n"
                             "Memory3 = second\n"
                             "\tMemory4 \t=  text; not a comment ;x  \n"
                             ";Memory5 = commented\n"
                             "\n"
                             "    \n"
                             "[ Spaced ]]\n"
                             "a==b\n"
                             "[Sfr]\n"
                             "sfr = \"X\", \"Memory\", 0x10, 1\n"
                             "[SfrReset]\n"
                             "Reset = 0x10 1 0x00\n"
                             "[InterruptList]\n"
                             "Interrupt12 = TWELVE 8038 12\n"
                             "Interrupt012 = LEADING 8038 12\n");
  EXPECT_EQ(Load(device), "");
  EXPECT_EQ(Value("", "early"), "before any section");
  EXPECT_EQ(Value("Memory", "Memory3"), "RAM Memory 0 7FF RW");
  EXPECT_EQ(Value("Memory", "Memory4"), "text; not a comment ;x");
  EXPECT_EQ(Value("Memory", ";Memory5"), "<none>");
  EXPECT_EQ(Value(" Spaced ", "a"), "=b");
  EXPECT_EQ(Value("Sfr", "sfr"), "<none>");
  EXPECT_EQ(Value("SfrReset", "Reset"), "<none>");

  DdfMemoryDescription area;
  EXPECT_TRUE(handler_.GetMemory(3, area, false));
  EXPECT_EQ(area.groupCount, 0);
  EXPECT_TRUE(area.attributes.empty());
  std::string text;
  EXPECT_TRUE(handler_.GetInterrupt(12, text));
  EXPECT_EQ(text, "TWELVE 8038 12");
  EXPECT_FALSE(handler_.GetInterrupt(0, text));

  // Its own register file: one register, one unnamed reset entry.
  EXPECT_EQ(handler_.GetRegisterFileName(), device);
  EXPECT_EQ(handler_.GetRegisterCount(), 1);
  DdfResetEntry entry;
  ASSERT_TRUE(handler_.GetSfrReset(0, entry));
  EXPECT_EQ(entry.name, "");
}

TEST_F(DdfHandlerTest, MalformedLinesAreReportedWithFileAndLine) {
  const struct {
    const char* text;
    const char* report;  // after "Warning: <file>:"
    const char* kept;    // a key of [A] that must have been read, or ""
    const char* lost;    // a key of [A] that must not have been read, or ""
  } cases[] = {
      {"[A]\nk = 1\n[B\nlost = 2\n", "3: section header without ']'; the rest of the file is not read\n", "k", "lost"},
      {"[A]\nk = 1\njust words\nm = 2\n", "3: neither a section, an entry nor a comment; ignored\n", "m", ""},
      {"[A]\nk = 1\n[Sfr]\nsfr = a\nbit = b\n",
       "5: a register definition must begin with \"sfr\"; the rest of [Sfr] is not read\n", "k", ""},
      {"[Sfr]\nsfr = a\n[SfrReset]\nReset = 0x10 1 0x00\nReset = 0x11 one 0x00\nReset = 0x12 1 0\n[A]\nk = 1\n",
       "5: a reset entry needs a hexadecimal address, a size of 1 to 4 bytes and a hexadecimal value; the rest of "
       "[SfrReset] is not read\n",
       "k", ""},
      {"[Sfr]\nsfr = a\n[SfrReset]\nReset = R 10 5 0\n",
       "4: a reset entry needs a name, a hexadecimal address, a size of 1 to 4 bytes and a hexadecimal value; the rest "
       "of [SfrReset] is not read\n",
       "", ""},
      {"[Sfr]\nsfr = a\n[SfrReset]\nReset = 0x10 1 0x00\nValue = 0x11 1 0x00\n",
       "5: a reset entry must read \"Reset = [name] address size value\"; the rest of [SfrReset] is not read\n", "", ""},
  };
  for (const auto& c : cases) {
    DbuDdfHandler handler;
    std::string device = Write("bad.ddf", c.text);
    testing::internal::CaptureStderr();
    handler.Load(device, false);
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(report, "Warning: " + device + ":" + c.report) << c.text;
    std::string value;
    if (*c.kept) {
      EXPECT_TRUE(handler.GetValue("A", c.kept, value)) << c.text;
    }
    if (*c.lost) {
      EXPECT_FALSE(handler.GetValue("A", c.lost, value)) << c.text;
    }
  }
}

TEST_F(DdfHandlerTest, ResetEntriesAreNamedWhenTheFirstOneBeginsWithAName) {
  const struct {
    const char* entries;
    const char* name1;
    uint32_t address1, size1, value1;
  } cases[] = {
      {"Reset = 0x5000 1 0x00\nReset = 5001 2 0xABCD\n", "", 0x5001, 2, 0xABCD},
      {"Reset = PA_ODR 0x5000 1 0\nReset = PA_DDR 5002 1 0x5A\n", "PA_DDR", 0x5002, 1, 0x5A},
  };
  for (const auto& c : cases) {
    DbuDdfHandler handler;
    std::string device = Write("r.ddf", "[SfrInclude]\nFile = r.sfr\n");
    Write("r.sfr", std::string("[Sfr]\nsfr = \"PA_ODR\"\n[SfrReset]\n; values after reset\n") + c.entries +
                       "[SfrReset]\nReset = 0x9999 1 0\n");
    testing::internal::CaptureStderr();
    handler.Load(device, true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    DdfResetEntry entry;
    ASSERT_TRUE(handler.GetSfrReset(1, entry)) << c.entries;
    EXPECT_EQ(entry.name, c.name1);
    EXPECT_EQ(entry.address, c.address1);
    EXPECT_EQ(entry.size, c.size1);
    EXPECT_EQ(entry.value, c.value1);
    EXPECT_FALSE(handler.GetSfrReset(2, entry)) << "only the first [SfrReset] section is read";
  }
}

TEST_F(DdfHandlerTest, RegisterFilesAreFoundBesideTheDeviceFileAndLendItTheirInterrupts) {
  std::filesystem::create_directory(folder_ + "/sub");
  std::string device = Write("sub/d.ddf", "[SfrInclude]\nFile = regs.sfr\n");
  std::string registers = Write("sub/regs.sfr",
                                "[InterruptList]\nInterrupt0 = TIM4 8064 23\n"
                                "[Other]\nInterrupt1 = ELSEWHERE 0 0\n"
                                "[Sfr]\nsfr = \"TIM4_SR\"\n");
  EXPECT_EQ(Load(device), "");
  EXPECT_EQ(handler_.GetRegisterFileName(), registers);
  std::string text;
  EXPECT_TRUE(handler_.GetInterrupt(0, text));
  EXPECT_EQ(text, "TIM4 8064 23");
  EXPECT_EQ(Value("Other", "Interrupt1"), "<none>");

  // An absolute name is used as written.
  DbuDdfHandler absolute;
  std::string elsewhere = Write("d2.ddf", "[SfrInclude]\nFile = " + registers + "\n");
  testing::internal::CaptureStderr();
  absolute.Load(elsewhere, true);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(absolute.GetRegisterFileName(), registers);
}

TEST_F(DdfHandlerTest, AMissingRegisterFileIsReportedAndLeavesNoRegisterFile) {
  std::string device = Write("d.ddf", "[SfrInclude]\nFile = none.sfr\n[Memory]\nMemory0 = RAM Memory 0 7FF RW\n");
  EXPECT_EQ(Load(device, false), "");
  EXPECT_FALSE(handler_.HasRegisterFile());
  EXPECT_EQ(handler_.GetRegisterFileName(), "");
  EXPECT_TRUE(handler_.IsPresent());

  DbuDdfHandler reporting;
  testing::internal::CaptureStderr();
  reporting.Load(device, true);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Warning: The I/O register description file: " + folder_ + "/none.sfr \ndefined in the selected device "
            "description file: " + device + " \ndoes not exist.\n");
}

TEST_F(DdfHandlerTest, ADeviceFileWithoutRegistersIsNotItsOwnRegisterFile) {
  std::string device = Write("d.ddf", "[Sfr]\nnot a register\nsfr = \"late\"\n[SfrReset]\nReset = 0x10 1 0\n");
  Load(device);
  EXPECT_EQ(handler_.GetRegisterCount(), 0);
  EXPECT_FALSE(handler_.HasRegisterFile());
  DdfResetEntry entry;
  EXPECT_FALSE(handler_.GetSfrReset(0, entry));
}

TEST_F(DdfHandlerTest, ASecondLoadAddsAndTheFirstValuesWin) {
  Load(Write("one.ddf", "[ProgramStartAddress]\nStart = 0x8000\n[A]\nonly1 = x\n"));
  Load(Write("two.ddf", "[ProgramStartAddress]\nStart = 0x9000\n[A]\nonly2 = y\n"));
  EXPECT_EQ(Value("ProgramStartAddress", "Start"), "0x8000");
  EXPECT_EQ(Value("A", "only1"), "x");
  EXPECT_EQ(Value("A", "only2"), "y");
  EXPECT_EQ(handler_.GetDeviceFileName(), folder_ + "/two.ddf");
}

TEST_F(DdfHandlerTest, AMissingDeviceFileIsReportedWhenAskedAndFailsTheSessionCheck) {
  DbuDdfHandler empty;
  EXPECT_TRUE(empty.CheckDeviceFile());
  EXPECT_FALSE(empty.IsLoaded());

  std::string missing = folder_ + "/missing.ddf";
  EXPECT_EQ(Load(missing, false), "");
  std::string warning = "Warning: The device description file: " + missing +
                        " \ndefined on the Project->Options->Debugger page does not exist.";
  EXPECT_EQ(Load(missing, true), warning + "\n");
  EXPECT_FALSE(handler_.IsPresent());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(handler_.CheckDeviceFile());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), warning + " Unable to continue.\n");

  // A folder is no device file either.
  DbuDdfHandler folder;
  folder.Load(folder_, false);
  EXPECT_FALSE(folder.IsPresent());
}

TEST_F(DdfHandlerTest, AnIllegalMemoryDescriptionIsReportedWhenAsked) {
  std::string device = Write("m.ddf", "[Memory]\nMemory0 = RAM Memory 0 7FF RW 1 2 a=b\n");
  Load(device);
  DdfMemoryDescription area;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(handler_.GetMemory(0, area, false));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(handler_.GetMemory(0, area, true));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Warning: The memory information:   'RAM Memory 0 7FF RW 1 2 a=b'\ndefined in the selected device "
            "description file: " + device + "\nis illegal and will be ignored together with the remaining "
            "definitions.\nPlease correct the syntax, see definition in the file.\n");
  EXPECT_FALSE(handler_.GetMemory(1, area, true));

  // Other sections may stand for the memory and interrupt sections; the keys stay.
  Load(Write("n.ddf", "[Areas]\nMemory0 = ROM Memory 8000 FFFF R\n[Irq]\nInterrupt0 = NMI 8004 1023\n"));
  handler_.SetMemorySection("Areas");
  handler_.SetInterruptSection("Irq");
  EXPECT_TRUE(handler_.GetMemory(0, area, true));
  EXPECT_EQ(area.name, "ROM");
  std::string text;
  EXPECT_TRUE(handler_.GetInterrupt(0, text));
}

TEST_F(DdfHandlerTest, ALineBeyondTheLimitEndsTheFile) {
  std::string longValue(32765 - 4, 'v');
  std::string device = Write("long.ddf", "[A]\nk = " + longValue + "\nx = " + longValue + "w\nlost = 1\n");
  EXPECT_EQ(Load(device), "Warning: " + device + ":3: line longer than 32765 characters; the rest of the file is not read\n");
  EXPECT_EQ(Value("A", "k"), longValue);
  EXPECT_EQ(Value("A", "x"), "<none>");
  EXPECT_EQ(Value("A", "lost"), "<none>");
}

// Without the XML reader an XML description is refused whatever its name: read as a
// .ddf file it gave a warning per line and a device without anything.
TEST_F(DdfHandlerTest, AnXmlDescriptionIsRefusedByItsContent) {
  for (const char* name : {"dev.svd", "dev.ddf"}) {
    const std::string xml = Write(name, "\n  <?xml version=\"1.0\"?>\n<device><name>D</name></device>\n");
    EXPECT_EQ(Load(xml, true), "Warning: The device description file: " + xml +
                                   " is an XML device description, which this session does not read.\n");
    EXPECT_FALSE(handler_.IsPresent()) << name;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(handler_.CheckDeviceFile());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("is an XML device description"));
  }
}

// Last: the XML reader, once enabled, stays enabled for the whole process. The content
// chooses the reader: XML under a .ddf name goes to it, a .ddf file named .svd does not.
TEST_F(DdfHandlerTest, WithXmlDescriptionsOnOtherFilesGoToTheXmlReader) {
  GetXmlDeviceReader().Enable("on");
  std::string xml = Write("dev.ddf", "<device><name>D</name></device>");
  Load(xml);
  EXPECT_EQ(GetXmlDeviceReader().GetFileName(), xml);
  EXPECT_TRUE(handler_.HasRegisterFile());
  EXPECT_EQ(handler_.GetRegisterFileName(), xml);
  Load(Write("named.svd", "[A]\nk = 2\n"));
  EXPECT_EQ(Value("A", "k"), "2");

  DbuDdfHandler plain;
  std::string device = Write("dev.DDF", "[A]\nk = 1\n");
  testing::internal::CaptureStderr();
  plain.Load(device, false);
  testing::internal::GetCapturedStderr();
  std::string value;
  EXPECT_TRUE(plain.GetValue("A", "k", value));
}

TEST(DdfFreeFunctionsTest, ForwardToTheOneHandler) {
  EXPECT_EQ(&GetDdfHandler(), &GetDdfHandler());
  DdfSetExtraFlag(true);
  EXPECT_TRUE(DdfGetExtraFlag());
  EXPECT_TRUE(GetDdfHandler().GetExtraFlag());
  EXPECT_FALSE(DdfIsLoaded());
  EXPECT_TRUE(DdfCheckDeviceFile());
}

}  // namespace
