#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "base/json.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sw::Sandbox {

/// A statement's text. Only a literal converts to it, so values can reach the database only as bound arguments.
struct Sql {
    consteval Sql(const char* text) : text(text) {}
    const char* text;
};

/// The servers' SQLite file. Arguments are texts, numbers, flags or JSON scalars. A row is a JSON object whose members
/// are named as its columns; a column named "done?" gives the flag `done`. Safe on any thread; throws `IoError`.
class Database {
public:
    explicit Database(const std::filesystem::path& file);

    /// Runs `CREATE ... IF NOT EXISTS` statements.
    void Define(Sql definitions);

    /// Returns how many rows changed.
    int Run(Sql sql, const auto&... arguments) {
        const std::scoped_lock lock(mutex);
        Rows(sql, arguments...);
        return Changes();
    }
    Json Rows(Sql sql, const auto&... arguments) { return Execute(sql.text, {Json(arguments)...}); }
    /// The first row, or null.
    Json Row(Sql sql, const auto&... arguments) { return First(Rows(sql, arguments...)); }
    /// The first column of the first row, or null.
    Json Value(Sql sql, const auto&... arguments) { return First(Row(sql, arguments...)); }
    /// `Value` as text; empty for null.
    std::string Text(Sql sql, const auto&... arguments) { return TextOf(Value(sql, arguments...)); }

    /// In every table with a column `user`, gives the rows of one user to another, whose own stay where they clash.
    void Reassign(const std::string& from, const std::string& to);

private:
    friend class Transaction;

    struct Closer {
        void operator()(sqlite3* handle) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    static Json First(const Json& values) { return values.empty() ? Json() : values.front(); }
    static std::string TextOf(const Json& value) { return value.is_null() ? "" : value.get<std::string>(); }
    Json Execute(const std::string& sql, std::initializer_list<Json> arguments);
    sqlite3_stmt* Prepared(const std::string& sql);
    int Changes() const;
    void Check(int result) const;

    const std::filesystem::path file;
    std::recursive_mutex mutex;
    std::unique_ptr<sqlite3, Closer> handle;
    std::map<std::string, std::unique_ptr<sqlite3_stmt, Closer>> statements;
};

/// Has the database to itself until its scope ends; then commits, or undoes all if an exception ends it. May nest.
class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    ~Transaction() noexcept(false);

private:
    void Undo();

    Database& db;
    const std::scoped_lock<std::recursive_mutex> lock;
    const int exceptionsAtStart = std::uncaught_exceptions();
};

}  // namespace sw::Sandbox
