#pragma once

#include <filesystem>

namespace Platform::Storage {

// The folder that holds the app's persistent data: the path set with
// SetPersistentDataPath, else `$XDG_DATA_HOME/companion`, else
// `~/.local/share/companion`. The folder may not exist yet; writers create it.
// Main thread only.
std::filesystem::path PersistentDataPath();

// Overrides the folder for the rest of the process (the player's command line,
// tests). An empty path goes back to the environment's default.
void SetPersistentDataPath(std::filesystem::path path);

} // namespace Platform::Storage
