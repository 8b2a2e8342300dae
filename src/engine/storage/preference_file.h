#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "base/file_descriptor.h"
#include "base/function_ref.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sw {

/// The SQLite file behind `Preferences`, held by one process at a time. Every failure throws `IoError`.
class PreferenceFile {
public:
    /// The empty alternative stands for a deleted key.
    using Value = std::variant<std::monostate, int, float, std::string>;
    using Values = std::map<std::string, Value>;

    explicit PreferenceFile(const std::filesystem::path& folder);

    /// Call once, first. A damaged file is reported, renamed and replaced by an empty one.
    Values Load();

    /// Stores all that `writes` puts, or nothing.
    void Transact(FunctionRef<void()> writes);
    void Put(const std::string& key, const Value& value);
    /// Returns when the finished transactions are on the disk.
    void Sync();

private:
    struct Closer {
        void operator()(sqlite3* database) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

    Values OpenAndRead();
    Values ReadRows();
    std::filesystem::path SetAside();
    Statement Prepare(const char* sql);
    void Execute(const char* sql);
    int Check(int result) const;

    std::filesystem::path path;
    FileDescriptor lock;
    std::unique_ptr<sqlite3, Closer> database;
    Statement replace;
    Statement erase;
};

}  // namespace sw
