#pragma once

// Small services for the container's tests: each records what happens to it
// in a shared journal, so tests can check creation, start-up and disposal
// order.

#include "Platform/Container/Dependencies.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Core/IDisposable.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::ContainerTesting {

struct Journal {
    std::vector<std::string> Lines;
    void Write(std::string line) { Lines.push_back(std::move(line)); }
};

class ILogger {
public:
    virtual ~ILogger() = default;
    virtual std::string Kind() const = 0;
};

class ILevelSource {
public:
    virtual ~ILevelSource() = default;
    virtual int Level() const = 0;
};

// Two bases, so exposing it as either moves the pointer.
class EngineLogger final : public ILevelSource, public ILogger, public IDisposable {
public:
    using Inject = Dependencies<Journal>;
    explicit EngineLogger(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {
        _journal->Write("make EngineLogger");
    }
    std::string Kind() const override { return "engine"; }
    int Level() const override { return 2; }
    void Dispose() override { _journal->Write("dispose EngineLogger"); }

private:
    std::shared_ptr<Journal> _journal;
};

class IPreferences {
public:
    virtual ~IPreferences() = default;
};

class StoredPreferences final : public IPreferences, public IInitializable, public IDisposable {
public:
    using Inject = Dependencies<Journal, ILogger>;
    StoredPreferences(std::shared_ptr<Journal> journal, std::shared_ptr<ILogger> logger)
        : _journal(std::move(journal)), Logger(std::move(logger)) {
        _journal->Write("make StoredPreferences");
    }
    void Initialize() override { _journal->Write("initialize StoredPreferences"); }
    void Dispose() override { _journal->Write("dispose StoredPreferences"); }

private:
    std::shared_ptr<Journal> _journal;

public:
    std::shared_ptr<ILogger> Logger;
};

} // namespace Platform::ContainerTesting
