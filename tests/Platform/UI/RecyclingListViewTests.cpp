/*
 * Checks a scrolling list that keeps view holders only for the items on screen and reuses them as
 * it moves. A test adapter holds item ids next to the list and changes them before it tells the
 * list, because the list binds holders during the call and reads the ids back. The tests scroll,
 * insert, remove, resize and reset, then compare the visible indexes, the holders' screen
 * positions and the scroll position with sums worked out from the item sizes.
 */
#include "EventTestSupport.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/UI/RecyclingListView.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Platform;
using ::testing::ElementsAre;

constexpr glm::vec2 Centre{540, 1200};

// Keeps the id it was last bound to, so a test can tell a holder that was moved to another item
// but not bound again. Ids count up from 0, so -1 means not bound yet.
class ItemHolder : public RecyclingListViewsHolder {
public:
    int collected = 0;
    // The item id shown.
    int shown = -1;

protected:
    void CollectViews() override { ++collected; }
};

// Items 100 high by default; sizes set in `measured` are what measuring
// reports for those items. `data` holds the item ids, kept in step with the
// list the way a data source does.
class TestList : public RecyclingListAdapter<ItemHolder> {
public:
    std::vector<int> data;
    // Grows with each new item and is not set back by Reset, so an id names one item even after
    // its index has shifted.
    int nextId = 0;
    // Counts the holders made, which the scrolling test uses to show that they are reused.
    int created = 0;

    void Reset(int count) {
        data.clear();
        for (int index = 0; index < count; ++index) {
            data.push_back(nextId++);
        }
        // Comes after the ids are in place, since holders are bound within this call and
        // UpdateViewsHolder looks up their ids.
        ResetItems(count);
    }
    void Insert(int index, int count, bool endEdgeStationary, bool keepVelocity) {
        for (int offset = 0; offset < count; ++offset) {
            // The offset keeps the new ids in rising order; inserting each at the same index would
            // reverse them.
            data.insert(data.begin() + index + offset, nextId++);
        }
        InsertItems(index, count, endEdgeStationary, keepVelocity);
    }
    void Remove(int index, int count, bool endEdgeStationary) {
        // Erasing does no range check of its own, so the index and count must lie within the data.
        // Tests of bad arguments call the list's own methods directly instead.
        data.erase(data.begin() + index, data.begin() + index + count);
        RemoveItems(index, count, endEdgeStationary, false);
    }

    // Item indexes in the order they were bound. A test clears it and later checks that it is
    // still empty to show that no holder was touched.
    std::vector<int> binds;
    std::vector<double> positions;
    // Keyed by item index and not by id, so the entries do not follow their items when something
    // is inserted above.
    std::map<int, float> measured;

protected:
    std::unique_ptr<ItemHolder> CreateViewsHolder(int itemIndex) override {
        ++created;
        auto holder = std::make_unique<ItemHolder>();
        // Builds the holder's view from the item template, under the list's content.
        holder->Init(*ItemTemplate(), *Content(), itemIndex);
        return holder;
    }
    void UpdateViewsHolder(ItemHolder& holder) override {
        // Throws when the index is outside the data, which catches a list that has got out of step
        // with its source.
        holder.shown = data.at(static_cast<std::size_t>(holder.ItemIndex));
        binds.push_back(holder.ItemIndex);
        // Only items with an entry ask to be measured, so the others keep the default size of 100.
        if (measured.contains(holder.ItemIndex)) {
            RequestItemRemeasure(holder);
        }
    }
    float MeasureItemSize(RecyclingListViewsHolder& holder) override {
        const auto found = measured.find(holder.ItemIndex);
        return found == measured.end() ? 0 : found->second;
    }
    void OnScrollPositionChanged(double normalizedPosition) override {
        positions.push_back(normalizedPosition);
    }
};

// A list 400 × 1000 at the screen's centre: ten default items fill it.
class RecyclingListTest : public Testing::EventFixture {
protected:
    RecyclingListTest() {
        GameObject& view = Place(_canvasObject, "List", Centre, {400, 1000});
        GameObject& itemTemplate = Instantiate(
            [](GameObject& item) {
                item.AddComponent<RectTransform>().SetSizeDelta({400, 100});
            },
            view);
        // The template is set before Init, and its height of 100 is the size items have until they
        // are measured or resized.
        _list = &view.AddComponent<TestList>();
        _list->SetItemTemplate(&itemTemplate);
        _list->Init();
    }

    // Item indexes of the visible holders, checked against what they show.
    std::vector<int> Visible() const {
        std::vector<int> indexes;
        for (int index = 0; index < _list->VisibleItemsCount(); ++index) {
            ItemHolder* holder = _list->GetItemViewsHolder(index);
            // A reused holder that was not bound again would still show the id of its former item.
            EXPECT_EQ(holder->shown, _list->data.at(static_cast<std::size_t>(holder->ItemIndex)));
            EXPECT_TRUE(holder->Root()->ActiveSelf());
            indexes.push_back(holder->ItemIndex);
        }
        return indexes;
    }

    // The screen y of the top edge of the holder showing `itemIndex`.
    float ScreenTop(int itemIndex) const {
        ItemHolder* holder = _list->GetItemViewsHolderIfVisible(itemIndex);
        EXPECT_NE(holder, nullptr);
        // Corner 1 is the top left. A missing holder has already been reported above, and
        // returning 0 lets the test go on without using a null pointer.
        return holder == nullptr ? 0 : holder->RootRect()->GetWorldCorners()[1].y;
    }

    // Spare holders stay under the content but are switched off, so the active children must match
    // the visible items exactly.
    int ActiveChildren() const {
        int active = 0;
        const GameObject& content = _list->Content()->GetGameObject();
        for (std::size_t index = 0; index < content.ChildCount(); ++index) {
            active += content.GetChild(index).ActiveSelf() ? 1 : 0;
        }
        return active;
    }

    TestList* _list = nullptr;
};

TEST_F(RecyclingListTest, OnlyTheVisibleItemsHaveHolders) {
    _list->Reset(1000);
    EXPECT_THAT(Visible(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
    // The list is centred at y 1200 and is 1000 high, so its top edge is at 1700.
    EXPECT_EQ(ScreenTop(0), 1700);

    // Scroll through the whole list a third of a screen per frame.
    std::set<int> seen;
    for (int frame = 0; frame < 300; ++frame) {
        // Position 1 is the top and 0 the bottom; dividing by 299 makes the first and last frames
        // hit both ends exactly.
        _list->SetVerticalNormalizedPosition(1 - frame / 299.0f);
        Step();
        const std::vector<int> visible = Visible();
        ASSERT_FALSE(visible.empty());
        const double top = _list->ScrollPosition();
        // Exactly the items crossing the viewport, in order.
        EXPECT_EQ(visible.front(), static_cast<int>(top / 100));
        // At a scroll position of 331 the view reaches 1331: the first item is 3 and the last is
        // ceil(13.31) - 1 = 13. An item that starts exactly at the bottom edge does not count.
        EXPECT_EQ(visible.back(), std::min(999, static_cast<int>(std::ceil((top + 1000) / 100)) - 1));
        EXPECT_LE(_list->HolderCount(), _list->VisibleItemsCount() + RecyclingListView::MaxSpareHolders);
        EXPECT_EQ(ActiveChildren(), _list->VisibleItemsCount());
        seen.insert(visible.begin(), visible.end());
    }
    // Each frame moves about 331, less than the height of the view, so no item can be skipped.
    EXPECT_EQ(seen.size(), 1000U);
    // A view of 1000 touches at most 11 items of 100 at once, which leaves room for just two more
    // holders over the whole scroll.
    EXPECT_LE(_list->created, 13);
    EXPECT_THAT(Visible(), ElementsAre(990, 991, 992, 993, 994, 995, 996, 997, 998, 999));
}

TEST_F(RecyclingListTest, ScrollToPlacesThePivotOfTheItemInTheViewport) {
    struct Case {
        int item;
        float offset;
        float pivot;
        double scrollPosition;
    };
    _list->Reset(100);
    // The position is the item's start plus pivot times its size, minus offset times the view's
    // 1000. Item 50 centred gives 5000 + 50 - 500 = 4550. The result is kept between 0 and 10000 -
    // 1000, so item 99 stops at 9000 and item 2, which works out at -300, stops at 0.
    const std::vector<Case> cases = {
        {50, 0, 0, 5000},       // item top at the viewport top
        {50, 0.5f, 0.5f, 4550}, // item centre at the viewport centre
        {50, 1, 1, 4100},       // item bottom at the viewport bottom
        {99, 0, 0, 9000},       // as far as the content allows
        {2, 0.5f, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.item);
        // Set anew for each case to show that jumping to an item also stops the movement.
        _list->SetVelocity({0, 300});
        _list->ScrollTo(test.item, test.offset, test.pivot);
        EXPECT_DOUBLE_EQ(_list->ScrollPosition(), test.scrollPosition);
        EXPECT_EQ(_list->Velocity(), glm::vec2(0, 0));
        // Screen y grows upwards while item starts grow downwards, so the distance from the top of
        // the view is subtracted.
        const float expectedTop =
            1700 - static_cast<float>(_list->ItemStart(test.item) - test.scrollPosition);
        EXPECT_FLOAT_EQ(ScreenTop(test.item), expectedTop);
    }
    EXPECT_THROW(_list->ScrollTo(100), ArgumentOutOfRangeException);
}

TEST_F(RecyclingListTest, InsertAndRemoveKeepTheRightEdgeStill) {
    struct Case {
        const char* name;
        bool insert;
        int index;
        bool endEdgeStationary;
        // An item on screen before the change, its index after it, and how
        // far its holder moves on the screen (y up).
        int tracked;
        int trackedAfter;
        float screenShift;
    };
    // The list stands at 5000, showing items 50 to 59, and each change moves 500 worth of items.
    // With the end edge stationary the scroll position follows the change in content size;
    // otherwise it stays at 5000. Item 57 is tracked where items move up: from 700 below the top
    // it goes to 200 and stays in view, whereas item 53, only 300 below, would leave it.
    const std::vector<Case> cases = {
        {"insert above, end edge stationary", true, 0, true, 53, 58, 0},
        {"insert above, start edge stationary", true, 0, false, 53, 58, -500},
        {"remove above, end edge stationary", false, 0, true, 53, 48, 0},
        {"remove above, start edge stationary", false, 0, false, 57, 52, 500},
        {"insert below, start edge stationary", true, 80, false, 53, 53, 0},
        {"insert below, end edge stationary", true, 80, true, 57, 57, 500},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        _list->Reset(100);
        _list->ScrollTo(50);
        Step();
        const float before = ScreenTop(test.tracked);
        // Remembered so that the index after the change is proved to belong to the same item.
        const int trackedId = _list->data[static_cast<std::size_t>(test.tracked)];
        if (test.insert) {
            _list->Insert(test.index, 5, test.endEdgeStationary, false);
        } else {
            _list->Remove(test.index, 5, test.endEdgeStationary);
        }
        EXPECT_EQ(_list->data[static_cast<std::size_t>(test.trackedAfter)], trackedId);
        EXPECT_FLOAT_EQ(ScreenTop(test.trackedAfter), before + test.screenShift);
        // The next frame must not shift the items again or undo the correction.
        Step();
        EXPECT_FLOAT_EQ(ScreenTop(test.trackedAfter), before + test.screenShift);
        EXPECT_EQ(_list->ItemsCount(), test.insert ? 105 : 95);
        const std::vector<int> visible = Visible();
        EXPECT_TRUE(std::is_sorted(visible.begin(), visible.end()));
        EXPECT_LE(_list->HolderCount(), _list->VisibleItemsCount() + RecyclingListView::MaxSpareHolders);
    }
}

TEST_F(RecyclingListTest, ChangesKeepTheVelocityOnlyWhenAsked) {
    _list->Reset(100);
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        // Set again in each round, because the round before may have stopped the movement.
        _list->SetVelocity({0, 400});
        _list->Insert(100, 1, false, keep);
        EXPECT_EQ(_list->Velocity().y, keep ? 400 : 0);
    }
}

TEST_F(RecyclingListTest, MeasuredItemsMoveTheItemsBelowThem) {
    // Must be filled before Reset, which binds and measures the visible items straight away.
    _list->measured = {{1, 250}, {3, 40}};
    _list->Reset(20);
    EXPECT_FLOAT_EQ(_list->ItemSize(1), 250);
    EXPECT_FLOAT_EQ(_list->ItemSize(3), 40);
    EXPECT_DOUBLE_EQ(_list->ItemStart(4), 100 + 250 + 100 + 40);
    // Eighteen items keep the default of 100, and the two measured ones add 290.
    EXPECT_DOUBLE_EQ(_list->ContentSize(), 18 * 100 + 250 + 40);
    // Item 9 now starts at 990, item 10 at 1090, below the viewport.
    EXPECT_EQ(Visible().back(), 9);
    EXPECT_FLOAT_EQ(ScreenTop(4), 1700 - 490);
}

TEST_F(RecyclingListTest, ResetToNothingAndBadArgumentsLeaveTheListSound) {
    _list->Reset(30);
    _list->ScrollTo(20);
    // Emptying a scrolled list must also bring the scroll position back to 0, as there is nothing
    // left to be scrolled past.
    _list->Reset(0);
    EXPECT_EQ(_list->VisibleItemsCount(), 0);
    EXPECT_EQ(_list->ScrollPosition(), 0);
    EXPECT_LE(_list->HolderCount(), RecyclingListView::MaxSpareHolders);

    _list->Reset(3);
    // With three items, 3 is still a valid place to insert and 4 is not. Removing two from index 2
    // would run past the end.
    EXPECT_THROW(_list->InsertItems(4, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(_list->RemoveItems(2, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(_list->ResetItems(-1), ArgumentOutOfRangeException);
    // The arguments must be refused before anything changes, so count and visible items are as
    // before.
    EXPECT_EQ(_list->ItemsCount(), 3);
    EXPECT_THAT(Visible(), ElementsAre(0, 1, 2));
}

// A chat appends below the view all the time: the holders on screen stay
// bound and placed as they are, while a change that moves them rebinds.
TEST_F(RecyclingListTest, ChangesBelowTheViewLeaveTheBoundHoldersAlone) {
    _list->Reset(100);
    _list->ScrollTo(50);
    Step();
    const float top = ScreenTop(52);
    // Drops the binds made by the reset and the jump, so only those caused by the changes below
    // are left to see.
    _list->binds.clear();
    for (int count = 0; count < 5; ++count) {
        _list->Insert(_list->ItemsCount(), 1, false, true);
        // The new item lies far below the view, so resizing it must not move the holders on screen
        // either.
        _list->SetItemSize(_list->ItemsCount() - 1, 140);
        Step();
    }
    _list->Remove(80, 2, false);
    EXPECT_THAT(_list->binds, ::testing::IsEmpty());
    EXPECT_FLOAT_EQ(ScreenTop(52), top);

    // One inserted above it pushes it down by a default item.
    _list->Insert(51, 1, false, true);
    // The item that was 52 is now 53, and it sits 100 lower on a screen where y grows upwards.
    EXPECT_FLOAT_EQ(ScreenTop(53), top - 100);
    EXPECT_THAT(Visible(), ElementsAre(50, 51, 52, 53, 54, 55, 56, 57, 58, 59));
    _list->ScrollTo(_list->ItemsCount() - 1);
    EXPECT_EQ(Visible().back(), _list->ItemsCount() - 1);
    // The size set while the item was out of view must have followed it through the removal and
    // insertion above it.
    EXPECT_FLOAT_EQ(_list->ItemSize(_list->ItemsCount() - 1), 140);
}

TEST_F(RecyclingListTest, ReportsTheScrollPositionAfterFramesThatMovedIt) {
    _list->Reset(100);
    Step();
    // Discards whatever the first frame reported, so the next frames show that a list at rest
    // reports nothing.
    _list->positions.clear();
    Step(3);
    EXPECT_TRUE(_list->positions.empty());

    // Item 90 starts at 9000, which is as far as 100 items in a view of 1000 can scroll, so the
    // reported position is 0.
    _list->ScrollTo(90);
    Step();
    _list->SetVerticalNormalizedPosition(0.5f);
    Step();
    EXPECT_THAT(_list->positions, ElementsAre(0, 0.5));
}

} // namespace

// The item tops are kept up to date from the first item a change moved;
// after every kind of change, at the start, the middle and the end, with
// sizes of their own and a spacing, they must equal a sum from the top.
TEST_F(RecyclingListTest, ItemTopsAfterEveryChangeEqualASumFromTheTop) {
    // A plain model of the list: the size of each item in order. The helpers below change the list
    // and this vector together.
    std::vector<float> sizes;
    float spacing = 0;
    const auto check = [&](const std::string& step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(_list->ItemsCount(), static_cast<int>(sizes.size()));
        double position = 0;
        for (std::size_t index = 0; index < sizes.size(); ++index) {
            // Compared exactly, without a tolerance: a list updated from the middle must reach the
            // same value as a full sum from the top.
            EXPECT_EQ(_list->ItemStart(static_cast<int>(index)), position) << "item " << index;
            position += sizes[index] + spacing;
        }
        // Spacing lies only between items, so the one added after the last is taken off again, and
        // an empty list has size 0.
        EXPECT_EQ(_list->ContentSize(), sizes.empty() ? 0.0 : position - spacing);
        for (int visible : Visible()) {
            // Screen positions are floats, so unlike the item tops they are compared with a small
            // tolerance.
            EXPECT_NEAR(ScreenTop(visible), 1700 + _list->ScrollPosition() - _list->ItemStart(visible), 0.01);
        }
    };
    const auto resize = [&](int index, float size) {
        _list->SetItemSize(index, size);
        sizes[static_cast<std::size_t>(index)] = size;
    };
    const auto insert = [&](int index, int count) {
        _list->Insert(index, count, false, false);
        // New items start at the default size of 100, whatever sizes their neighbours were given.
        sizes.insert(sizes.begin() + index, static_cast<std::size_t>(count), 100.0f);
    };
    const auto remove = [&](int index, int count) {
        _list->Remove(index, count, false);
        sizes.erase(sizes.begin() + index, sizes.begin() + index + count);
    };

    _list->Reset(40);
    sizes.assign(40, 100.0f);
    for (int index = 0; index < 40; ++index) {
        // Gives seven different sizes from 10.3 to 212.5. Fractions that floats cannot hold
        // exactly would reveal sums made in another way.
        resize(index, 10.3f + static_cast<float>(index % 7) * 33.7f);
    }
    check("reset and sized");
    // Hides the fixture's Step within this test. No frame is run here, so the tops must be right
    // as soon as each change returns.
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps build on each other, so their order matters. The count goes from 40 to 49 through
    // the inserts, then down to 39 through the removals. The spacing of 6.25 is stored in the list
    // and the model at once and stays in force for the later steps, including those after the
    // reset. The last two take the list to empty and back to two items.
    const std::vector<Step> steps{
        {"insert at the start", [&] { insert(0, 3); }},
        {"insert in the middle", [&] { insert(20, 2); }},
        {"insert at the end", [&] { insert(static_cast<int>(sizes.size()), 4); }},
        {"resize at the start", [&] { resize(0, 77.7f); }},
        {"resize in the middle", [&] { resize(22, 5.5f); }},
        {"resize at the end", [&] { resize(static_cast<int>(sizes.size()) - 1, 301.1f); }},
        {"spacing", [&] { _list->SetSpacing(spacing = 6.25f); }},
        {"remove at the start", [&] { remove(0, 2); }},
        {"remove in the middle", [&] { remove(15, 5); }},
        {"remove at the end", [&] { remove(static_cast<int>(sizes.size()) - 3, 3); }},
        {"scrolled, insert above the view", [&] { _list->ScrollTo(25), insert(5, 1); }},
        {"scrolled, resize above the view", [&] { resize(3, 250.0f); }},
        {"scrolled, remove above the view", [&] { remove(2, 2); }},
        {"reset", [&] { _list->Reset(12), sizes.assign(12, 100.0f); }},
        {"insert after the reset", [&] { insert(6, 1); }},
        {"remove everything", [&] { remove(0, static_cast<int>(sizes.size())); }},
        {"insert into nothing", [&] { insert(0, 2); }},
    };
    for (const Step& step : steps) {
        step.change();
        check(step.name);
    }
}
