/*
 * Checks a drop-down's selection, header text, menu and row colours, and how a group keeps one
 * drop-down open at a time. Make assembles a complete drop-down from a short setup and records the
 * option names it publishes after the initial one. Tests then act through pointer handlers or the
 * enabled property, and read the outcome from the reactive values and from the scene objects. Row,
 * Menu and Header find those objects again through the hierarchy that Make lays down, so they
 * depend on its child names and order.
 */
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/Text.h"
#include "Support/PlayerLoopFixture.h"
#include "UI/GeneralElements/DropDown.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Companion {
namespace {

using ::testing::ElementsAre;
using Name = std::optional<std::string>;

// Four distinct colours, so that a row's tint alone tells which state it shows.
const Platform::Color NormalColor{0.1F, 0.1F, 0.1F, 1};
const Platform::Color SelectedColor{0.2F, 0.2F, 0.2F, 1};
const Platform::Color HoveredColor{0.3F, 0.3F, 0.3F, 1};
const Platform::Color PressedColor{0.4F, 0.4F, 0.4F, 1};

// A row: a tinted image with a caption label.
void BuildRow(Platform::GameObject& row, const std::string& caption) {
    row.AddComponent<Platform::RectTransform>().SetSizeDelta({300, 60});
    auto& image = row.AddComponent<Platform::Image>();
    Platform::GameObject& labelObject = row.CreateChild("Caption");
    labelObject.AddComponent<Platform::RectTransform>();
    auto& label = labelObject.AddComponent<Platform::Text>();
    label.SetText(caption);
    auto& view = row.AddComponent<DropDownItemView>();
    view.SetCaptionText(&label);
    view.SetColorGraphics(&image);
    view.SetColors(NormalColor, SelectedColor, HoveredColor, PressedColor);
}

// Tests fill this by position, as in {{"All", "News"}, 0, false}, so the order of the fields is
// part of its use. A defaultRow outside the rows, such as -1, means that no row starts selected.
struct DropDownSetup {
    std::vector<std::string> rows;
    int defaultRow = 0;
    bool canUnselect = true;
    bool overlay = false;
};

class DropDownTest : public Testing::PlayerLoopFixture {
protected:
    DropDownTest() {
        // The template row has an empty caption and sits under a parent that is then made
        // inactive, so it is not active in the scene itself. Make hands it to the collection view
        // as the pattern for rows.
        _template = &Platform::Instantiate([](Platform::GameObject& row) { BuildRow(row, ""); }, _templates);
        _templates.SetActive(false);
        _overlay.AddComponent<Platform::RectTransform>().SetSizeDelta({1080, 2400});
    }

    // Builds root, header, menu and rows inside the callback given to Instantiate, so the wiring
    // is complete by the time the object is returned. The header is created before the menu
    // because Header reads child 0. With a parent the drop-down goes under that object, otherwise
    // directly into the scene.
    DropDown& Make(const DropDownSetup& setup, Platform::GameObject* parent = nullptr) {
        const auto build = [&](Platform::GameObject& root) {
            root.AddComponent<Platform::RectTransform>().SetSizeDelta({300, 60});
            auto& dropDown = root.AddComponent<DropDown>();
            Platform::GameObject& headerObject = root.CreateChild("Header");
            headerObject.AddComponent<Platform::RectTransform>();
            auto& header = headerObject.AddComponent<Platform::Text>();
            Platform::GameObject& menu = root.CreateChild("Menu");
            menu.AddComponent<Platform::RectTransform>().SetAnchoredPosition({0, -200});
            auto& collection = menu.AddComponent<DropDownItemsCollectionView>();
            collection.SetContainer(&menu);
            collection.SetTemplate(_template->GetComponent<DropDownItemView>());
            std::vector<Platform::Ref<DropDownItemView>> rows;
            for (const std::string& caption : setup.rows) {
                Platform::GameObject& row = menu.CreateChild(caption);
                BuildRow(row, caption);
                rows.emplace_back(row.GetComponent<DropDownItemView>());
            }
            dropDown.SetPlaceholder("Choose");
            dropDown.SetCanUnselect(setup.canUnselect);
            dropDown.SetCaption(&header);
            dropDown.SetMenu(&menu);
            dropDown.SetItemsCollectionView(&collection);
            // Guards the index before it is used on the vector; the size is cast to int so that -1
            // compares as a negative number and not as a huge unsigned one.
            if (setup.defaultRow >= 0 && setup.defaultRow < static_cast<int>(rows.size())) {
                dropDown.SetDefaultItem(rows[static_cast<std::size_t>(setup.defaultRow)].Get());
            }
            dropDown.SetDefaultItems(rows);
            if (setup.overlay) {
                // The downcast holds because the fixture's constructor gave the overlay object a
                // RectTransform.
                dropDown.SetOverlayCanvas(&static_cast<Platform::RectTransform&>(_overlay.GetTransform()));
            }
        };
        Platform::GameObject& object =
            parent != nullptr ? Platform::Instantiate(build, *parent) : Platform::Instantiate(build, _scene);
        DropDown& dropDown = *object.GetComponent<DropDown>();
        // _names is shared by the drop-downs of a test, so it is emptied for the new one. Skip(1)
        // drops the value delivered on subscribing, which leaves the changes made by the test.
        // Earlier subscriptions stay alive, so acting on an older drop-down would still add names
        // here.
        _names.clear();
        _subscriptions.push_back(dropDown.SelectedOptionName().Skip(1).Subscribe(
            [this](const Name& name) { _names.push_back(name); }));
        return dropDown;
    }

    // Needs the menu to be a direct child of the drop-down, because the result of Menu is
    // dereferenced unchecked. The index runs over the collection's views, in the order of the
    // setup's rows.
    static DropDownItemView& Row(DropDown& dropDown, int index) {
        Platform::GameObject& menu = *Menu(dropDown);
        return *menu.GetComponent<DropDownItemsCollectionView>()->Views()[static_cast<std::size_t>(index)];
    }
    // Searches by name among direct children and returns null when there is no match, which is the
    // case while an open menu hangs under the overlay.
    static Platform::GameObject* Menu(DropDown& dropDown) {
        for (std::size_t child = 0; child < dropDown.GetGameObject().ChildCount(); ++child) {
            if (dropDown.GetGameObject().GetChild(child).Name() == "Menu") {
                return &dropDown.GetGameObject().GetChild(child);
            }
        }
        return nullptr;
    }
    static std::string Header(DropDown& dropDown) {
        return dropDown.GetGameObject().GetChild(0).GetComponent<Platform::Text>()->GetText();
    }
    static void Click(DropDownItemView& row) {
        Platform::PointerEventData data;
        row.OnPointerClick(data);
    }

    Platform::SceneManager _scenes{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Test");
    Platform::GameObject& _templates = _scene.CreateGameObject("Templates");
    Platform::GameObject& _overlay = _scene.CreateGameObject("Overlay");
    Platform::GameObject* _template = nullptr;
    std::vector<Name> _names;
    std::vector<Platform::Disposable> _subscriptions;
};

TEST_F(DropDownTest, StartsWithTheDefaultRowSelectedAndTheMenuClosed) {
    DropDown& dropDown = Make({{"All", "News"}});

    EXPECT_EQ(dropDown.SelectedOption().Value(), 0);
    EXPECT_EQ(dropDown.SelectedOptionName().Value(), Name("All"));
    EXPECT_EQ(Header(dropDown), "All");
    EXPECT_TRUE(Row(dropDown, 0).IsSelected().Value());
    EXPECT_FALSE(Row(dropDown, 1).IsSelected().Value());
    EXPECT_FALSE(Menu(dropDown)->ActiveSelf());
}

TEST_F(DropDownTest, WithoutADefaultRowNothingIsSelectedAndThePlaceholderShows) {
    DropDown& dropDown = Make({{"All", "News"}, -1});

    // Before any selection the name is empty as an optional, unlike the empty string that an
    // unselection publishes.
    EXPECT_EQ(dropDown.SelectedOption().Value(), -1);
    EXPECT_EQ(dropDown.SelectedOptionName().Value(), std::nullopt);
    EXPECT_EQ(Header(dropDown), "Choose");
    Click(Row(dropDown, 1));
    EXPECT_EQ(Header(dropDown), "News");
}

TEST_F(DropDownTest, ClickingTheSelectedRowUnselectsOnlyWhenAllowed) {
    DropDown& free = Make({{"All", "News"}});
    Click(Row(free, 0));
    EXPECT_EQ(free.SelectedOption().Value(), -1);
    // Unselecting gives index -1 and an empty string, and the header falls back to the
    // placeholder. The second click selects the row again, so two names are recorded.
    EXPECT_EQ(free.SelectedOptionName().Value(), Name(""));
    EXPECT_EQ(Header(free), "Choose");
    Click(Row(free, 0));
    EXPECT_EQ(free.SelectedOption().Value(), 0);
    EXPECT_THAT(_names, ElementsAre(Name(""), Name("All")));

    // Make has emptied _names, so the click on the selected row is seen to publish nothing. Moving
    // to the other row publishes one name, with no blank in between.
    DropDown& fixed = Make({{"All", "News"}, 0, false});
    Click(Row(fixed, 0));
    EXPECT_EQ(fixed.SelectedOption().Value(), 0);
    EXPECT_TRUE(_names.empty());
    Click(Row(fixed, 1));
    EXPECT_THAT(_names, ElementsAre(Name("News")));
}

// Two rows with one caption: moving between them is a selection, so the
// name stays; only a real unselection blanks it.
TEST_F(DropDownTest, RowsWithTheSameCaptionKeepTheName) {
    DropDown& dropDown = Make({{"All", "Bonus", "Bonus"}, 1});

    Click(Row(dropDown, 2));
    EXPECT_EQ(dropDown.SelectedOption().Value(), 2);
    EXPECT_EQ(dropDown.SelectedOptionName().Value(), Name("Bonus"));
    EXPECT_EQ(Header(dropDown), "Bonus");
    Click(Row(dropDown, 2));
    EXPECT_EQ(dropDown.SelectedOption().Value(), -1);
    EXPECT_EQ(dropDown.SelectedOptionName().Value(), Name(""));
}

TEST_F(DropDownTest, AddedOptionsTakeTheNextIndexes) {
    // The one default row takes index 0, so the added rows get 1 and 2.
    DropDown& dropDown = Make({{"All"}});
    DropDownItemView* first = dropDown.AddOption("Casino A");
    DropDownItemView* second = dropDown.AddOption("Casino B");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Id(), 1);
    EXPECT_EQ(second->Id(), 2);

    Click(*second);
    EXPECT_EQ(dropDown.SelectedOption().Value(), 2);
    EXPECT_EQ(Header(dropDown), "Casino B");
    // Rows show their caption while the menu is open.
    dropDown.IsEnabled().SetValue(true);
    EXPECT_EQ(second->GetGameObject().GetComponentInChildren<Platform::Text>(true)->GetText(), "Casino B");
    EXPECT_TRUE(second->IsSelected().Value());
    EXPECT_FALSE(Row(dropDown, 0).IsSelected().Value());
    // The number is the option's index, so 1 hides the first added row and not the default one.
    dropDown.SetActiveOption(1, false);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
}

TEST_F(DropDownTest, TheHeaderOpensAndClosesTheMenuOverTheOverlay) {
    DropDown& dropDown = Make({{"All"}, 0, true, true});
    Platform::GameObject& menu = *Menu(dropDown);
    // The world position is noted before the menu moves to another parent; it must stay the same
    // under the overlay. The menu reference is also taken now, since Menu would not find it once
    // it is open.
    const glm::vec3 place = menu.GetTransform().Position();
    Platform::PointerEventData tap;

    dropDown.OnPointerClick(tap);
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_EQ(menu.Parent(), &_overlay);
    EXPECT_EQ(menu.GetTransform().Position(), place);
    dropDown.OnPointerClick(tap);
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_EQ(menu.Parent(), &dropDown.GetGameObject());
}

TEST_F(DropDownTest, RowsTintByPointerAndSelection) {
    DropDown& dropDown = Make({{"All", "News"}});
    dropDown.IsEnabled().SetValue(true);
    // Row 1 is not the default, so it starts in the normal colour.
    DropDownItemView& row = Row(dropDown, 1);
    const auto& image = *row.GetGameObject().GetComponent<Platform::Image>();
    Platform::PointerEventData data;
    EXPECT_EQ(image.GetColor(), NormalColor);
    row.OnPointerEnter(data);
    EXPECT_EQ(image.GetColor(), HoveredColor);
    row.OnPointerDown(data);
    EXPECT_EQ(image.GetColor(), PressedColor);
    // The click selects the row, but the colour is compared after the pointer has left, so that
    // hover and press no longer hide the selected tint. Row 0 loses its selection at the same time
    // and returns to normal.
    row.OnPointerClick(data);
    row.OnPointerExit(data);
    EXPECT_EQ(image.GetColor(), SelectedColor);
    EXPECT_EQ(Row(dropDown, 0).GetGameObject().GetComponent<Platform::Image>()->GetColor(), NormalColor);
    // Unselecting is allowed by the default setup, so a second click on the row takes its tint
    // back to normal.
    Click(Row(dropDown, 1));
    EXPECT_EQ(image.GetColor(), NormalColor);
}

TEST_F(DropDownTest, AGroupKeepsOneOpenAndClosesAllWhenDisabled) {
    Platform::GameObject& groupObject = _scene.CreateGameObject("Group");
    // The group object stays inactive until both drop-downs and the group component are on it, so
    // they come up together.
    groupObject.SetActive(false);
    DropDown& first = Make({{"All"}}, &groupObject);
    DropDown& second = Make({{"All"}}, &groupObject);
    groupObject.AddComponent<DropDownsGroup>();
    groupObject.SetActive(true);
    Step();

    first.IsEnabled().SetValue(true);
    second.IsEnabled().SetValue(true);
    EXPECT_FALSE(first.IsEnabled().Value());
    EXPECT_TRUE(second.IsEnabled().Value());
    // Opening the first again shows that the rule works in both directions. It is also the one
    // left open, so its closing below is due to the group being disabled.
    first.IsEnabled().SetValue(true);
    EXPECT_FALSE(second.IsEnabled().Value());

    groupObject.SetActive(false);
    EXPECT_FALSE(first.IsEnabled().Value());
    EXPECT_FALSE(second.IsEnabled().Value());
}

} // namespace
} // namespace Companion
