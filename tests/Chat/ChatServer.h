/*
 * Answers the chat routes on the HTTP library's threads while the caller scripts and inspects the
 * same object from its own. One mutex guards the messages, the counters, the recorded requests and
 * the stream script, and the chat routes record a request before acting on it, so refused ones are
 * seen too. Each event stream has its own queue of steps: Event and EndStream fill it, and the
 * content provider of that connection drains it in order. Destruction ends the streams first, then
 * stops the listener and joins its thread.
 */
#pragma once

// The chat side of the platform's API played by a loopback server in the
// calling process: a message store with cursor paging ("next_cursor" is the
// id of a page's oldest message, older pages hold the ids below it), the
// unread count a caller sets, mark-as-read and send calls recorded, sends a
// caller can fail, the manager card, one PNG under "/images/ok.png", and
// the event stream "/sse/chat/mobile" that the caller writes into. Free of
// any test framework, so benchmarks serve from it too.

#include "Images/TestImages.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <httplib.h>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ChatTesting {

constexpr const char* AccessToken = "access-7f3c91d2";

// One request as the server saw it.
struct Seen {
    std::string Method;
    std::string Path;
    // Holds one value per name, so of a repeated parameter only the last one copied in remains.
    std::map<std::string, std::string> Query;
    std::string Body;
};

// Handlers a test adds before the chat's own; a route given here wins.
using ExtraRoutes = std::function<void(httplib::Server& server, const std::string& baseUrl)>;

class ChatServer {
public:
    explicit ChatServer(const ExtraRoutes& extraRoutes = {}) {
        // Binding comes first because BaseUrl needs the port, and the extra routes receive that
        // address. The system picks a free port, so several servers can run side by side.
        // Listening starts at the end of the constructor, once all routes are in place.
        _port = _server.bind_to_any_port("127.0.0.1");
        // Registered ahead of the chat's own routes because the library tries handlers in order of
        // registration and takes the first match.
        if (extraRoutes) {
            extraRoutes(_server, BaseUrl());
        }
        // Small pieces of an event stream leave at once instead of being held back to be joined
        // with later ones.
        _server.set_tcp_nodelay(true);
        // One request per connection: no idle connection holds up the stop.
        _server.set_keep_alive_max_count(1);
        // Accepts whatever it is sent and records nothing, so Requests finds no entry for this
        // path.
        _server.Post("/mobile/sign-in", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string("{\"access_token\":\"") + AccessToken +
                                     "\",\"token_type\":\"JWT\",\"expire_at\":\"2030-01-01T00:00:00Z\"}",
                                 "application/json");
        });
        _server.Get("/mobile/chat/history",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        // Must come before the lock: Record takes the same mutex, which is not
                        // recursive, so calling it with the lock held would deadlock.
                        Record(request);
                        std::lock_guard lock(_mutex);
                        // Each failure is spent on one request: after FailNextHistoryPages(1) the
                        // next page gets a 500 and the one after it is served.
                        if (_historyFailures > 0) {
                            --_historyFailures;
                            response.status = 500;
                            return;
                        }
                        response.set_content(HistoryPage(request).dump(), "application/json");
                    });
        _server.Get("/mobile/chat/unread-count",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        Record(request);
                        std::lock_guard lock(_mutex);
                        response.set_content("{\"unread_count\":" + std::to_string(_unreadCount) + "}",
                                             "application/json");
                    });
        // Leaves the unread count as it is; a test that wants a lower one afterwards sets it with
        // SetUnreadCount.
        _server.Post("/mobile/chat/read",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         Record(request);
                         response.set_content("{}", "application/json");
                     });
        _server.Post("/mobile/chat/send_message",
                     [this](const httplib::Request& request, httplib::Response& response) {
                         Record(request);
                         std::lock_guard lock(_mutex);
                         if (_sendFailures > 0) {
                             --_sendFailures;
                             response.status = _sendFailureStatus;
                             return;
                         }
                         // A body without a "text" member stores an empty text. A send that was
                         // refused above stores nothing and uses up no id.
                         const std::string text = nlohmann::json::parse(request.body).value("text", "");
                         response.set_content(AddLocked("mobile", text).dump(), "application/json");
                     });
        _server.Get("/mobile/chat/manager/info",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        Record(request);
                        response.set_content(
                            "{\"id\":4,\"username\":\"mara\",\"fullname\":\"Mara Lind\",\"thumbnail_url\":"
                            "\"" +
                                Url("/images/ok.png") +
                                "\",\"online_time\":\"2026-03-01T11:58:00Z\","
                                "\"is_online\":true}",
                            "application/json");
                    });
        _server.Get("/images/ok.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(Testing::PngBytes(Testing::PatternImage(40, 20)), "image/png");
        });
        _server.Get("/sse/chat/mobile", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            std::size_t connection = 0;
            {
                std::lock_guard lock(_mutex);
                // The first stream gets 0. The provider below keeps its own copy of the number, as
                // it runs after this handler has returned.
                connection = _connections++;
            }
            // The provider is called again and again, one piece per call, until done() ends the
            // body. A failed write returns false, which gives up the stream of a client that has
            // gone.
            response.set_chunked_content_provider("text/event-stream",
                                                  [this, connection](std::size_t, httplib::DataSink& sink) {
                                                      std::string piece;
                                                      if (!NextStep(connection, piece)) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      return sink.write(piece.data(), piece.size());
                                                  });
        });
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }

    ~ChatServer() {
        // Ends the streams before the stop; otherwise their providers would go on writing idle
        // comments and keep the join waiting.
        Shutdown();
        // A server destroyed right after its construction may not be listening yet. A stop issued
        // that early would have no effect, and the join would never return.
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
        _server.stop();
        _thread.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::string Url(const std::string& path) const { return BaseUrl() + path; }

    // Stores a message with the next id; its JSON as the server sends it.
    nlohmann::json Add(const std::string& sender, const std::string& text, const std::string& type = "text",
                       const std::string& mediaUrl = {}) {
        std::lock_guard lock(_mutex);
        return AddLocked(sender, text, type, mediaUrl);
    }
    // Takes the lock anew for each message, so a request can be served between two of them. The
    // texts count from 0 in each call, while the ids go on from the messages already stored.
    void AddMany(int count) {
        for (int index = 0; index < count; ++index) {
            Add("web", "message " + std::to_string(index));
        }
    }
    void SetUnreadCount(int count) {
        std::lock_guard lock(_mutex);
        _unreadCount = count;
    }
    // Replaces what is left of an earlier call instead of adding to it, so a count of 0 cancels
    // pending failures.
    void FailNextSends(int count, int status = 500) {
        std::lock_guard lock(_mutex);
        _sendFailures = count;
        _sendFailureStatus = status;
    }
    void FailNextHistoryPages(int count) {
        std::lock_guard lock(_mutex);
        _historyFailures = count;
    }

    // Event-stream scripting, per connection in order of arrival.
    void Event(std::size_t connection, const std::string& data) {
        Push(connection, "data: " + data + "\n\n");
    }
    // The empty optional is the end mark. It queues behind the events already pushed, so those are
    // still sent before the stream closes.
    void EndStream(std::size_t connection) { Push(connection, std::nullopt); }
    std::size_t Connections() const {
        std::lock_guard lock(_mutex);
        return _connections;
    }
    // Final for this server: the flag is never cleared, so later streams end at once too, and
    // steps still queued are dropped because NextStep looks at the flag first. Other routes go on
    // answering until the destructor stops the listener.
    void Shutdown() {
        std::lock_guard lock(_mutex);
        _shutdown = true;
        _changed.notify_all();
    }

    // Returns copies made under the lock, in order of arrival, so the result stays valid while
    // further requests come in. The path must match exactly and carries no query.
    std::vector<Seen> Requests(const std::string& path) const {
        std::lock_guard lock(_mutex);
        std::vector<Seen> matching;
        for (const Seen& seen : _seen) {
            if (seen.Path == path) {
                matching.push_back(seen);
            }
        }
        return matching;
    }

private:
    // The caller holds the mutex.
    nlohmann::json AddLocked(const std::string& sender, const std::string& text,
                             const std::string& type = "text", const std::string& mediaUrl = {}) {
        // Messages are only ever appended, so ids run from 1 without gaps and message n sits at
        // index n - 1. HistoryPage finds messages by that rule, so removing one would break the
        // paging.
        const int id = static_cast<int>(_messages.size()) + 1;
        // The minute is the id modulo 60 in two digits: id 7 gives 10:07, and id 60 gives 10:00
        // again, so from there on the times no longer rise with the ids.
        nlohmann::json message = {
            {"id", id},
            {"device_id", 9},
            {"manager_id", 4},
            {"sender", sender},
            {"msg_type", type},
            {"text", text},
            {"media_url", mediaUrl.empty() ? nlohmann::json(nullptr) : nlohmann::json(mediaUrl)},
            {"created_at",
             "2026-03-01T10:" + std::string(id % 60 < 10 ? "0" : "") + std::to_string(id % 60) + ":00Z"}};
        _messages.push_back(message);
        return message;
    }

    // Call with the mutex held. With five messages and a limit of 2, the first page holds 5 and 4
    // with cursor 4, the next holds 3 and 2 with cursor 2, and the last holds 1 with a null
    // cursor.
    nlohmann::json HistoryPage(const httplib::Request& request) const {
        // The limit is required: a missing one reads as an empty text, on which std::stoi throws.
        const int limit = std::stoi(request.get_param_value("limit"));
        int below = static_cast<int>(_messages.size()) + 1;
        if (request.has_param("cursor")) {
            below = std::stoi(request.get_param_value("cursor"));
        }
        nlohmann::json items = nlohmann::json::array();
        int oldest = below;
        for (int id = below - 1; id >= 1 && static_cast<int>(items.size()) < limit; --id) {
            items.push_back(_messages[static_cast<std::size_t>(id - 1)]);
            oldest = id;
        }
        // Id 1 is the oldest there can be, so reaching it ends the paging. An empty store leaves
        // this at 1 as well and gives an empty page with a null cursor.
        const bool older = oldest > 1;
        return {{"items", items}, {"next_cursor", older ? nlohmann::json(oldest) : nlohmann::json(nullptr)}};
    }

    void Record(const httplib::Request& request) {
        Seen seen{request.method, request.path, {}, request.body};
        for (const auto& [name, value] : request.params) {
            seen.Query[name] = value;
        }
        std::lock_guard lock(_mutex);
        _seen.push_back(std::move(seen));
    }

    void Push(std::size_t connection, std::optional<std::string> piece) {
        std::lock_guard lock(_mutex);
        // Indexing creates a missing queue, so steps can be scripted before their connection
        // arrives and wait there for it.
        _steps[connection].push_back(std::move(piece));
        // All streams wait on the same condition variable, so each one is woken to look at its own
        // queue; waking just one could pick the wrong stream.
        _changed.notify_all();
    }

    // Gives the next text to write, or false when the stream has to end. It waits 50 ms at most,
    // so a call never blocks for long.
    bool NextStep(std::size_t connection, std::string& piece) {
        std::unique_lock lock(_mutex);
        // An idle stream writes an empty comment now and then, so a stream
        // the client has dropped frees its server thread. Comments only keep
        // a connection alive; no test reads them.
        if (!_changed.wait_for(lock, std::chrono::milliseconds(50),
                               [&] { return _shutdown || !_steps[connection].empty(); })) {
            piece = ":\n";
            return true;
        }
        if (_shutdown) {
            return false;
        }
        std::optional<std::string> step = std::move(_steps[connection].front());
        _steps[connection].pop_front();
        if (!step) {
            return false;
        }
        piece = std::move(*step);
        return true;
    }

    httplib::Server _server;
    int _port = 0;
    // Started in the constructor's body, when the members declared below are already initialised,
    // so its handlers can use them.
    std::thread _thread;
    // Mutable so that the const readers, Connections and Requests, can lock it too.
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<nlohmann::json> _messages;
    std::vector<Seen> _seen;
    std::map<std::size_t, std::deque<std::optional<std::string>>> _steps;
    std::size_t _connections = 0;
    int _unreadCount = 0;
    int _sendFailures = 0;
    int _sendFailureStatus = 500;
    int _historyFailures = 0;
    bool _shutdown = false;
};

} // namespace ChatTesting
