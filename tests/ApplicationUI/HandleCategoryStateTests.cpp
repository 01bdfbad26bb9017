/*
 * Checks that the state which turns a dock category into a tab rejects categories that have no
 * tab. The fixture builds a container holding the real machine and only this state, and the test
 * sends it one category after another, stepping the loop and reading the captured errors. A
 * rejected category must fail with its own name and leave the machine's current request unchanged.
 */
#include "ApplicationUI/ApplicationUI.h"
#include "ApplicationUI/States/HandleCategoryState.h"
#include "Logger/LoggerInstaller.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Log/LogCapture.h"
#include "Support/PlayerLoopFixture.h"
#include "Veltrane/Integrations/ContainerStateResolver.h"

#include <gtest/gtest.h>

namespace Companion::HandleCategoryStateTests {

namespace {

class HandleCategoryRun : public ::Testing::PlayerLoopFixture {
protected:
    HandleCategoryRun() {
        Platform::ContainerBuilder builder;
        LoggerInstaller().Install(builder);
        // Registered as an entry point, so the container starts the machine and the fixture never
        // calls StartAsync.
        builder
            .RegisterEntryPoint([](Platform::IObjectResolver& resolver) {
                return std::make_shared<ApplicationUI>(resolver.Resolve<ILogger>(),
                                                       std::make_shared<Veltrane::ContainerStateResolver>(
                                                           resolver.Resolve<Platform::IObjectResolver>()));
            })
            .As<IApplicationUI>();
        builder.Register<HandleCategoryState>(Platform::Lifetime::Singleton);
        _scope = builder.Build();
        _machine = _scope->Resolve<IApplicationUI>();
    }
    ~HandleCategoryRun() override { _scope->Dispose(); }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const Platform::LogEntry& entry : _log.Entries()) {
            if (entry.Type == Platform::LogType::Error) {
                errors.push_back(entry.Message);
            }
        }
        return errors;
    }

    // Declared ahead of the scope, so it is still capturing while the container is being disposed.
    Platform::LogCapture _log;
    std::shared_ptr<Platform::LifetimeScope> _scope;
    std::shared_ptr<IApplicationUI> _machine;
};

TEST_F(HandleCategoryRun, CategoriesWithoutATabFailWithTheirNameAndRequestNothing) {
    struct Case {
        EDockCategory Category;
        const char* Message;
    };
    // The last case casts 42, which has no name in the enum, so the message is expected to fall
    // back to the digits.
    const Case cases[] = {
        {EDockCategory::None, "Unknown EDockCategory: None"},
        {EDockCategory::Music, "Unknown EDockCategory: Music"},
        {EDockCategory::Tasks, "Unknown EDockCategory: Tasks"},
        {static_cast<EDockCategory>(42), "Unknown EDockCategory: 42"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Message);
        // The machine lives on between cases. Without clearing, the second case would find two
        // errors where exactly one is expected.
        _log.Clear();
        std::shared_ptr<Veltrane::ITransitionRequest> request =
            _machine->RequestTransition<HandleCategoryState>(HandleCategoryState::Payload{test.Category});
        Step(3);
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1U);
        // Position 0 means the message must begin with this text, while the two checks below
        // accept their text anywhere in it.
        EXPECT_EQ(errors[0].rfind("Error during FSM execution", 0), 0U) << errors[0];
        EXPECT_NE(errors[0].find(test.Message), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("ArgumentException"), std::string::npos) << errors[0];
        // Nothing else was requested: the handler is still the current state.
        EXPECT_EQ(_machine->CurrentRequest(), request);
    }
}

} // namespace

} // namespace Companion::HandleCategoryStateTests
