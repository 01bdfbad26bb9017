#pragma once

// The SQL installer of the application-wide scope: SqlService on the
// engine's persistent data folder, as a singleton entry point exposed as
// ISqlService. Header-only, so the SQL library needs no container; the
// scope that installs it links the container and the storage layer.

#include "Common/Sql/SqlService.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/IInstaller.h"
#include "Platform/Log/Debug.h"
#include "Platform/Storage/PersistentDataPath.h"

#include <filesystem>
#include <memory>

namespace Companion {

class SqlProjectInstaller : public Platform::IInstaller {
public:
    // Main thread, while the scope is configured. The service is made when
    // the scope is built: a damaged database is set aside and replaced (a
    // warning says so); a data folder that cannot be created or a database
    // that cannot be opened fails that build.
    void Install(Platform::ContainerBuilder& builder) override {
        builder
            .RegisterEntryPoint([](Platform::IObjectResolver&) {
                const std::filesystem::path folder = Platform::Storage::PersistentDataPath();
                std::filesystem::create_directories(folder);
                SqlService::OpenResult opened = SqlService::OpenOrSetAside(folder);
                if (opened.SetAside) {
                    Platform::Debug::LogWarning("The database file was damaged; it was set aside as '" +
                                                opened.SetAside->filename().string() +
                                                "' and a new one was made");
                }
                return opened.Service;
            })
            .As<ISqlService>();
    }
};

} // namespace Companion
