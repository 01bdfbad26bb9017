/*
 * Supplies both sides of an HTTP comparison: a server that runs on its own thread for as long as
 * its object lives, and a client loop written directly on libcurl. The server picks a free port,
 * so callers take the address from Url(). The client counts the body bytes it receives and throws
 * them away.
 */
#pragma once

// A loopback server answering GET /reply with 1 KB of JSON, and a raw
// libcurl client with three concurrent handles for comparison.

#include <curl/curl.h>
#include <httplib.h>
#include <string>
#include <thread>

namespace Bench {

inline std::string OneKilobyteJson() {
    std::string json = "{\"items\":[";
    // Stops at the first item that reaches 1000 bytes: ids 0 to 40 make 1024, and the ending
    // brings the body to 1045.
    for (int index = 0; json.size() < 1000; ++index) {
        json += (index == 0 ? "" : ",") + std::string("{\"id\":") + std::to_string(index) +
                ",\"text\":\"hello\"}";
    }
    json += "],\"next_cursor\":null}";
    return json;
}

class ReplyServer {
public:
    ReplyServer() {
        // A high limit keeps connections open across a long run; reconnecting would otherwise add
        // to the measured time.
        _server.set_keep_alive_max_count(1'000'000);
        _server.set_tcp_nodelay(true);
        _server.Get("/reply",
                    [body = OneKilobyteJson()](const httplib::Request&, httplib::Response& response) {
                        response.set_content(body, "application/json");
                    });
        // Bound before the thread starts, so the port is known when the constructor returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~ReplyServer() {
        // A stop() issued before the server is running would have no effect, and the join would
        // then wait forever.
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
        _server.stop();
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/reply"; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

inline std::size_t Discard(char*, std::size_t size, std::size_t count, void* user) {
    *static_cast<std::size_t*>(user) += size * count;
    // libcurl takes any other count as a write error and aborts the transfer.
    return size * count;
}

// `total` GETs of `url` over three reused easy handles on one multi handle.
inline std::size_t RawCurlGets(const std::string& url, int total) {
    CURLM* multi = curl_multi_init();
    CURL* handles[3];
    std::size_t bytes = 0;
    int started = 0;
    int finished = 0;
    for (CURL*& handle : handles) {
        handle = curl_easy_init();
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &bytes);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        if (started < total) {
            curl_multi_add_handle(multi, handle);
            ++started;
        }
    }
    while (finished < total) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            ++finished;
            // Copied first, because the message is no longer valid once its handle is removed.
            CURL* handle = message->easy_handle;
            // A finished handle must leave the multi handle before it can be added again; its
            // options stay set for the next request.
            curl_multi_remove_handle(multi, handle);
            if (started < total) {
                curl_multi_add_handle(multi, handle);
                ++started;
            }
        }
        // Waits for socket activity for at most 100 ms, and not at all after the last reply.
        if (finished < total) {
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
    }
    for (CURL* handle : handles) {
        curl_easy_cleanup(handle);
    }
    curl_multi_cleanup(multi);
    return bytes;
}

} // namespace Bench
