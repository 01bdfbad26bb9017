/*
 * Serves prepared answers from the server's threads while the test thread changes them, so one
 * mutex guards the answers, the gates and the request log. Install() registers handlers that keep
 * a pointer to this object, which must therefore outlive the server's work. It also stores the
 * base address that Url(), Partner() and FeedItem() build on, so it has to be called before them.
 * Each handler records its request first and then answers. A gated picture blocks its handler on a
 * condition variable until Open() or OpenAll() wakes it.
 */
#pragma once

// The signed-in home's side of the platform's API, added to the chat's
// loopback server: a sign-in answer naming the player and a partner (or
// none), partner logos and news pictures as PNG files (a name holding
// "missing" answers 404, a gated name waits until the test opens it), and
// the news feed in pages a test queues. Records the path of every request.

#include "Chat/ChatServer.h"
#include "Images/TestImages.h"

#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace HomeTesting {

class HomeRoutes {
public:
    // Wakes handlers still held at a gate but does not wait for them to finish, so the server has
    // to be stopped before this object's mutex and condition go away.
    ~HomeRoutes() { OpenAll(); }

    // Adds the routes; `baseUrl` is the server's own address.
    void Install(httplib::Server& server, const std::string& baseUrl) {
        // Written without the lock, so Install() has to run before the server takes requests or
        // another thread asks for an address.
        _baseUrl = baseUrl;
        server.Post("/mobile/sign-in", [this](const httplib::Request& request, httplib::Response& response) {
            // Record() takes _mutex itself, so it comes before the handler's own lock; std::mutex
            // is not recursive, and the other order would deadlock.
            Record(request);
            std::lock_guard lock(_mutex);
            nlohmann::json answer{{"access_token", ChatTesting::AccessToken},
                                  {"token_type", "JWT"},
                                  {"expire_at", "2030-01-01T00:00:00Z"}};
            if (_playerName) {
                answer["player_name"] = *_playerName;
            }
            if (_partner) {
                answer["partner"] = *_partner;
            }
            response.set_content(answer.dump(), "application/json");
        });
        server.Get(R"(/images/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            // Only the captured part: for /images/logo.png the name is "logo.png", which is the
            // form Gate() and Open() need.
            const std::string name = request.matches[1];
            std::unique_lock lock(_mutex);
            // An ungated request counts itself too, but goes back down without releasing the lock,
            // so WaitingAtGates() sees only requests that had to wait.
            ++_waiting;
            _changed.wait(lock, [&] { return _gated.count(name) == 0; });
            --_waiting;
            // Checked after the wait, so a test can gate a missing picture as well and hold its
            // 404 back.
            if (name.find("missing") != std::string::npos) {
                response.status = 404;
                return;
            }
            // The name alone decides the picture: "wide-7.png" passes 160, 90 and its length 10 to
            // PatternImage, while "logo.png" passes 64, 64 and 8.
            const bool wide = name.find("wide") != std::string::npos;
            response.set_content(Testing::PngBytes(Testing::PatternImage(wide ? 160 : 64, wide ? 90 : 64,
                                                                         static_cast<int>(name.size()))),
                                 "image/png");
        });
        // httplib matches the pattern against the whole path, so this route and "/mobile/news" do
        // not take each other's requests.
        server.Get(R"(/mobile/news/(\d+))",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       Record(request);
                       const int id = std::stoi(request.matches[1]);
                       response.set_content(
                           nlohmann::json{{"id", id},
                                          {"title", "News " + std::to_string(id)},
                                          {"description", "What happened"},
                                          {"image_url", Url("/images/wide-" + std::to_string(id) + ".png")},
                                          {"created_at", "2024-03-05T10:00:00Z"},
                                          {"text", "The whole story."},
                                          {"type", "app-news"}}
                               .dump(),
                           "application/json");
                   });
        server.Get("/mobile/partners", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            nlohmann::json partner = Partner();
            partner["name"] = "NorthStar";
            // json::array states the one-element list outright; braces around a single json value
            // may copy that value instead of wrapping it, depending on the compiler.
            response.set_content(nlohmann::json::array({partner}).dump(), "application/json");
        });
        server.Get("/mobile/promo-codes", [this](const httplib::Request& request,
                                                 httplib::Response& response) {
            Record(request);
            response.set_content(nlohmann::json::array({{{"id", 11},
                                                         {"title", "50 free spins"},
                                                         {"code", "NORTH50"},
                                                         {"description", {{"en", "Spins on slots"}}},
                                                         {"type", "Free bet"},
                                                         {"brand", "NorthStar"},
                                                         {"activation_url", "https://north.example/activate"},
                                                         {"rules_url", "https://north.example/rules"},
                                                         {"img_url", Url("/images/wide-bonus.png")},
                                                         {"created_at", "2026-01-01T00:00:00Z"},
                                                         {"expired_at", "2030-01-01T00:00:00Z"}}})
                                     .dump(),
                                 "application/json");
        });
        server.Get("/mobile/news", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            std::lock_guard lock(_mutex);
            if (_pages.empty()) {
                response.set_content("[]", "application/json");
                return;
            }
            // Copied out rather than referenced, because pop_front() below destroys the entry.
            // With answers A and B queued, the requests get A, B, B and so on.
            const auto [status, body] = _pages.front();
            if (_pages.size() > 1) {
                _pages.pop_front();
            }
            response.status = status;
            response.set_content(body, "application/json");
        });
    }

    std::string Url(const std::string& path) const { return _baseUrl + path; }

    // The partner's JSON; none leaves it out of the sign-in answer.
    void SetPartner(std::optional<nlohmann::json> partner) {
        // Takes effect at the next sign-in request; an answer already sent does not change.
        std::lock_guard lock(_mutex);
        _partner = std::move(partner);
    }
    void SetPlayerName(std::optional<std::string> name) {
        std::lock_guard lock(_mutex);
        _playerName = std::move(name);
    }
    // A partner with both logos under /images/ and an accent colour.
    nlohmann::json Partner(const std::string& logo = "logo.png",
                           const std::string& textLogo = "text-logo.png") const {
        return {{"id", 3},
                {"name", "North Star"},
                {"url", "https://north.example/play"},
                {"logo_url", Url("/images/" + logo)},
                {"text_logo_url", Url("/images/" + textLogo)},
                {"color", "#3DA5F4"}};
    }

    // Answers to "/mobile/news" in order, the last repeated.
    void QueueNews(std::vector<std::pair<int, std::string>> pages) {
        std::lock_guard lock(_mutex);
        // Replaces whatever was left of an earlier queue, its repeated last answer included. An
        // empty vector brings back the "[]" answer.
        _pages.assign(pages.begin(), pages.end());
    }

    // Holds requests that reach the wait from now on. One that has already passed it is not called
    // back, so gate a name before the request is made.
    void Gate(const std::string& image) {
        std::lock_guard lock(_mutex);
        _gated.insert(image);
    }
    void Open(const std::string& image) {
        std::lock_guard lock(_mutex);
        _gated.erase(image);
        // The waiters share one condition, so all are woken and each checks its own name again;
        // notify_one could pick a request whose name is still gated.
        _changed.notify_all();
    }
    void OpenAll() {
        std::lock_guard lock(_mutex);
        _gated.clear();
        _changed.notify_all();
    }

    // Requests held at a gate now.
    std::size_t WaitingAtGates() const {
        std::lock_guard lock(_mutex);
        return _waiting;
    }

    // Paths of the requests seen to `prefix`..., in order.
    std::vector<std::string> Paths(const std::string& prefix = "/") const {
        std::lock_guard lock(_mutex);
        std::vector<std::string> paths;
        for (const std::string& path : _paths) {
            // rfind from position 0 matches only at the start of the path, so "/mobile/news" also
            // returns "/mobile/news/7".
            if (path.rfind(prefix, 0) == 0) {
                paths.push_back(path);
            }
        }
        return paths;
    }

    // A page of feed items as the server sends it.
    static std::string FeedPage(const std::vector<nlohmann::json>& items) {
        return nlohmann::json(items).dump();
    }
    // Without an image the item gets a wide one named after its id: FeedItem(7, "app-news") points
    // to /images/wide-7.png.
    nlohmann::json FeedItem(int id, const std::string& type,
                            const std::string& createdAt = "2024-03-05T10:00:00Z",
                            const std::string& image = "") const {
        return {
            {"id", id},
            {"title", "News " + std::to_string(id)},
            {"description", "What happened in item " + std::to_string(id)},
            {"image_url", Url("/images/" + (image.empty() ? "wide-" + std::to_string(id) + ".png" : image))},
            {"created_at", createdAt},
            {"type", type}};
    }

private:
    // Runs before the wait at a gate, so a picture still being held already shows in Paths().
    // request.path leaves out the query string.
    void Record(const httplib::Request& request) {
        std::lock_guard lock(_mutex);
        _paths.push_back(request.path);
    }

    // Guards the fields below other than _baseUrl and _changed; mutable so that the const readers
    // can lock it.
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::string _baseUrl;
    // Empty until SetPartner() is called, unlike the player name, which has a default.
    std::optional<nlohmann::json> _partner;
    std::optional<std::string> _playerName = "Ann Lee";
    std::deque<std::pair<int, std::string>> _pages;
    std::set<std::string> _gated;
    std::size_t _waiting = 0;
    std::vector<std::string> _paths;
};

} // namespace HomeTesting
