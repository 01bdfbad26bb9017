/*
 * Turns the text of a script into a list of commands, stopping at the first line that does not
 * parse. Load reads a file and hands its contents to Parse, which cuts out one line at a time,
 * skips those without a command, and has ParseLine choose the grammar by the first word. The
 * helpers pass around views into the script's text, and a command copies out the strings it keeps.
 * A bad line travels up as a LineError without a position; Parse adds the line number and Load the
 * path.
 */
#include "Platform/Player/Script.h"

#include "Platform/Core/Exceptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace Platform {

namespace {

// Returns a view into the same storage, empty when the text is all whitespace. The cast matters
// because isspace is undefined for negative values, which the bytes of UTF-8 text can be where
// char is signed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view StripComment(std::string_view text) {
    const auto hash = text.find('#');
    return hash == std::string_view::npos ? text : text.substr(0, hash);
}

// Runs of whitespace count as one separator, so no word is ever empty. Each word points into
// `text`, which ParseTextArgument relies on to work out a word's offset.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t index = 0;
    while (index < text.size()) {
        while (index < text.size() && std::isspace(static_cast<unsigned char>(text[index])) != 0) {
            ++index;
        }
        const std::size_t start = index;
        while (index < text.size() && std::isspace(static_cast<unsigned char>(text[index])) == 0) {
            ++index;
        }
        if (index > start) {
            words.push_back(text.substr(start, index - start));
        }
    }
    return words;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The whole word has to be a number: '12' passes, while '12a' and '1.5s' stop short of the end and
// give nothing. from_chars accepts 'inf' and 'nan', which the isfinite test turns away so that
// later range checks compare ordinary numbers.
std::optional<double> Number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

class LineError {
public:
    explicit LineError(std::string message) : Message(std::move(message)) {}
    std::string Message;
};

double Coordinate(std::string_view word) {
    const auto value = Number(word);
    if (!value) {
        throw LineError("'" + std::string(word) + "' is not a number");
    }
    return *value;
}

void ExpectArguments(const std::vector<std::string_view>& words, std::size_t count, std::string_view usage) {
    if (words.size() != count + 1) {
        throw LineError("expected '" + std::string(usage) + "'");
    }
}

InputKey KeyNamed(std::string_view name) {
    // The names must be in lower case, as the word is lowered before the comparison. The array
    // size must match the rows: a missing row would leave an entry with an empty name.
    static constexpr std::array<std::pair<std::string_view, InputKey>, 9> keys{{
        {"backspace", InputKey::Backspace},
        {"delete", InputKey::Delete},
        {"left", InputKey::Left},
        {"right", InputKey::Right},
        {"home", InputKey::Home},
        {"end", InputKey::End},
        {"return", InputKey::Return},
        {"enter", InputKey::Return},
        {"paste", InputKey::Paste},
    }};
    const std::string lower = Lower(name);
    for (const auto& [keyName, key] : keys) {
        if (keyName == lower) {
            return key;
        }
    }
    throw LineError("unknown key '" + std::string(name) + "'");
}

ScriptCommand ParseWait(const std::vector<std::string_view>& words) {
    ExpectArguments(words, 1, "wait SECONDSs' or 'wait FRAMESf");
    const std::string_view argument = words[1];
    ScriptCommand command;
    // The last character is the unit and everything before it the number, so '1.5s' gives 's' and
    // 1.5. A bare '5' is refused, because its only digit is taken as the unit.
    const char unit = argument.empty() ? '\0' : argument.back();
    const auto value = Number(argument.substr(0, argument.size() - 1));
    if (unit == 's' && value && *value >= 0) {
        command.Kind = ScriptCommandKind::WaitSeconds;
        command.Seconds = *value;
        return command;
    }
    // Frames must be whole, so '1.5f' is refused, and the upper bound keeps the cast to a 32-bit
    // int in range.
    if (unit == 'f' && value && *value >= 0 && *value == std::floor(*value) && *value <= 1e9) {
        command.Kind = ScriptCommandKind::WaitFrames;
        command.Frames = static_cast<int>(*value);
        return command;
    }
    throw LineError("'" + std::string(argument) + "' is not a wait such as 1.5s or 30f");
}

// A duration such as 5 or 5s; empty when `word` is none.
std::optional<double> Duration(std::string_view word) {
    if (!word.empty() && word.back() == 's') {
        word.remove_suffix(1);
    }
    const auto value = Number(word);
    return value && *value >= 0 ? value : std::nullopt;
}

struct TextArgument {
    std::string Text;
    std::optional<double> Seconds;
};

// The TEXT [SECONDS] after a verb, from the raw rest of the line: quoted
// text runs to the closing quote, unquoted text to a comment, and a last
// word that is a duration is the timeout where one is allowed.
TextArgument ParseTextArgument(std::string_view rest, bool allowSeconds, std::string_view usage) {
    rest = Trim(rest);
    TextArgument argument;
    std::vector<std::string_view> words;
    if (!rest.empty() && rest.front() == '"') {
        const auto close = rest.find('"', 1);
        if (close == std::string_view::npos) {
            throw LineError("the text's closing quote is missing");
        }
        // Spaces and '#' inside the quotes are kept, since comments are stripped just from what
        // follows the closing quote: "Gate #2" 20 gives the text Gate #2 and 20 seconds.
        argument.Text = std::string(rest.substr(1, close - 1));
        words = Words(StripComment(rest.substr(close + 1)));
        if (words.size() > (allowSeconds ? 1U : 0U)) {
            throw LineError("expected '" + std::string(usage) + "'");
        }
        if (!words.empty()) {
            argument.Seconds = Duration(words.front());
            if (!argument.Seconds) {
                throw LineError("'" + std::string(words.front()) + "' is not a number of seconds");
            }
        }
    } else {
        std::string_view text = Trim(StripComment(rest));
        words = Words(text);
        // A lone word is the text even when it is a number: 'wait-until 30' looks for '30' with
        // the default timeout.
        if (allowSeconds && words.size() > 1) {
            if (const auto seconds = Duration(words.back())) {
                argument.Seconds = seconds;
                // words.back() points into `text`, so the pointer difference is its offset. For
                // 'Level 12 5s' that is 9, which leaves 'Level 12' after trimming, and 5 seconds.
                text = Trim(text.substr(0, static_cast<std::size_t>(words.back().data() - text.data())));
            }
        }
        argument.Text = std::string(text);
    }
    if (argument.Text.empty()) {
        throw LineError("expected '" + std::string(usage) + "'");
    }
    return argument;
}

// Needs a line with at least one word outside a comment, since it reads words.front() unchecked;
// Parse skips the others. `words` comes from the line without its comment, `rest` from the raw
// line, for arguments in which a '#' may belong to the text.
ScriptCommand ParseLine(std::string_view line) {
    const std::string_view uncommented = Trim(StripComment(line));
    const std::vector<std::string_view> words = Words(uncommented);
    const std::string verb = Lower(words.front());
    // The raw rest of the line after the verb, comment included.
    const std::string_view rest = Trim(line).substr(words.front().size());
    ScriptCommand command;
    if (verb == "wait") {
        return ParseWait(words);
    }
    if (verb == "tap") {
        // A first word that is a number makes it a tap at a point.
        if (words.size() > 1 && Number(words[1])) {
            // From here on it must be a point: 'tap 5 Items' fails because 'Items' is not a
            // number, whereas 'tap 5th' looks for a target, as '5th' is no number.
            ExpectArguments(words, 2, "tap X Y");
            command.Kind = ScriptCommandKind::Tap;
            command.From = {Coordinate(words[1]), Coordinate(words[2])};
            command.To = command.From;
        } else {
            if (words.size() == 1) {
                throw LineError("expected 'tap X Y' or 'tap TARGET'");
            }
            command.Kind = ScriptCommandKind::TapTarget;
            command.Text = ParseTextArgument(rest, false, "tap TARGET").Text;
            command.Seconds = TapTargetSeconds;
        }
    } else if (verb == "wait-until") {
        TextArgument argument = ParseTextArgument(rest, true, "wait-until TEXT [SECONDS]");
        command.Kind = ScriptCommandKind::WaitUntil;
        command.Text = std::move(argument.Text);
        command.Seconds = argument.Seconds.value_or(DefaultWaitSeconds);
    } else if (verb == "wait-idle") {
        if (words.size() > 2) {
            throw LineError("expected 'wait-idle [SECONDS]'");
        }
        command.Kind = ScriptCommandKind::WaitIdle;
        command.Seconds = DefaultWaitSeconds;
        if (words.size() == 2) {
            const auto seconds = Duration(words[1]);
            if (!seconds) {
                throw LineError("'" + std::string(words[1]) + "' is not a number of seconds");
            }
            command.Seconds = *seconds;
        }
    } else if (verb == "expect-text") {
        command.Kind = ScriptCommandKind::ExpectText;
        command.Text = ParseTextArgument(rest, false, "expect-text TEXT").Text;
    } else if (verb == "drag") {
        ExpectArguments(words, 5, "drag X1 Y1 X2 Y2 SECONDS");
        command.Kind = ScriptCommandKind::Drag;
        command.From = {Coordinate(words[1]), Coordinate(words[2])};
        command.To = {Coordinate(words[3]), Coordinate(words[4])};
        command.Seconds = Coordinate(words[5]);
        if (command.Seconds < 0) {
            throw LineError("the drag's duration must not be negative");
        }
    } else if (verb == "type") {
        // The text is the rest of the line as written, '#' included.
        command.Kind = ScriptCommandKind::Type;
        // Drops the one character after the verb and keeps further leading spaces, so two spaces
        // before 'hi' type ' hi'. Trailing whitespace is gone, as the line was trimmed.
        command.Text = std::string(rest.empty() ? rest : rest.substr(1));
        if (command.Text.empty()) {
            throw LineError("expected 'type TEXT'");
        }
    } else if (verb == "key") {
        ExpectArguments(words, 1, "key NAME");
        command.Kind = ScriptCommandKind::Key;
        command.Key = KeyNamed(words[1]);
    } else if (verb == "screenshot") {
        // Cut from the uncommented line rather than taken from the words, so a name may contain
        // spaces but no '#': 'screenshot my shot.png # end' gives 'my shot.png'.
        const std::string_view file = Trim(uncommented.substr(words.front().size()));
        if (file.empty()) {
            throw LineError("expected 'screenshot FILE'");
        }
        command.Kind = ScriptCommandKind::Screenshot;
        command.File = std::string(file);
    } else if (verb == "quit") {
        ExpectArguments(words, 0, "quit");
        command.Kind = ScriptCommandKind::Quit;
    } else {
        throw LineError("unknown command '" + std::string(words.front()) + "'");
    }
    return command;
}

} // namespace

Script Script::Parse(std::string_view text) {
    Script script;
    int lineNumber = 0;
    // An empty text passes through once as a blank line and gives a script with no commands. A
    // newline at the end of the text adds no line after it.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (Trim(StripComment(line)).empty()) {
            continue;
        }
        try {
            ScriptCommand command = ParseLine(line);
            command.Line = lineNumber;
            script._commands.push_back(std::move(command));
        } catch (const LineError& error) {
            throw FormatException("line " + std::to_string(lineNumber) + ": " + error.Message);
        }
    }
    return script;
}

Script Script::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Opening a directory as a file can succeed on Linux, so it is ruled out separately.
    if (!file || std::filesystem::is_directory(path)) {
        throw IOException("Cannot read the script '" + path.string() + "'.");
    }
    std::ostringstream contents;
    // An empty file sets the failbit on `contents`, not on `file`, so it passes the test below and
    // parses to a script without commands.
    contents << file.rdbuf();
    if (file.bad()) {
        throw IOException("Cannot read the script '" + path.string() + "'.");
    }
    try {
        return Parse(contents.str());
    } catch (const FormatException& error) {
        throw FormatException(path.string() + ": " + error.what());
    }
}

} // namespace Platform
