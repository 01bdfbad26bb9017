#pragma once

// The chat's loopback server and real API stack, with the home's routes
// added (see HomeRoutes).

#include "Chat/ChatServerFixture.h"
#include "MainWindow/HomeRoutes.h"

namespace HomeTesting {

struct HomeRoutesHolder {
    HomeRoutes _home;
};

class HomeFixture : protected HomeRoutesHolder, public ChatTesting::ChatServerFixture {
protected:
    HomeFixture()
        : ChatServerFixture([this](httplib::Server& server, const std::string& baseUrl) {
              _home.Install(server, baseUrl);
          }) {}
    ~HomeFixture() override { _home.OpenAll(); }

    // Signs in with the stored token; the answer is what HomeRoutes gives.
    void SignIn() {
        Platform::Task<bool> signIn = _client->TryAuthenticate("qr-5d0e44b8", std::nullopt);
        Finish(signIn);
        ASSERT_TRUE(signIn.Result());
    }
};

} // namespace HomeTesting
