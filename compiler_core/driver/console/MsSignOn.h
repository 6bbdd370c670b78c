// The sign-on banner: a line naming the maker, the language, the kind of tool, its version
// and its target, and a copyright line. The texts live in the setup object and are written
// through the console output stream, so they wait for the console's options, vanish with
// "silent" and become records in protocol mode.
#pragma once

#include <string>

class SuSetup;

class MsSignOn {
public:
  // Builds sign-on texts 1 to 3. With ZRN_INTERNAL__USE_FAKE_SIGNON set, the version reads
  // "?.??" and the years "this year and every year".
  static void Text(const std::string& language, SuSetup& setup, const std::string& kind, const std::string& target,
                   const std::string& version, const std::string& years);
  // Writes the texts, each line indented by three blanks, after an empty line.
  static void Print(SuSetup& setup);

  static void TextAndPrint(SuSetup& setup, const std::string& kind, const std::string& language,
                           const std::string& target, const std::string& version, const std::string& years);
  static void Compiler(SuSetup& setup, const std::string& language, const std::string& target,
                       const std::string& version, const std::string& years) {
    TextAndPrint(setup, "Compiler", language, target, version, years);
  }
};
