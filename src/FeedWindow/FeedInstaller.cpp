/*
 * Registers the feed window and a factory that turns a feed entry into a ready card. The texture
 * provider and logger are resolved once, when the factory is made, and shared by its cards. A card
 * is then instantiated under the given parent, given its services and data, and returned.
 */
#include "FeedWindow/FeedInstaller.h"

#include "FeedWindow/Feed.h"
#include "FeedWindow/FeedItemFactory.h"
#include "FeedWindow/FeedPresenter.h"
#include "FeedWindow/FeedWindowView.h"
#include "FeedWindow/FeedWindowViewBuilder.h"
#include "Platform/Core/Exceptions.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

FeedInstaller::FeedInstaller(Platform::ObjectBuilder feedItemTemplate)
    : _feedItemTemplate(feedItemTemplate ? std::move(feedItemTemplate) : FeedWindowViewBuilder::BuildCard) {}

void FeedInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IFeed, Feed, FeedPresenter, FeedWindowView>(&builder);
    // The lambda copies the template, since it runs at resolve time and must not depend on the
    // installer still existing.
    builder.Register(
        [feedItemTemplate = _feedItemTemplate](Platform::IObjectResolver& resolver) {
            std::shared_ptr<ITextureProvider> textureProvider = resolver.Resolve<ITextureProvider>();
            std::shared_ptr<ILogger> logger = resolver.Resolve<ILogger>();
            return std::make_shared<FeedItemFactory>(
                [feedItemTemplate, textureProvider, logger](const FeedSchema& schema,
                                                            Platform::GameObject& parent) -> FeedItem& {
                    Platform::GameObject& card = Platform::Instantiate(feedItemTemplate, parent);
                    auto* item = card.GetComponent<FeedItem>();
                    if (item == nullptr) {
                        // The card was already created under the parent, so it is destroyed before
                        // the throw; otherwise an unusable card would stay in the list.
                        Platform::Destroy(card);
                        throw Platform::InvalidOperationException("The feed card template has no FeedItem");
                    }
                    // InitializeAsync reads the texture provider and the schema, so both are set
                    // before the card is handed out.
                    item->Construct(textureProvider, logger);
                    item->SetData(schema);
                    return *item;
                });
        },
        Platform::Lifetime::Singleton);
}

} // namespace Companion
