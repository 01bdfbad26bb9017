/*
 * Keeps a scroll view that was valid when stored, by refusing null both at construction and on
 * replacement.
 */
#include "UI/Common/ScrollRectProvider.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

ScrollRectProvider::ScrollRectProvider(Platform::Ref<FastScrollRect> rootScrollRect)
    : _scrollRect(std::move(rootScrollRect)) {
    // Tests the member because the parameter has already been moved from.
    if (_scrollRect == nullptr) {
        throw Platform::ArgumentNullException("rootScrollRect");
    }
}

void ScrollRectProvider::SetScrollRect(Platform::Ref<FastScrollRect> scrollRect) {
    if (scrollRect != nullptr) {
        _scrollRect = std::move(scrollRect);
    }
}

} // namespace Companion
