/*
 * Forwards clipboard reads and writes to one replaceable pair of functions, starting with a pair
 * that keeps the text in memory.
 */
#include "Platform/Device/Clipboard.h"

#include <memory>

namespace Platform {
namespace {

Clipboard::Backend InMemoryBackend() {
    // Both lambdas share ownership of this string, so what one writes the other reads.
    auto text = std::make_shared<std::string>();
    return {[text] { return *text; }, [text](const std::string& value) { *text = value; }};
}

Clipboard::Backend& Current() {
    static Clipboard::Backend backend = InMemoryBackend();
    return backend;
}

} // namespace

std::string Clipboard::Text() {
    return Current().getText();
}

void Clipboard::SetText(std::string text) {
    Current().setText(text);
}

void Clipboard::SetBackend(Backend backend) {
    Current() = backend.getText && backend.setText ? std::move(backend) : InMemoryBackend();
}

} // namespace Platform
