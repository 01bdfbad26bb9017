/*
 * Parses an event stream that arrives in chunks cut at any byte. Feed splits the input into lines
 * and keeps an unfinished one in _partialLine for the next chunk. ProcessLine collects the fields
 * of the current event, and an empty line makes Dispatch hand the event to the handler. A line or
 * event over its limit stops the parser through Overflow, after which input is ignored until
 * Reset.
 */
#include "Platform/Net/EventStreamParser.h"

#include <charconv>
#include <cstring>

namespace Platform {

namespace {

// The first CR or LF at or after `from`, or npos.
std::size_t FindLineEnd(std::string_view text, std::size_t from) {
    const char* begin = text.data() + from;
    std::size_t length = text.size() - from;
    const void* lineFeed = std::memchr(begin, '\n', length);
    std::size_t limit =
        lineFeed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - begin) : length;
    // Searches only the part before the line feed, so the earlier of the two wins. For "a\r\nb"
    // the line feed is at 2 and the result is 1.
    const void* carriageReturn = std::memchr(begin, '\r', limit);
    if (carriageReturn != nullptr) {
        return from + static_cast<std::size_t>(static_cast<const char*>(carriageReturn) - begin);
    }
    return lineFeed != nullptr ? from + limit : std::string_view::npos;
}

} // namespace

void EventStreamParser::Feed(std::string_view chunk) {
    if (_overflowed) {
        return;
    }
    if (_atStreamStart && !chunk.empty()) {
        static constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
        // While the start is undecided, _partialLine holds only the mark's bytes matched so far.
        // If the first chunk has one of the three, the next is compared with the remaining two.
        std::size_t seen = _partialLine.size();
        std::size_t needed = ByteOrderMark.size() - seen;
        std::string_view head = chunk.substr(0, needed);
        if (ByteOrderMark.substr(seen, head.size()) != head) {
            _atStreamStart = false;
            std::string held = std::move(_partialLine);
            _partialLine.clear();
            if (!held.empty()) {
                // The held bytes turned out to be ordinary text, so they are parsed ahead of this
                // chunk. With _atStreamStart already false, the nested call skips the mark check.
                Feed(held);
            }
        } else if (head.size() < needed) {
            _partialLine.append(head);
            return;
        } else {
            _partialLine.clear();
            _atStreamStart = false;
            chunk.remove_prefix(needed);
        }
    }
    std::size_t position = 0;
    // The previous chunk ended in a carriage return, which already closed its line. A line feed
    // here is the second half of that pair; counted as an empty line it would dispatch the event
    // too early.
    if (_skipLineFeed && !chunk.empty()) {
        _skipLineFeed = false;
        if (chunk.front() == '\n') {
            position = 1;
        }
    }
    while (position < chunk.size()) {
        std::size_t end = FindLineEnd(chunk, position);
        if (end == std::string_view::npos) {
            // Tested before appending, so an endless line cannot grow the buffer beyond
            // MaxLineBytes.
            if (_partialLine.size() + (chunk.size() - position) > MaxLineBytes) {
                Overflow();
                return;
            }
            _partialLine.append(chunk.substr(position));
            return;
        }
        std::string_view line = chunk.substr(position, end - position);
        if (_partialLine.size() + line.size() > MaxLineBytes) {
            Overflow();
            return;
        }
        // Only a line spread over chunks is joined in the buffer; a line complete in this chunk is
        // parsed in place without a copy.
        if (!_partialLine.empty()) {
            _partialLine.append(line);
            ProcessLine(_partialLine);
            _partialLine.clear();
        } else {
            ProcessLine(line);
        }
        // ProcessLine can overflow on the event limit, and the rest of the chunk must then be
        // dropped.
        if (_overflowed) {
            return;
        }
        position = end + 1;
        if (chunk[end] == '\r') {
            if (position < chunk.size()) {
                if (chunk[position] == '\n') {
                    ++position;
                }
            } else {
                _skipLineFeed = true;
            }
        }
    }
}

void EventStreamParser::Overflow() {
    // Set before the handler is told, so the parser already refuses input during that call.
    _overflowed = true;
    _partialLine.clear();
    _partialLine.shrink_to_fit();
    _data.clear();
    _data.shrink_to_fit();
    _eventType.clear();
    _handler->OnOverflow();
}

void EventStreamParser::Reset() {
    _overflowed = false;
    _partialLine.clear();
    _data.clear();
    _eventType.clear();
    // Drops an id read for an event that was never finished, but keeps the last one dispatched.
    _lastEventIdBuffer = _lastEventId;
    _skipLineFeed = false;
    _atStreamStart = true;
}

void EventStreamParser::ProcessLine(std::string_view line) {
    if (line.empty()) {
        Dispatch();
        return;
    }
    std::size_t colon = line.find(':');
    std::string_view field = line.substr(0, colon);
    std::string_view value;
    if (colon != std::string_view::npos) {
        value = line.substr(colon + 1);
        // Removes one space at most: "data:  x" gives " x". A line without a colon is a field name
        // with an empty value.
        if (!value.empty() && value.front() == ' ') {
            value.remove_prefix(1);
        }
    }
    if (colon == 0) {
        _handler->OnComment(value);
    } else if (field == "data") {
        // The 1 counts the line break added below. Lines "a" and "b" are stored as "a\nb\n", and
        // Dispatch removes the last break to give "a\nb".
        if (_data.size() + value.size() + 1 > MaxEventBytes) {
            Overflow();
            return;
        }
        _data.append(value);
        _data.push_back('\n');
    } else if (field == "event") {
        _eventType.assign(value);
    } else if (field == "id") {
        if (value.find('\0') == std::string_view::npos) {
            _lastEventIdBuffer.assign(value);
        }
    } else if (field == "retry") {
        std::int64_t milliseconds = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), milliseconds);
        // std::from_chars accepts a minus sign, so signs are ruled out here. The end test rejects
        // "12x", and a number too large for 64 bits comes back as an error; both leave the retry
        // time alone.
        bool digitsOnly = !value.empty() && value.front() != '-' && value.front() != '+';
        if (digitsOnly && error == std::errc() && end == value.data() + value.size()) {
            _handler->OnRetry(milliseconds);
        }
    }
}

void EventStreamParser::Dispatch() {
    // Happens even when there is no data, so a block with only an id still moves the last id on.
    // The buffer is not cleared, so later events without an id inherit it.
    _lastEventId = _lastEventIdBuffer;
    // A lone "data:" line stores one line break, so it is not empty here and gives a message with
    // empty data.
    if (_data.empty()) {
        _eventType.clear();
        return;
    }
    _data.pop_back();
    EventStreamMessage message{
        .Type = _eventType.empty() ? std::string_view("message") : std::string_view(_eventType),
        .Data = _data,
        .LastEventId = _lastEventId,
    };
    _handler->OnMessage(message);
    _data.clear();
    _eventType.clear();
}

} // namespace Platform
