#include "config/file_field_order.h"

#include <gtest/gtest.h>

#include <set>

#include "config/parameter_map.h"

namespace tarvek {
namespace {

TEST(FileFieldOrder, OrderAndMembers) {
  const auto& order = FileFieldOrder();
  ASSERT_EQ(order.size(), 134u);
  EXPECT_EQ(order.front(), "rgTrybKom");
  EXPECT_EQ(order[26], "edCipherKey");
  EXPECT_EQ(order[45], "edWyCzas1");
  EXPECT_EQ(order[61], "cbTestOnRing");
  EXPECT_EQ(order[62], "edWeOpis1");
  EXPECT_EQ(order[94], "cmWeRR1");
  EXPECT_EQ(order.back(), "cbPowrot8");
  std::set<std::string_view> unique(order.begin(), order.end());
  EXPECT_EQ(unique.size(), order.size());
  // Each map row that has an editor field is in the file; the phone list rows
  // travel separately.
  std::size_t mapped = 0;
  for (const auto& row : ParameterMap()) {
    const bool phoneList = row.Name.starts_with("cmSBOpis") || row.Name.starts_with("edStacja") ||
                           row.Name.starts_with("edSBNazwa");
    EXPECT_EQ(unique.count(row.Name), phoneList ? 0u : 1u) << row.Name;
    mapped += unique.count(row.Name);
  }
  EXPECT_EQ(mapped, 221u - 108u);
}

}  // namespace
}  // namespace tarvek
