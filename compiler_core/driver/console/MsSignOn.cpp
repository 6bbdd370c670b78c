// Building and printing the sign-on texts.
#include "compiler_core/driver/console/MsSignOn.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/driver/SuSetup.h"
#include "compiler_core/util/GePrefixStreamAdaptor.h"
#include "compiler_core/util/GeTime.h"

#include <ostream>

namespace {

// Text composes the banner strings and stores them in the setup object, and Print reads them back
// from there, so Text has to run first, as TextAndPrint arranges.
constexpr char kCompanyName[] = "ZRN";

std::string BuildYear() {
  // The standard form of __DATE__ is "Mmm dd yyyy", so the last four characters are the year.
  std::string date = __DATE__;
  return date.substr(date.size() - 4);
}

}  // namespace

void MsSignOn::Text(const std::string& language, SuSetup& setup, const std::string& kind, const std::string& target,
                    const std::string& version, const std::string& years) {
  // An empty language or target drops out together with its blank or its " for "; "C/C++",
  // "Compiler", "1.2" and "STM8" end the line with "C/C++ Compiler V1.2 for STM8".
  std::string line = "ZRN ";
  if (!language.empty()) line += language + " ";
  line += kind + " V" + (GeUseFakeSignOn() ? "?.??" : version);
  if (!target.empty()) line += " for " + target;
  setup.SetSignOnText1(line);

  std::string range = years.empty() ? BuildYear() : years;
  if (GeUseFakeSignOn()) range = "this year and every year";
  if (range.compare(0, 9, "Copyright") == 0)
    setup.SetSignOnText2(range);
  else
    setup.SetSignOnText2("Copyright " + range + " " + kCompanyName + ".");

  // Without a variant, text 3 keeps what the setup object already held.
  if (const char* variant = setup.QueryVariant()) setup.SetSignOnText3(variant);
}

void MsSignOn::Print(SuSetup& setup) {
  std::ostream& stream = MsConsole::Instance().OutputStream();
  GePrefixStreamAdaptor indent(stream, "   ");
  stream << '\n' << setup.SignOnText1() << '\n' << setup.SignOnText2() << '\n';
  if (!setup.SignOnText4().empty()) stream << setup.SignOnText4() << '\n';
  if (!setup.SignOnText3().empty()) stream << setup.SignOnText3() << '\n';
}

void MsSignOn::TextAndPrint(SuSetup& setup, const std::string& kind, const std::string& language,
                            const std::string& target, const std::string& version, const std::string& years) {
  Text(language, setup, kind, target, version, years);
  Print(setup);
}
