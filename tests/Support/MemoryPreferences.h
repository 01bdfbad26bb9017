#pragma once

// Preferences and API configuration held in memory, for tests of services
// that only read and write a few string keys. Header-only: a test that uses
// them links the preferences and configuration interfaces it already needs.

#include "Common/Preferences/IPreferences.h"
#include "Db/ApiClientConfiguration/IApiClientConfiguration.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Testing {

// Strings and integers; floats read as their defaults. Counts string writes.
class MemoryPreferences : public Companion::IPreferences {
public:
    bool Has(std::string_view key) const override {
        return _values.count(std::string(key)) > 0 || _integers.count(std::string(key)) > 0;
    }
    void Remove(std::string_view key) override {
        _values.erase(std::string(key));
        _integers.erase(std::string(key));
    }
    void RemoveAll() override {
        _values.clear();
        _integers.clear();
    }
    int GetInt(std::string_view key, int defaultValue) const override {
        auto found = _integers.find(std::string(key));
        return found == _integers.end() ? defaultValue : found->second;
    }
    void SetInt(std::string_view key, int value) override { _integers[std::string(key)] = value; }
    float GetFloat(std::string_view, float defaultValue) const override { return defaultValue; }
    void SetFloat(std::string_view, float) override {}
    std::string GetString(std::string_view key, std::string defaultValue) const override {
        auto found = _values.find(std::string(key));
        return found == _values.end() ? defaultValue : found->second;
    }
    void SetString(std::string_view key, std::optional<std::string> value) override {
        ++writes;
        if (value) {
            _values[std::string(key)] = *value;
        } else {
            Remove(key);
        }
    }
    void Save() override {}

    int writes = 0;

private:
    std::map<std::string, std::string> _values;
    std::map<std::string, int> _integers;
};

class FixedApiConfiguration : public Companion::IApiClientConfiguration {
public:
    explicit FixedApiConfiguration(std::string baseUrl) : _baseUrl(std::move(baseUrl)) {}
    Platform::Uri BaseUrl() const override { return Platform::Uri(_baseUrl); }

private:
    std::string _baseUrl;
};

} // namespace Testing
