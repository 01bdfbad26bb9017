#pragma once

namespace Platform {

// Single replaces every loaded scene (not the don't-destroy-on-load one);
// Additive loads beside them.
enum class LoadSceneMode { Single, Additive };

// How a scene unload treats objects the scene embeds; our scenes own all
// their objects, so there is only the default.
enum class UnloadSceneOptions { None };

} // namespace Platform
