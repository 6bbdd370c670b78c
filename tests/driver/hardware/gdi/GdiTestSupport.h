// What the binding's tests share: a report sink that keeps the texts, a wrapper connected
// to a stand-in library in a connection mode, and the bytes of small STM8 programs.
#pragma once

#include "driver/hardware/gdi/TdGdiWrapper.h"
#include "tests/driver/hardware/gdi/StandInLibrary.h"

#include <memory>
#include <string>
#include <vector>

struct KeptReports : TdGdiApi::ReportFunctor {
  std::vector<std::string> texts;
  void operator()(const std::string& text) override { texts.push_back(text); }
};

// A wrapper in `mode` connected to the stand-in for `mcu`; the journal starts empty.
class ConnectedWrapper {
public:
  explicit ConnectedWrapper(int mode, const std::string& config = "", const std::string& mcu = "STM8S208RB")
      : library(mode == 2 ? "st7emu4.dll" : "stm_swim.dll"), wrapper(mode) {
    library.Configure(config);
    collector = std::make_unique<TdGdiApi::GdiWrapper::MessageCollector>(wrapper, reports);
    EXPECT_EQ(wrapper.Open(mcu, mode), 0);
    connected = wrapper.Connect();
    EXPECT_TRUE(connected);
    library.Journal();
  }
  ~ConnectedWrapper() { collector.reset(); }
  // The texts reported so far, handed over by ending the collector (a new one follows).
  std::vector<std::string> Reports() {
    collector.reset();
    std::vector<std::string> texts = std::move(reports.texts);
    reports.texts.clear();
    collector = std::make_unique<TdGdiApi::GdiWrapper::MessageCollector>(wrapper, reports);
    return texts;
  }
  // Places the bytes at the address and resets, so that PC starts at `pc` through the
  // reset vector.
  void LoadProgram(uint32_t pc, const std::vector<uint8_t>& code) {
    const std::vector<uint8_t> vector = {0x82, static_cast<uint8_t>(pc >> 16), static_cast<uint8_t>(pc >> 8),
                                         static_cast<uint8_t>(pc)};
    EXPECT_EQ(wrapper.Download({{0x8000, vector}, {pc, code}}), 0);
    EXPECT_EQ(wrapper.Reset(), 0);
    library.Journal();
  }

  StandInLibrary library;
  TdGdiApi::GdiWrapper wrapper;
  KeptReports reports;
  std::unique_ptr<TdGdiApi::GdiWrapper::MessageCollector> collector;
  bool connected = false;
};
