/*
 * Gives values to a registration and checks how they reach the constructor, matched by name or by
 * exact type, and which error follows when they do not fit. The tests register a class, build a
 * scope, resolve the class and look at the fields it filled. Wrong parameters surface at Resolve,
 * so Build succeeds in the error tests too. The last tests cover factories: one that reads
 * parameters itself, and std::function types that are registered and resolved like services.
 */
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "TestServices.h"

#include <functional>
#include <gtest/gtest.h>

namespace Platform::ContainerTesting {
namespace {

struct RectTransform {
    std::string Name;
};

// Takes three arguments of one type, so the type alone cannot tell them apart. The Named entries
// carry the names and must stand in the order of the constructor's parameters.
class RootsRectProvider {
public:
    using Inject = Dependencies<Named<std::shared_ptr<RectTransform>, "topWindowRoot">,
                                Named<std::shared_ptr<RectTransform>, "dockRoot">,
                                Named<std::shared_ptr<RectTransform>, "overlayRoot">>;
    RootsRectProvider(std::shared_ptr<RectTransform> topWindowRoot, std::shared_ptr<RectTransform> dockRoot,
                      std::shared_ptr<RectTransform> overlayRoot)
        : TopWindowRoot(std::move(topWindowRoot)), DockRoot(std::move(dockRoot)),
          OverlayRoot(std::move(overlayRoot)) {}
    std::shared_ptr<RectTransform> TopWindowRoot, DockRoot, OverlayRoot;
};

TEST(ContainerParameters, ParametersOfOneTypeAreToldApartByName) {
    auto top = std::make_shared<RectTransform>(RectTransform{"top"});
    auto dock = std::make_shared<RectTransform>(RectTransform{"dock"});
    auto overlay = std::make_shared<RectTransform>(RectTransform{"overlay"});
    ContainerBuilder builder;
    // Given in another order than the constructor takes them.
    builder.Register<RootsRectProvider>(Lifetime::Singleton)
        .WithParameter("overlayRoot", overlay)
        .WithParameter("topWindowRoot", top)
        .WithParameter("dockRoot", dock);
    auto scope = builder.Build();

    const auto provider = scope->Resolve<RootsRectProvider>();
    // Compares pointers, so the provider must hold the very objects given above and not equal
    // copies.
    EXPECT_EQ(provider->TopWindowRoot, top);
    EXPECT_EQ(provider->DockRoot, dock);
    EXPECT_EQ(provider->OverlayRoot, overlay);
    scope->Dispose();
}

TEST(ContainerParameters, NamedParameterOfAnotherTypeIsACastError) {
    ContainerBuilder builder;
    builder.Register<RootsRectProvider>(Lifetime::Singleton)
        .WithParameter("topWindowRoot", std::make_shared<RectTransform>())
        .WithParameter("dockRoot", std::string("dock"))
        .WithParameter("overlayRoot", std::make_shared<RectTransform>());
    // Build does not check the type of a given value; the mismatch shows only when the object is
    // made.
    auto scope = builder.Build();
    try {
        scope->Resolve<RootsRectProvider>();
        ADD_FAILURE() << "no error";
    } catch (const InvalidCastException& error) {
        const std::string message = error.what();
        // Looks only for the part that names the parameter and the class, so the wording around it
        // may change.
        EXPECT_NE(message.find("'dockRoot' of RootsRectProvider"), std::string::npos) << message;
    }
    scope->Dispose();
}

TEST(ContainerParameters, MissingNamedParameterIsResolvedByType) {
    auto registered = std::make_shared<RectTransform>(RectTransform{"registered"});
    auto dock = std::make_shared<RectTransform>(RectTransform{"dock"});
    ContainerBuilder builder;
    builder.RegisterInstance(registered);
    // Only dockRoot is given. The other two names fall back to the type and therefore both get the
    // one registered RectTransform.
    builder.Register<RootsRectProvider>(Lifetime::Singleton).WithParameter("dockRoot", dock);
    auto scope = builder.Build();

    const auto provider = scope->Resolve<RootsRectProvider>();
    EXPECT_EQ(provider->TopWindowRoot, registered);
    EXPECT_EQ(provider->DockRoot, dock);
    EXPECT_EQ(provider->OverlayRoot, registered);
    scope->Dispose();
}

class ILogSink {
public:
    virtual ~ILogSink() = default;
};
class MemorySink final : public ILogSink {};

// Its dependencies have no names, so a given value can reach it only through its type.
class VideoPlayer {
public:
    using Inject = Dependencies<ILogSink, Journal>;
    VideoPlayer(std::shared_ptr<ILogSink> sink, std::shared_ptr<Journal> journal)
        : Sink(std::move(sink)), Record(std::move(journal)) {}
    std::shared_ptr<ILogSink> Sink;
    std::shared_ptr<Journal> Record;
};

TEST(ContainerParameters, ParameterByTypeReplacesResolution) {
    auto registered = std::make_shared<MemorySink>();
    auto given = std::make_shared<MemorySink>();
    ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<Journal>());
    builder.RegisterInstance(registered).As<ILogSink>();
    // The conversion to shared_ptr<ILogSink> matters: a parameter is matched by the exact pointer
    // type it was given as, not by what it could convert to.
    builder.Register<VideoPlayer>(Lifetime::Transient).WithParameter(std::shared_ptr<ILogSink>(given));
    auto scope = builder.Build();

    const auto player = scope->Resolve<VideoPlayer>();
    EXPECT_EQ(player->Sink.get(), given.get());
    // A dependency without a matching parameter is still resolved from the scope as usual.
    EXPECT_EQ(player->Record, scope->Resolve<Journal>());
    scope->Dispose();
}

// Takes a plain int, for which there is no service to fall back on, so a registration without
// pageCount cannot be resolved.
class Pager {
public:
    using Inject = Dependencies<Named<int, "pageCount">>;
    explicit Pager(int pageCount) : PageCount(pageCount) {}
    int PageCount;
};

TEST(ContainerParameters, ParameterNothingTakesIsAnError) {
    // One row of the table: how to register, what to resolve, and the exact message expected from
    // that Resolve.
    struct Case {
        std::function<void(ContainerBuilder&)> configure;
        std::function<void(IObjectResolver&)> resolve;
        std::string message;
    };
    const Case cases[] = {
        {[](ContainerBuilder& builder) {
             // No RectTransform is registered here, so the constructor's own parameters could not
             // be filled either. The message still names 'dockRot', so the check for parameters
             // that nothing takes comes before the dependencies are resolved.
             builder.Register<RootsRectProvider>(Lifetime::Singleton)
                 .WithParameter("dockRot", std::make_shared<RectTransform>());
         },
         [](IObjectResolver& resolver) { resolver.Resolve<RootsRectProvider>(); },
         "Parameter 'dockRot' is not taken by RootsRectProvider"},
        // Given as the derived pointer type, so it does not match ILogSink.
        {[](ContainerBuilder& builder) {
             // Both dependencies are registered, so VideoPlayer could be made without this value.
             // The error comes only from the parameter that found no taker.
             builder.Register<VideoPlayer>(Lifetime::Singleton).WithParameter(std::make_shared<MemorySink>());
         },
         [](IObjectResolver& resolver) { resolver.Resolve<VideoPlayer>(); },
         "Parameter of type std::shared_ptr<Platform::ContainerTesting::{anonymous}::MemorySink> is not "
         "taken by "
         "VideoPlayer"},
        {[](ContainerBuilder& builder) {
             // MemorySink declares no dependencies, which gives a message of its own instead of
             // the one about a single parameter.
             builder.Register<MemorySink>(Lifetime::Singleton).WithParameter("view", 1);
         },
         [](IObjectResolver& resolver) { resolver.Resolve<MemorySink>(); }, "MemorySink takes no parameters"},
        // A named value that cannot be resolved by type must be given.
        {[](ContainerBuilder& builder) { builder.Register<Pager>(Lifetime::Transient); },
         [](IObjectResolver& resolver) { resolver.Resolve<Pager>(); },
         "No parameter named 'pageCount' for Pager"},
    };
    for (const Case& test : cases) {
        // A builder can build only once, so each case needs a fresh one.
        ContainerBuilder builder;
        builder.RegisterInstance(std::make_shared<Journal>());
        builder.RegisterInstance(std::make_shared<MemorySink>()).As<ILogSink>();
        test.configure(builder);
        // Stands outside the try block: an exception from Build would fail the test, as the error
        // has to come from resolving.
        auto scope = builder.Build();
        try {
            test.resolve(*scope);
            ADD_FAILURE() << "no error for " << test.message;
        } catch (const ContainerException& error) {
            // Compares the whole text, so a change of wording in the container has to be repeated
            // in the table.
            EXPECT_EQ(std::string(error.what()), test.message);
        }
        scope->Dispose();
    }
}

TEST(ContainerParameters, FactoryReadsParametersByName) {
    ContainerBuilder builder;
    builder
        .Register(
            [](IObjectResolver&, const ParameterList& parameters) {
                // A name was given at registration, so Get returns "uiRoot" and not its second
                // argument.
                return std::make_shared<RectTransform>(
                    RectTransform{parameters.Get<std::string>("name", "RectTransform")});
            },
            Lifetime::Transient)
        .WithParameter("name", std::string("uiRoot"));
    auto scope = builder.Build();
    EXPECT_EQ(scope->Resolve<RectTransform>()->Name, "uiRoot");
    scope->Dispose();
}

class IWebView {
public:
    virtual ~IWebView() = default;
    virtual std::string Url() const = 0;
};
class WebView final : public IWebView {
public:
    explicit WebView(std::string url) : _url(std::move(url)) {}
    std::string Url() const override { return _url; }

private:
    std::string _url;
};
using WebViewFactory = std::function<std::shared_ptr<IWebView>(std::string)>;

class Browser {
public:
    using Inject = Dependencies<WebViewFactory>;
    // The function type is injected like a service, as a shared_ptr, so Open has to dereference it
    // before the call.
    explicit Browser(std::shared_ptr<WebViewFactory> webViewFactory)
        : _webViewFactory(std::move(webViewFactory)) {}
    std::shared_ptr<IWebView> Open(const std::string& url) { return (*_webViewFactory)(url); }

private:
    std::shared_ptr<WebViewFactory> _webViewFactory;
};

TEST(ContainerParameters, FunctionFactoryMakesANewObjectPerCall) {
    ContainerBuilder builder;
    // The lambda takes the arguments of WebViewFactory itself, so it is the factory. The
    // shared_ptr<WebView> it returns converts to the shared_ptr<IWebView> of the function type.
    builder.RegisterFactory<WebViewFactory>([](std::string url) { return std::make_shared<WebView>(url); });
    builder.Register<Browser>(Lifetime::Singleton);
    auto scope = builder.Build();

    const auto browser = scope->Resolve<Browser>();
    const auto first = browser->Open("https://one.example");
    const auto second = browser->Open("https://two.example");
    // Two calls give two objects, each with the address from its own call.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Url(), "https://one.example");
    EXPECT_EQ(second->Url(), "https://two.example");
    // The function object is shared between resolutions; only what it returns is new.
    EXPECT_EQ(scope->Resolve<WebViewFactory>(), scope->Resolve<WebViewFactory>());
    scope->Dispose();
}

using CardFactory = std::function<std::string(int)>;

TEST(ContainerParameters, FunctionMakerResolvesItsServicesOncePerLifetime) {
    int makers = 0;
    ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<RectTransform>(RectTransform{"card"}));
    // This callable takes the resolver instead of a card number, so it is a maker that returns the
    // factory, and the container runs it to get one.
    builder.RegisterFactory<CardFactory>([&makers](IObjectResolver& resolver) {
        ++makers;
        // Resolved once here and captured by value, so later calls of the factory need neither the
        // resolver nor another lookup.
        auto shared = resolver.Resolve<RectTransform>();
        return CardFactory([shared](int number) { return shared->Name + std::to_string(number); });
    });
    auto scope = builder.Build();

    EXPECT_EQ((*scope->Resolve<CardFactory>())(1), "card1");
    // The second Resolve finds the factory already made, so makers stays at 1, while the number
    // still changes per call: "card" and 2 give "card2".
    EXPECT_EQ((*scope->Resolve<CardFactory>())(2), "card2");
    EXPECT_EQ(makers, 1);
    scope->Dispose();
}

} // namespace
} // namespace Platform::ContainerTesting
