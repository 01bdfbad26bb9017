/*
 * Builds the link rows of a documents page from the DocumentLinks table. The returned pairs keep
 * the table's order and are what the view stores and BindUrlButtons later subscribes to. The
 * buttons belong to the scene tree under root; the pairs only point at them.
 */
#pragma once

#include "MainPolicyWindow/DocumentLinks.h"
#include "OnboardingViews/ViewKit.h"

#include <string>
#include <utility>
#include <vector>

namespace Companion {

// One 984 × 128 surface row per document from `top`, 24 apart, each a
// button; the link's address goes with its row.
inline std::vector<std::pair<std::string, Platform::Button*>> DocumentRows(Platform::GameObject& root,
                                                                           float top) {
    using namespace Platform::Theme;
    std::vector<std::pair<std::string, Platform::Button*>> rows;
    float y = top;
    for (const DocumentLink& link : DocumentLinks) {
        Platform::GameObject& row =
            ViewKit::Placed(root, "UrlButton", Space::Margin, y, 1080 - 2 * Space::Margin, 128);
        ViewKit::Rounded(row, Colors::Surface, Radius::Button);
        auto& button = row.AddComponent<Platform::Button>();
        ViewKit::Label(ViewKit::Placed(row, "Title", Space::Step4, 0, 800, 128), link.Title, Type::Body,
                       Colors::Text, Platform::TextAnchor::MiddleLeft);
        // The 48 square is centred in the row's height, (128 - 48) / 2 = 40, and ends 32 before
        // the row's right edge.
        ViewKit::Icon(ViewKit::Placed(row, "Chevron", 1080 - 2 * Space::Margin - 80, 40, 48, 48), 0xE5CC,
                      Size::BarIcon, Colors::TextSecondary);
        rows.emplace_back(link.Url, &button);
        // Rows repeat every 128 + 24 = 152; from a top of 318 they start at 318, 470 and 622.
        y += 128 + Space::CardGap;
    }
    return rows;
}

} // namespace Companion
