/*
 * Exercises ValueList, the list of "name=value" lines behind the configuration. Lookups ignore
 * case and take the first matching line, and a line without "=" is never found under any name.
 * Numbers parse as plain signed decimal, and bad text throws a ConversionError that carries the
 * text. The Add calls always append, while SetValue replaces, appends or removes the first line of
 * a name. Insert puts a line at a position and appends when the position is past the end.
 */
#include "config/value_list.h"

#include <gtest/gtest.h>

#include <limits>

#include "config/conversion_error.h"

namespace tarvek {
namespace {

class ValueListTest : public ::testing::Test {
 protected:
  // Duplicates, a line without "=", an "=" inside a value and an empty value.
  ValueList list_{{"Alpha=1", "naked line", "beta=x=y", "ALPHA=2", "Empty=", "Num=-42", "Bad=12a"}};
};

TEST_F(ValueListTest, ReadTextFirstLineWinsWithoutRegardToCase) {
  // "Alpha=1" comes before "ALPHA=2", so the first line wins.
  EXPECT_EQ(list_.ReadText("alpha"), "1");
  // The value is split at the first "=" only, so later ones stay in the value.
  EXPECT_EQ(list_.ReadText("BETA"), "x=y");
  EXPECT_EQ(list_.ReadText("Empty", "def"), "");
  EXPECT_EQ(list_.ReadText("missing", "def"), "def");
  // A whole line without "=" is not a name, so the default comes back.
  EXPECT_EQ(list_.ReadText("naked line", "def"), "def");
  EXPECT_TRUE(list_.Contains("EMPTY"));
  EXPECT_FALSE(list_.Contains("naked line"));
}

TEST_F(ValueListTest, ReadIntegerAndFlag) {
  EXPECT_EQ(list_.ReadInteger("Num", 7), -42);
  EXPECT_EQ(list_.ReadInteger("missing", 7), 7);
  EXPECT_TRUE(list_.ReadFlag("alpha", false));
  EXPECT_TRUE(list_.ReadFlag("missing", true));
  EXPECT_FALSE(list_.ReadFlag("missing", false));
  // Any nonzero number reads as true, not only 1.
  EXPECT_TRUE(ValueList({"cbRoaming=7"}).ReadFlag("cbRoaming"));
  EXPECT_FALSE(ValueList({"cbRoaming=0"}).ReadFlag("cbRoaming", true));
}

TEST(ValueListParse, DecimalAcceptsOnlySignAndDigits) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"+5", true, 5},
      {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
      {"9223372036854775808", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"+-1", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"0x10", false, 0},
      {"$10", false, 0},
      {"1.5", false, 0},
      {"abc", false, 0},
  };
  for (const auto& c : cases) {
    std::int64_t value = 0;
    // When parsing fails, only the result is checked and the value is left unchecked.
    EXPECT_EQ(ParseDecimal(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST_F(ValueListTest, ConversionErrorCarriesTheValue) {
  try {
    list_.ReadInteger("bad", 0);
    FAIL() << "no conversion error";
  } catch (const ConversionError& e) {
    EXPECT_EQ(e.value(), "12a");
    // The message quotes the rejected text.
    EXPECT_STREQ(e.what(), "'12a' nie jest poprawną wartością całkowitą");
  }
  // An empty value is present, so no default applies, and an empty text is not a valid flag, which
  // makes the read throw.
  EXPECT_THROW(list_.ReadFlag("Empty", true), ConversionError);
  // The test requires the error for "x=y" to be catchable as std::runtime_error.
  EXPECT_THROW(list_.ReadInteger("beta"), std::runtime_error);
}

TEST(ValueListAdd, AppendsWithoutReplacing) {
  ValueList list;
  list.AddText("a", "x");
  list.AddInteger("a", -5);
  list.AddFlag("f", true);
  list.AddFlag("g", false);
  list.AddInteger("big", std::numeric_limits<std::int64_t>::min());
  // Lines come in call order and a repeated name is kept, so the first "a" still reads as "x".
  const std::vector<std::string> expected = {"a=x", "a=-5", "f=1", "g=0", "big=-9223372036854775808"};
  EXPECT_EQ(list.lines(), expected);
  EXPECT_EQ(list.ReadText("A"), "x");
}

TEST(ValueListSetValue, Table) {
  struct Case {
    const char* name;
    const char* value;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> start = {"Key=old", "x", "key=second", "Other=o"};
  const Case cases[] = {
      // Replaces the first line of that name, keeping its spelling and place.
      {"KEY", "new", {"Key=new", "x", "key=second", "Other=o"}},
      // Appends when the name is missing.
      {"Fresh", "v", {"Key=old", "x", "key=second", "Other=o", "Fresh=v"}},
      // An empty value removes the first line of that name only.
      {"key", "", {"x", "key=second", "Other=o"}},
      // Removing a missing name changes nothing; a line without "=" never matches.
      {"nothing", "", start},
      {"x", "", start},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh copy of `start`.
    ValueList list(start);
    list.SetValue(c.name, c.value);
    EXPECT_EQ(list.lines(), c.expected) << c.name << "=" << c.value;
  }
}

TEST(ValueListInsert, PositionsAndClear) {
  ValueList list({"b=2"});
  list.Insert(0, "a=1");
  // Position 99 is past the end of a two-line list, so the line is appended.
  list.Insert(99, "c=3");
  EXPECT_EQ(list.lines(), (std::vector<std::string>{"a=1", "b=2", "c=3"}));
  EXPECT_EQ(list.size(), 3u);
  list.clear();
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace tarvek
