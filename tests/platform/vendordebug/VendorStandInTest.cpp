// The stand-in vendor library on its own: its configuration reader and what its entries
// do with input a caller should not send (null records, garbage commands, blocks outside
// every range): a clear refusal with a message, never a crash.
#include "platform/vendordebug/GdiRecords.h"
#include "platform/vendordebug/VdConfig.h"
#include "tests/driver/hardware/gdi/StandInLibrary.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

TEST(VendorConfig, ReadsEntriesAndFaultsAndNamesTheLinesItCannotRead) {
  vendordebug::VdConfig config;
  const auto errors = vendordebug::ParseConfig(
      "# a comment\n"
      "version 0x135\n"
      "throttle 2000\n"
      "fault refuse \"mcuoption -set\" after 3 code 9 message no options today\n"
      "fault connection-lost always\n"
      "colour blue\n"
      "fault teleport\n"
      "version twelve\n"
      "fault read-back 0x80zz\n"
      "fault refuse \"unterminated\n"
      "download-support\n",
      config);
  EXPECT_THAT(errors, ElementsAre("line 6: unknown entry: colour", "line 7: unknown fault: teleport",
                                  "line 8: not a number: twelve", "line 9: not a number: 0x80zz",
                                  "line 10: unterminated quotes", "line 11: download-support takes one value"));
  EXPECT_EQ(config.version, 0x135u);
  EXPECT_EQ(config.throttle, 2000u);
  ASSERT_EQ(config.faults.size(), 2u);
  EXPECT_EQ(config.faults[0].argument, "mcuoption -set");
  EXPECT_EQ(config.faults[0].after, 3u);
  EXPECT_EQ(config.faults[0].code, 9u);
  EXPECT_EQ(config.faults[0].message, "no options today");
  EXPECT_EQ(config.faults[1].kind, vendordebug::VdFaultKind::ConnectionLost);
}

struct Entries {
  explicit Entries(StandInLibrary& library)
      : open(library.Bind<gdi::DiGdiOpenFn>("DiGdiOpen")),
        init(library.Bind<gdi::DiGdiInitIOFn>("DiGdiInitIO")),
        message(library.Bind<gdi::DiErrorGetMessageFn>("DiErrorGetMessage")),
        command(library.Bind<gdi::DiDirectCommandFn>("DiDirectCommand")),
        download(library.Bind<gdi::DiMemoryDownloadFn>("DiMemoryDownload")),
        status(library.Bind<gdi::DiExecGetStatusFn>("DiExecGetStatus")),
        map(library.Bind<gdi::DiMemoryGetMapFn>("DiMemoryGetMap")),
        read(library.Bind<gdi::DiMemoryAccessFn>("DiMemoryRead")),
        registers(library.Bind<gdi::DiGdiInitRegisterMapFn>("DiGdiInitRegisterMap")) {}
  std::string Message() const {
    const char* text = nullptr;
    return message(&text) == 0 && text ? text : "(none)";
  }
  gdi::DiGdiOpenFn open;
  gdi::DiGdiInitIOFn init;
  gdi::DiErrorGetMessageFn message;
  gdi::DiDirectCommandFn command;
  gdi::DiMemoryDownloadFn download;
  gdi::DiExecGetStatusFn status;
  gdi::DiMemoryGetMapFn map;
  gdi::DiMemoryAccessFn read;
  gdi::DiGdiInitRegisterMapFn registers;
};

TEST(VendorStandIn, RefusesBadInputWithAMessage) {
  StandInLibrary library("stm_swim.dll");
  Entries entries(library);
  const char* unknown[] = {"-mcuname", "STM8XYZ"};
  EXPECT_EQ(entries.open(294, 294, 2, unknown, nullptr), 1u);
  EXPECT_EQ(entries.Message(), "DiGdiOpen: unknown MCU STM8XYZ");
  EXPECT_EQ(entries.open(294, 294, 3, nullptr, nullptr), 1u);
  EXPECT_EQ(entries.command("trace set on", 0), 1u);
  EXPECT_EQ(entries.Message(), "DiDirectCommand: not connected");

  const char* good[] = {"-mcuname", "STM8S208RB"};
  ASSERT_EQ(entries.open(294, 294, 2, good, nullptr), 0u);
  EXPECT_EQ(entries.init(nullptr), 1u);
  const gdi::GdiCommSetup setup{8192, 1, "usb://usb"};
  ASSERT_EQ(entries.init(&setup), 0u);

  const struct {
    const char* command;
    const char* message;
  } commands[] = {
      {nullptr, "DiDirectCommand: no command"},
      {"", "empty command"},
      {"   ", "empty command"},
      {"mcuoption -list\nmcuoption -end", "a command is one line"},
      {"format c:", "unknown command format"},
      {"icdbreak -set CR 0x7 0", "icdbreak: no condition has CR 0x7"},
      {"icdbreak -set CR", "icdbreak: expected -set CR|BK1|BK2 VALUE 0"},
      {"icdbreak -set BK3 0x1 0", "icdbreak: no register BK3"},
      {"icdbreak -set BK1 -1 0", "icdbreak: expected -set CR|BK1|BK2 VALUE 0"},
      {"trace set on", "trace: only the emulator has it"},
      {"mcuoption -set ROP ON", "mcuoption -set without -begin"},
      {"mcuoption \xff\xfe", "mcuoption: expected -list, -show, -begin, -set NAME VALUE or -end"},
  };
  for (const auto& c : commands) {
    EXPECT_EQ(entries.command(c.command, 0), 1u) << (c.command ? c.command : "(null)");
    EXPECT_EQ(entries.Message(), c.message);
  }

  EXPECT_EQ(entries.download(0, 1, {}, nullptr), 1u);
  EXPECT_EQ(entries.Message(), "a download write outside init and terminate");
  ASSERT_EQ(entries.download(0, 0, {}, nullptr), 0u);
  gdi::GdiDownloadBlock block;
  block.count = 4;
  block.address = gdi::MakeAddress(0x27FFE);
  const uint8_t bytes[4] = {1, 2, 3, 4};
  EXPECT_EQ(entries.download(0, 1, block, bytes), 1u);
  EXPECT_THAT(entries.Message(), HasSubstr("reaches 0x28000, which cannot be programmed"));
  block.address = gdi::MakeAddress(0x4800);
  EXPECT_EQ(entries.download(0, 1, block, bytes), 1u);
  EXPECT_EQ(entries.Message(), "option bytes are programmed with mcuoption");
  block.address = gdi::MakeAddress(0x8000);
  EXPECT_EQ(entries.download(0, 1, block, nullptr), 1u);
  EXPECT_EQ(entries.download(0, 9, {}, nullptr), 1u);

  EXPECT_EQ(entries.status(nullptr), 1u);
  EXPECT_EQ(entries.map(nullptr), 1u);
  gdi::GdiMemoryMapRequest request{5, nullptr};
  EXPECT_EQ(entries.map(&request), 1u);
  EXPECT_EQ(entries.read(gdi::MakeAddress(0), nullptr, 3), 1u);
  gdi::GdiValue values[2];
  EXPECT_EQ(entries.read(gdi::MakeAddress(0x5800), values, 2), 5u) << "unmapped";
  const gdi::GdiRegisterMapEntry wrongName[] = {{"PC", 0, 0}, {"R9", 1, 0}};
  EXPECT_EQ(entries.registers(2, wrongName, 0), 1u);
  EXPECT_EQ(entries.Message(), "DiGdiInitRegisterMap: unknown register R9");
  const gdi::GdiRegisterMapEntry nullName[] = {{nullptr, 0, 0}};
  EXPECT_EQ(entries.registers(1, nullName, 0), 1u);
}

}  // namespace
