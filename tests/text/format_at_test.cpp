#include "text/format_at.h"

#include <gtest/gtest.h>

namespace tarvek {
namespace {

struct FormatCase {
  const char* text;
  std::vector<std::string> args;
  const char* expected;
};

TEST(FormatAt, FillsMarksInOrder) {
  const FormatCase cases[] = {
      {"linia @, kod @", {"3", "12"}, "linia 3, kod 12"},
      {"linia @, kod @", {"3"}, "linia 3, kod @"},
      {"linia @, kod @", {}, "linia @, kod @"},
      {"linia @", {"3", "12", "99"}, "linia 3"},
      // An "@" brought in by an argument is not a mark; the next argument goes
      // to the next mark of the text itself.
      {"@ i @", {"a@b", "c"}, "a@b i c"},
      {"@@", {"@", "x"}, "@x"},
      {"Niewłaściwy format pliku @", {"C:\\Dane\\dom.TVK"}, "Niewłaściwy format pliku C:\\Dane\\dom.TVK"},
      {"", {"x"}, ""},
      {"@", {""}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAt(c.text, c.args), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace tarvek
