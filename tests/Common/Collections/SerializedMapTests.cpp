/*
 * Checks a two-way map that is stored as two parallel key lists and searched through two hash
 * maps. Loading fills the lists and then calls OnAfterDeserialize, which builds both lookups from
 * them. Adding a pair later changes the lookups alone, so the lists, which are what gets saved,
 * stay as they were loaded.
 */
#include "Common/Collections/SerializedMap.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Companion {
namespace {

// Counts the calls to the two hooks, so the tests can tell that loading and saving each reach them
// once.
class NameToId : public SerializedMap<std::string, int> {
public:
    int AfterLoadCalls = 0;
    int BeforeSaveCalls = 0;

protected:
    void OnAfterLoad() override { ++AfterLoadCalls; }
    void OnBeforeSave() override { ++BeforeSaveCalls; }
};

// Both lists must be in place before OnAfterDeserialize, since the lookups are built from what
// they hold at that moment.
NameToId Loaded(std::vector<std::string> keys1, std::vector<int> keys2) {
    NameToId map;
    map.Keys1() = std::move(keys1);
    map.Keys2() = std::move(keys2);
    map.OnAfterDeserialize();
    return map;
}

TEST(SerializedMapTest, LoadPairsOnlyAsManyEntriesAsTheShorterListHas) {
    NameToId map = Loaded({"a", "b", "c"}, {1, 2});

    EXPECT_EQ(map.Forward(), (std::unordered_map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(map.Reverse(), (std::unordered_map<int, std::string>{{1, "a"}, {2, "b"}}));
    EXPECT_EQ(map["b"], 2);
    EXPECT_EQ(map[1], "a");
    // "c" has no partner in the shorter list, so it is dropped. TryGet reports this as an empty
    // optional, while the index operator would throw.
    EXPECT_EQ(map.TryGet(std::string("c")), std::nullopt);
    EXPECT_EQ(map.TryGet(2), "b");
    EXPECT_EQ(map.AfterLoadCalls, 1);
}

TEST(SerializedMapTest, RepeatedKeyKeepsItsLastPairInEachDirectionSeparately) {
    // The pairs are a-1, b-2 and a-2. Forward, the last pair moves "a" from 1 to 2; in reverse it
    // moves 2 from "b" to "a", yet 1 still leads to "a". With repeated keys the two directions are
    // therefore not inverses of each other.
    NameToId map = Loaded({"a", "b", "a"}, {1, 2, 2});

    EXPECT_EQ(map.Forward(), (std::unordered_map<std::string, int>{{"a", 2}, {"b", 2}}));
    EXPECT_EQ(map.Reverse(), (std::unordered_map<int, std::string>{{1, "a"}, {2, "a"}}));
}

TEST(SerializedMapTest, MissingKeyThrowsKeyNotFoundNamingIt) {
    NameToId map = Loaded({"a"}, {1});

    try {
        (void)map["z"];
        FAIL();
    } catch (const Platform::KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "The given key 'z' was not present in the dictionary.");
    }
    EXPECT_THROW((void)map[7], Platform::KeyNotFoundException);
}

TEST(SerializedMapTest, AddWithAnyKeyPresentChangesNothing) {
    struct Case {
        std::string Key1;
        int Key2;
        std::string Message;
    };
    // One taken key is enough for a refusal, on either side. When both are taken, the message
    // names the first key.
    const std::vector<Case> cases = {
        {"a", 9, "An item with the same key has already been added. Key: a"},
        {"z", 1, "An item with the same key has already been added. Key: 1"},
        {"a", 1, "An item with the same key has already been added. Key: a"},
    };
    for (const auto& [key1, key2, message] : cases) {
        NameToId map = Loaded({"a"}, {1});
        try {
            map.Add(key1, key2);
            ADD_FAILURE() << key1 << " " << key2;
        } catch (const Platform::ArgumentException& error) {
            EXPECT_EQ(error.what(), message);
        }
        // Both directions are compared because "z" with 1 fails on the second key alone: storing
        // "z" before checking the 1 would leave half a pair behind.
        EXPECT_EQ(map.Forward(), (std::unordered_map<std::string, int>{{"a", 1}})) << key1 << " " << key2;
        EXPECT_EQ(map.Reverse(), (std::unordered_map<int, std::string>{{1, "a"}})) << key1 << " " << key2;
    }
}

TEST(SerializedMapTest, AddedPairIsLookedUpButNotSaved) {
    NameToId map = Loaded({"a"}, {1});

    map.Add("b", 2);
    map.OnBeforeSerialize();

    EXPECT_EQ(map["b"], 2);
    EXPECT_EQ(map[2], "b");
    EXPECT_EQ(map.Keys1(), std::vector<std::string>{"a"});
    EXPECT_EQ(map.Keys2(), std::vector<int>{1});
    EXPECT_EQ(map.BeforeSaveCalls, 1);
}

} // namespace
} // namespace Companion
