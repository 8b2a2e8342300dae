#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace sw::Sandbox {

/// What the stand-ins remember across launches, as the real SDKs do on a phone. Every change is written at once, so it
/// is for rare changes. Keys begin with the stand-in's name ("consent.decision"). Safe on any thread.
class StandInState {
public:
    /// A file that cannot be understood is reported and set aside.
    explicit StandInState(std::filesystem::path file);

    std::string Get(const std::string& key, std::string fallback = "") const;
    void Set(const std::string& key, std::string value);
    void Remove(const std::string& key);
    /// A GUID that is made on first use and stays.
    std::string StableId(const std::string& key);

private:
    void Save() const;

    const std::filesystem::path file;
    mutable std::mutex mutex;
    std::map<std::string, std::string> values;
};

}  // namespace sw::Sandbox
