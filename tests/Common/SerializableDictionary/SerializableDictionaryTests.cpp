/*
 * Checks a dictionary that is saved as two parallel arrays, one of keys and one of values. Before
 * saving, the arrays are filled from the entries; after loading, the entries are rebuilt from the
 * arrays, which are then dropped. Wrapped values, JSON input and copying go through the same table
 * type.
 */
#include "Common/SerializableDictionary/SerializableDictionary.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace Companion {
namespace {

using Table = SerializableDictionary<std::string, int>;

struct WrappedInt : SerializableDictionaryStorage<int> {};
using WrappedTable = SerializableDictionary<std::string, int, WrappedInt>;

// Copying into an ordered map makes comparisons independent of the table's own enumeration order.
std::map<std::string, int> Entries(const Table& table) {
    return {table.begin(), table.end()};
}

// Arrays of equal length replace the content, and a repeated key keeps its last value, so A ends
// as 3. If an array is missing or the lengths differ, both the entries and the arrays stay as they
// were.
TEST(SerializableDictionaryTest, LoadRebuildsFromMatchingArraysOnly) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> keys;
        std::optional<std::vector<int>> values;
        std::map<std::string, int> expected;
        bool arraysDropped;
    };
    const Case cases[] = {
        {"duplicate keys keep the last value", {{"A", "B", "A"}}, {{1, 2, 3}}, {{"A", 3}, {"B", 2}}, true},
        {"two empty arrays", {{}}, {{}}, {}, true},
        {"lengths differ", {{"A", "B", "C"}}, {{1, 2}}, {{"Old", 9}}, false},
        {"keys missing", std::nullopt, {{1}}, {{"Old", 9}}, false},
        {"values missing", {{"A"}}, std::nullopt, {{"Old", 9}}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Table table;
        // This earlier entry tells the outcomes apart: it vanishes when a load is accepted, even
        // with two empty arrays, and survives when the load is refused.
        table["Old"] = 9;
        table.SetSavedForm(test.keys, test.values);
        table.OnAfterDeserialize();
        EXPECT_EQ(Entries(table), test.expected);
        EXPECT_EQ(!table.SavedKeys().has_value() && !table.SavedValues().has_value(), test.arraysDropped);
        if (!test.arraysDropped) {
            EXPECT_EQ(table.SavedKeys(), test.keys);
            EXPECT_EQ(table.SavedValues(), test.values);
        }
    }
}

TEST(SerializableDictionaryTest, SaveWritesEnumerationOrderAndLoadRestores) {
    Table table;
    table["One"] = 1;
    table["Two"] = 2;
    table["Three"] = 3;
    table.OnBeforeSerialize();
    ASSERT_TRUE(table.SavedKeys() && table.SavedValues());
    std::size_t index = 0;
    for (const auto& [key, value] : table) {
        // Position ties a key to its value, so both arrays must follow the same enumeration.
        EXPECT_EQ((*table.SavedKeys())[index], key);
        EXPECT_EQ((*table.SavedValues())[index], value);
        ++index;
    }
    EXPECT_EQ(table.size(), 3U);

    Table loaded;
    loaded.SetSavedForm(table.SavedKeys(), table.SavedValues());
    loaded.OnAfterDeserialize();
    EXPECT_EQ(Entries(loaded), Entries(table));
}

// The saved array holds wrapper objects with the value in their data field, while the table itself
// still hands out plain ints.
TEST(SerializableDictionaryTest, WrappedValuesAreSavedInNewWrappersAndUnwrapped) {
    WrappedTable table;
    table["A"] = 5;
    table.OnBeforeSerialize();
    ASSERT_EQ(table.SavedValues()->size(), 1U);
    EXPECT_EQ((*table.SavedValues())[0].data, 5);

    WrappedTable loaded;
    loaded.SetSavedForm(table.SavedKeys(), table.SavedValues());
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.at("A"), 5);
}

TEST(SerializableDictionaryTest, ReadsSavedFormFromJson) {
    Table table;
    table.FromJson(nlohmann::json::parse(R"({"m_keys": ["A", "B", "A"], "m_values": [1, 2, 3]})"));
    EXPECT_EQ(Entries(table), (std::map<std::string, int>{{"A", 3}, {"B", 2}}));

    Table untouched;
    // A missing value array is tolerated and leaves the table empty, whereas an element of the
    // wrong type throws.
    untouched.FromJson(nlohmann::json::parse(R"({"m_keys": ["A"]})"));
    EXPECT_TRUE(untouched.empty());
    EXPECT_THROW(table.FromJson(nlohmann::json::parse(R"({"m_keys": [1], "m_values": [1]})")),
                 nlohmann::json::exception);

    Table copy;
    // This entry must disappear, since copying replaces the content and does not merge.
    copy["Gone"] = 1;
    copy.CopyFrom(table);
    EXPECT_EQ(Entries(copy), Entries(table));
}

} // namespace
} // namespace Companion
