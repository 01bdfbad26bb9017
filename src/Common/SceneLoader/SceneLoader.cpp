/*
 * Adapts the asset system's scene operations to tasks of the application's own types. Each method
 * requests the engine operation at once, turns it into a task bound to the caller's token, and
 * hands it to a small coroutine that awaits it and either rewraps or discards the result. A
 * failure is rethrown by the co_await and so reaches the caller.
 */
#include "Common/SceneLoader/SceneLoader.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

namespace {

// Takes the task by value so that the coroutine frame owns it after LoadSceneAsync has returned.
Platform::Task<SceneInstance> Wrap(Platform::Task<Platform::SceneInstance> load) {
    Platform::SceneInstance loaded = co_await load;
    co_return SceneInstance(std::move(loaded));
}

Platform::Task<> DropResult(Platform::Task<Platform::SceneInstance> unload) {
    Platform::SceneInstance unloaded = co_await unload;
    static_cast<void>(unloaded);
}

Platform::Task<> DropScene(Platform::Task<Platform::Ref<Platform::Scene>> activation) {
    Platform::Ref<Platform::Scene> scene = co_await activation;
    static_cast<void>(scene);
}

} // namespace

Platform::Task<> SceneInstance::ActivateAsync(Platform::CancellationToken cancellationToken) const {
    return DropScene(_sceneInstance.ActivateAsync().ToTask(std::move(cancellationToken)));
}

SceneLoader::SceneLoader(std::shared_ptr<Platform::AssetSystem> assetSystem)
    : _assetSystem(std::move(assetSystem)) {
    // Tests the member because the parameter has already been moved from.
    Platform::ThrowIfNull(_assetSystem, "assetSystem");
}

Platform::Task<SceneInstance> SceneLoader::LoadSceneAsync(const std::string& sceneName,
                                                          Platform::LoadSceneMode mode, bool activeOnLoad,
                                                          Platform::CancellationToken cancellationToken) {
    // Not a coroutine itself, so the sceneName reference is used during the call and never kept in
    // a suspended frame.
    return Wrap(_assetSystem->LoadSceneAsync(sceneName, mode, activeOnLoad, LoadPriority)
                    .ToTask(std::move(cancellationToken)));
}

Platform::Task<> SceneLoader::UnloadSceneAsync(SceneInstance sceneInstance,
                                               Platform::UnloadSceneOptions options,
                                               Platform::CancellationToken cancellationToken) {
    const Platform::SceneInstance& record = sceneInstance;
    return DropResult(
        _assetSystem->UnloadSceneAsync(record, options, true).ToTask(std::move(cancellationToken)));
}

} // namespace Companion
