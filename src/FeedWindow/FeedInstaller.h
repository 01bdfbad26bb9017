#pragma once

#include "Platform/Container/IInstaller.h"
#include "Platform/Scene/Instantiate.h"

namespace Companion {

// The feed window in the scene scope: IFeed (one model for the scene),
// FeedPresenter, FeedWindowView, and the factory that makes a card from
// the card template, injected from the scope that resolves it.
class FeedInstaller : public Platform::IInstaller {
public:
    // `feedItemTemplate` builds one card (FeedWindowViewBuilder::BuildCard
    // by default).
    explicit FeedInstaller(Platform::ObjectBuilder feedItemTemplate = {});

    void Install(Platform::ContainerBuilder& builder) override;

private:
    Platform::ObjectBuilder _feedItemTemplate;
};

} // namespace Companion
