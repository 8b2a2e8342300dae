/*
 * Runs SQL on one SQLite connection and returns rows as JSON. Queries end in Execute, which takes
 * a cached statement from Prepared, binds the arguments and steps through the result, while Define
 * hands its text straight to sqlite3_exec. A recursive mutex guards the connection, so a
 * Transaction can hold it for its whole scope while its own thread goes on calling the database.
 * Transactions are savepoints, released when the scope ends and rolled back when an exception
 * leaves it.
 */
#include "sandbox/servers/database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "base/error.h"
#include "base/files.h"

namespace sw::Sandbox {
namespace {

namespace fs = std::filesystem;

constexpr int busyMilliseconds = 2000;

int Bind(sqlite3_stmt* statement, int index, const Json& value) {
    if (value.is_null()) return sqlite3_bind_null(statement, index);
    if (value.is_boolean()) return sqlite3_bind_int(statement, index, value.get<bool>());
    // Has to come before is_number, which is true for integers as well and would bind them as
    // doubles.
    if (value.is_number_integer()) return sqlite3_bind_int64(statement, index, value.get<std::int64_t>());
    if (value.is_number()) return sqlite3_bind_double(statement, index, value.get<double>());
    const auto& text = value.get_ref<const std::string&>();
    // SQLite copies the text, because the cached statement outlives the arguments. An array or
    // object makes get_ref throw.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

Json ValueAt(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_NULL: return nullptr;
        case SQLITE_INTEGER: return sqlite3_column_int64(row, column);
        case SQLITE_FLOAT: return sqlite3_column_double(row, column);
        default:
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
            // The length is read after the text, since fetching the text may convert the value and
            // change its size.
            return std::string(text, sqlite3_column_bytes(row, column));
    }
}

Json ReadRow(sqlite3_stmt* statement) {
    Json row = Json::object();
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        std::string name = sqlite3_column_name(statement, column);
        const bool isFlag = name.ends_with('?');
        if (isFlag) name.pop_back();
        row[name] = isFlag ? Json(sqlite3_column_int(statement, column) != 0) : ValueAt(statement, column);
    }
    return row;
}

}  // namespace

// The class declares its statements after the handle, so they are finalised first; sqlite3_close
// refuses a connection that still has some.
void Database::Closer::operator()(sqlite3* handle) const {
    sqlite3_close(handle);
}

void Database::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Database(const fs::path& file) : file(file) {
    CreateFolders(file.parent_path());
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    // Owned before the check: SQLite usually hands out a handle even when opening fails, and Check
    // reads the message from it.
    handle.reset(opened);
    Check(result);
    // It holds tokens. SQLite gives its side files the same permissions.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    sqlite3_busy_timeout(opened, busyMilliseconds);
    Define("PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL");
}

void Database::Define(Sql definitions) {
    const std::scoped_lock lock(mutex);
    Check(sqlite3_exec(handle.get(), definitions.text, nullptr, nullptr, nullptr));
}

void Database::Reassign(const std::string& from, const std::string& to) {
    const Transaction transaction(*this);
    const Json tables = Rows(
        "SELECT t.name FROM sqlite_master t, pragma_table_info(t.name) c WHERE t.type = 'table' AND c.name = 'user'");
    for (const Json& table : tables) {
        const std::string name = table["name"];
        // A table name cannot be bound, so it is quoted into the text. Rows that would break a
        // unique key are skipped and stay with `from`.
        Execute(fmt::format("UPDATE OR IGNORE \"{}\" SET user = ? WHERE user = ?", name), {Json(to), Json(from)});
    }
}

Json Database::Execute(const std::string& sql, std::initializer_list<Json> arguments) {
    const std::scoped_lock lock(mutex);
    // Resets the statement on every way out, also after an exception, so that the cached copy can
    // run again. It is declared after the lock and so resets while the lock is still held.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> running(Prepared(sql), sqlite3_reset);
    // A reset keeps old bindings, so a missing argument would silently reuse the value of an
    // earlier call.
    if (std::cmp_not_equal(arguments.size(), sqlite3_bind_parameter_count(running.get()))) {
        throw ArgumentError(fmt::format("Wrong number of arguments for: {}", sql));
    }
    for (int index = 1; const Json& argument : arguments) Check(Bind(running.get(), index++, argument));
    Json rows = Json::array();
    int result = SQLITE_OK;
    while ((result = sqlite3_step(running.get())) == SQLITE_ROW) rows.push_back(ReadRow(running.get()));
    if (result != SQLITE_DONE) Check(result);
    return rows;
}

sqlite3_stmt* Database::Prepared(const std::string& sql) {
    auto& statement = statements[sql];
    if (!statement) {
        sqlite3_stmt* prepared = nullptr;
        Check(sqlite3_prepare_v2(handle.get(), sql.c_str(), -1, &prepared, nullptr));
        statement.reset(prepared);
    }
    return statement.get();
}

int Database::Changes() const {
    return sqlite3_changes(handle.get());
}

void Database::Check(int result) const {
    if (result == SQLITE_OK) return;
    throw IoError(fmt::format("The sandbox's ledger {} failed: {}.", file.string(), sqlite3_errmsg(handle.get())));
}

Transaction::Transaction(Database& db) : db(db), lock(db.mutex) {
    db.Run("SAVEPOINT work");
}

Transaction::~Transaction() noexcept(false) {
    // Compares counts instead of testing for any exception, so a transaction opened by a
    // destructor during unwinding can still commit.
    if (std::uncaught_exceptions() > exceptionsAtStart) {
        Undo();
        return;
    }
    try {
        db.Run("RELEASE work");
    } catch (const IoError&) {
        Undo();
        throw;
    }
}

// It may fail because SQLite has rolled back by itself, as it does on a full disk.
void Transaction::Undo() {
    // ROLLBACK TO leaves the savepoint open; RELEASE then removes it. With nested transactions
    // both act on the innermost "work".
    sqlite3_exec(db.handle.get(), "ROLLBACK TO work; RELEASE work", nullptr, nullptr, nullptr);
}

}  // namespace sw::Sandbox
