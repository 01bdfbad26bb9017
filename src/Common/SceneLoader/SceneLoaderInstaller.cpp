/*
 * Makes one shared SceneLoader available to code that asks for ISceneLoader, without naming the
 * concrete class.
 */
#include "Common/SceneLoader/SceneLoaderInstaller.h"

#include "Common/SceneLoader/SceneLoader.h"
#include "Platform/Container/ContainerBuilder.h"

namespace Companion {

void SceneLoaderInstaller::Install(Platform::ContainerBuilder& builder) {
    builder.Register<SceneLoader>(Platform::Lifetime::Singleton).As<ISceneLoader>();
}

} // namespace Companion
