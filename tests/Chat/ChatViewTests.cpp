/*
 * Builds the chat's view tree in a scene and runs it with the real presenter, list handler, chat
 * and repository over the loopback server. Messages enter the repository from history pages, live
 * additions or replies to sends, and the tests then look at the rows and bubbles of the open list.
 * What the list shows also flows back, as a read request to the server. Opening has a fixed order:
 * model and view are bound before the presenter is initialised and shown. The padding and picture
 * tests check layout sums without opening the chat.
 */
#include "Chat/Chat.h"
#include "Chat/ChatMessagesStream.h"
#include "Chat/ChatServerFixture.h"
#include "Chat/MessagesRepository.h"
#include "Chat/Views/ChatPresenter.h"
#include "Chat/Views/ChatView.h"
#include "Chat/Views/ChatViewBuilder.h"
#include "Chat/Views/MessagesListHandler.h"
#include "Db/ChatParameters/Impl/ChatParameters.h"
#include "Platform/Device/Screen.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"

#include <gtest/gtest.h>

namespace {

using Companion::ChatView;

TEST(ChatViewLiftTests, KeyboardHeightBecomesBottomPaddingInLayoutUnits) {
    // Keyboard and Screen are in screen pixels, Canvas and TopPadding in layout units. Expected is
    // the bottom padding in layout units.
    struct Case {
        int Keyboard;
        float Canvas;
        int Screen;
        float TopPadding;
        int Expected;
    };
    // The keyboard's share of the screen is carried over to the layout: 800 * 1600 / 2400 = 533.3,
    // cut to 533, plus the top padding 12.5 cut to 12, gives 545. One pixel comes to 0.67, which
    // is cut to 0 and counts as no keyboard, so the initial padding of 24 stays. A screen height
    // of 0 takes the same way out.
    const Case cases[] = {
        {800, 1600.0F, 2400, 12.5F, 533 + 12}, // the layout is two thirds of the screen
        {0, 1600.0F, 2400, 12.5F, 24},         // keyboard down: the initial padding
        {1, 1600.0F, 2400, 12.5F, 24},         // less than one layout unit lifts nothing
        {800, 1600.9F, 2400, 12.9F, 533 + 12}, // both heights are truncated
        {800, 1600.0F, 0, 12.5F, 24},          // no screen size known yet
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(ChatView::KeyboardBottomPadding(testCase.Keyboard, testCase.Canvas, testCase.Screen,
                                                  testCase.TopPadding, 24),
                  testCase.Expected)
            << testCase.Keyboard << " px on " << testCase.Screen;
    }
}

// Member order matters here: the canvas object comes from the scene, the view tree is built from
// the canvas object, and the list handler needs the view tree.
class ChatViewTests : public ChatTesting::ChatServerFixture {
protected:
    // Runs after the whole view tree has been built by the member initialisers. Screen and canvas
    // get their sizes here, before a test opens the chat or moves the input.
    ChatViewTests() {
        Platform::Screen::SetSize(1080, 2400);
        _canvasObject.AddComponent<Platform::RectTransform>().SetSizeDelta({1080, 1600});
        auto& canvas = _canvasObject.AddComponent<Platform::Canvas>();
        // Scaled by height: the layout is 1600 units high on a 2400-pixel screen.
        canvas.SetReferenceResolution({720, 1600});
        canvas.SetMatchWidthOrHeight(1);
        _view = _root.GetComponent<ChatView>();
        _view->Construct(_parameters, _logger);
    }
    // Lets go of the view side first, handler and presenter, and then of the chat and the stream.
    // The screen size is set through a static call and goes back to 0, so the next test does not
    // inherit it.
    ~ChatViewTests() override {
        _handler.Dispose();
        _presenter->Dispose();
        _chat->Dispose();
        _stream->Dispose();
        Platform::Screen::SetSize(0, 0);
    }

    // Opens the chat and returns when it is shown. Messages that should be there from the start
    // must be in the repository before this call.
    void Open() {
        _presenter->BindModel(std::static_pointer_cast<Companion::IChat>(_chat));
        _presenter->BindView(_view);
        _presenter->Initialize();
        _handler.Initialize();
        Platform::Task<> showing = _presenter->ShowAsync({});
        ASSERT_TRUE(StepUntil([&] { return showing.IsCompleted(); }, 200));
        // Rethrows a failure of ShowAsync, which completion alone would hide.
        showing.Result();
        Step(2);
    }

    // Adds messages to the server and pulls them into the repository until a call reports that
    // nothing older is left. With 19 messages and pages of 15 that is a page of 15, a page of 4
    // and a last call that returns false.
    void Hold(int count) {
        _server.AddMany(count);
        while (true) {
            Platform::Task<bool> loading = _repository->TryLoadMoreAsync({});
            Finish(loading);
            if (!loading.Result()) {
                break;
            }
        }
    }

    Platform::TweenRunner _runner{Loop()};
    Platform::SceneManager _scenes{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Chat");
    Platform::GameObject& _canvasObject = _scene.CreateGameObject("Canvas");
    Platform::GameObject& _root = Platform::Instantiate(Companion::ChatViewBuilder::Build, _canvasObject);
    ChatView* _view = nullptr;
    std::shared_ptr<Companion::ChatParameters> _parameters = std::make_shared<Companion::ChatParameters>();
    std::shared_ptr<Companion::MessagesRepository> _repository =
        std::make_shared<Companion::MessagesRepository>(_client, _textureProvider, _logger);
    std::shared_ptr<Companion::ChatMessagesStream> _stream =
        std::make_shared<Companion::ChatMessagesStream>(_client, _repository, _logger);
    std::shared_ptr<Companion::Chat> _chat =
        std::make_shared<Companion::Chat>(_client, _repository, _stream, _parameters, _logger);
    std::shared_ptr<Companion::ChatPresenter> _presenter =
        std::make_shared<Companion::ChatPresenter>(_parameters, _textureProvider, _logger);
    // _view is still null at this point, as the constructor's body sets it later, so the list view
    // is looked up through _root.
    Companion::MessagesListHandler _handler{_root.GetComponent<ChatView>()->MessagesListView()};
};

TEST_F(ChatViewTests, OpeningShowsEveryHeldMessageScrolledToTheNewestAndMarksItRead) {
    Hold(19);
    // One more came in live: the newest is unread until the list shows it.
    Platform::Task<> live = _repository->AddToEnd(
        _server.Add("web", "message 19").get<Companion::ChatMessageResponseSchema>(), {}, false);
    Finish(live);
    // Marking as read asks the server for its unread count first and sends nothing when that is 0,
    // so the server has to report one unread message.
    _server.SetUnreadCount(1);
    Open();

    Companion::MessagesListView& list = *_view->MessagesListView();
    EXPECT_EQ(list.Data().Count(), 20);
    // Rows count from 0 and server ids from 1: the newest message is row 19 and has id 20, the id
    // the read request must carry.
    EXPECT_EQ(list.LastVisibleItemIndex, 19);
    ASSERT_TRUE(Network([&] { return _server.Requests("/mobile/chat/read").size() == 1; }));
    EXPECT_EQ(nlohmann::json::parse(_server.Requests("/mobile/chat/read")[0].Body)["last_msg_id"], 20);

    // Gives a holder only for a row that is on screen, so a non-null result also confirms the
    // scroll position.
    auto* newest = list.GetItemViewsHolderIfVisible(19);
    ASSERT_NE(newest, nullptr);
    Companion::GeneralMessageView* item = newest->View();
    // A message whose sender is "web" goes into the manager's bubble, and the user's bubble of the
    // same row stays hidden.
    EXPECT_TRUE(item->ManagerMessageView()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(item->UserMessageView()->GetGameObject().ActiveSelf());
    EXPECT_EQ(item->ManagerMessageView()->Message(), "message 19");
}

TEST_F(ChatViewTests, LiveAndSentMessagesReachTheOpenListAndTheKeyboardLiftsIt) {
    Open();
    // The open's first history page (empty) has come back before anything
    // is sent, so it cannot hold the sent message too.
    ASSERT_TRUE(Network([&] {
        return _server.Requests("/mobile/chat/history").size() == 1 &&
               !_repository->ShouldShowLoading().Value();
    }));
    EXPECT_EQ(_view->MessagesListView()->Data().Count(), 0);

    Platform::Task<> sending = _chat->SendMessage("hello there", {});
    Finish(sending);
    sending.Result();
    Platform::Task<> live = _repository->AddToEnd(
        _server.Add("web", "how can I help?").get<Companion::ChatMessageResponseSchema>(), {}, false);
    Finish(live);
    // Two frames let the list take up both messages before its rows are looked at.
    Step(2);
    Companion::MessagesListView& list = *_view->MessagesListView();
    ASSERT_EQ(list.Data().Count(), 2);
    EXPECT_EQ(list.Data()[0].Message, "hello there");
    auto* own = list.GetItemViewsHolderIfVisible(0);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->View()->UserMessageView()->GetGameObject().ActiveSelf());

    auto* layout = _root.GetComponentInChildren<Platform::VerticalLayoutGroup>();
    ASSERT_NE(layout, nullptr);
    _view->MoveInput(800);
    // The keyboard's part of this is 533 units. The remaining 12 are the layout's own top padding,
    // cut to a whole number.
    EXPECT_EQ(layout->Padding().Bottom, 545) << "800 px of a 2400 px screen over a 1600-unit layout";
    _view->MoveInput(0);
    EXPECT_EQ(layout->Padding().Bottom, Companion::ChatViewBuilder::InitialBottomPadding);
}

TEST_F(ChatViewTests, BubblePictureIsFittedIntoItsBoxKeepingItsProportions) {
    struct Case {
        int Width;
        int Height;
        float ExpectedWidth;
        float ExpectedHeight;
    };
    const float box = Companion::ChatViewBuilder::PreferredImageSize;
    // The longer side of the picture gets the full box and the other side follows in proportion:
    // 400 x 200 becomes a box wide and half a box high, 960 x 1920 the reverse. The square fills
    // the box on both sides.
    for (const Case& testCase :
         {Case{400, 200, box, box / 2}, Case{100, 100, box, box}, Case{960, 1920, box / 2, box}}) {
        Companion::ChatItem* bubble = _root.GetComponentInChildren<Companion::ChatItem>(true);
        ASSERT_NE(bubble, nullptr);
        auto texture = Platform::Texture2D::Create(testCase.Width, testCase.Height);
        bubble->SetSprite(
            Platform::Sprite::Create(texture, Platform::Rect{0, 0, static_cast<float>(testCase.Width),
                                                             static_cast<float>(testCase.Height)}));
        EXPECT_TRUE(bubble->ImageView()->GetGameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(bubble->ImageLayoutElement()->PreferredWidth(), testCase.ExpectedWidth);
        EXPECT_FLOAT_EQ(bubble->ImageLayoutElement()->PreferredHeight(), testCase.ExpectedHeight);
        // Taking the sprite away hides the picture, so each case starts from a hidden one and
        // shows that SetSprite turns it on.
        bubble->SetSprite(nullptr);
        EXPECT_FALSE(bubble->ImageView()->GetGameObject().ActiveSelf());
    }
}

} // namespace
