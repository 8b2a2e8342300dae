/*
 * Keeps key-value pairs in one SQLite table and holds a lock file that shuts out a second process.
 * Load opens and checks the database; on DamagedError it renames the files and opens once more, on
 * a new file. After that, writes go through Transact, whose callback calls Put for each key with
 * the statements that OpenAndRead prepared last. A commit reaches only the log, and Sync brings it
 * to the disk.
 */
#include "engine/storage/preference_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/file.h>

#include "base/error.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Only Load tells this type apart; from a later call it passes as an ordinary IoError.
struct DamagedError : IoError {
    using IoError::IoError;
};

FileDescriptor OpenOwnerOnly(const fs::path& path) {
    // The lock descriptor comes from here too. flock belongs to the open file, so without
    // O_CLOEXEC a program started by the game would inherit it and keep the folder locked after
    // the game ends.
    FileDescriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file) throw IoError(fmt::format("Cannot write to {}: {}.", path.string(), std::strerror(errno)));
    return file;
}

std::string TextAt(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
}

PreferenceFile::Value ValueAt(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: return sqlite3_column_int(row, column);
        case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(row, column));
        case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL.
        default: return TextAt(row, column);
    }
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must stay unchanged
    // until the statement has been stepped.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool IsEmptyFile(const fs::path& path) {
    std::error_code error;
    // For an absent file the call sets the error and returns the largest value, so a first start
    // does not count as empty.
    return fs::file_size(path, error) == 0 && !error;
}

}  // namespace

void PreferenceFile::Closer::operator()(sqlite3* database) const {
    // SQLite refuses to close while a statement is not finalized. The class declares its
    // statements after the database, so they are destroyed before it.
    sqlite3_close(database);
}

void PreferenceFile::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceFile::PreferenceFile(const fs::path& folder)
    : path(folder / "preferences.db"), lock(OpenOwnerOnly(folder / "preferences.lock")) {
    // The lock sits on a file of its own, so it holds while SetAside renames the database.
    if (flock(lock.Get(), LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK) throw IoError(fmt::format("Cannot lock {}: {}.", path.string(), std::strerror(errno)));
    throw IoError(fmt::format(
        "The game is already running on the folder {}. Close it, or choose another with --data-dir.", folder.string()));
}

PreferenceFile::Values PreferenceFile::Load() {
    try {
        return OpenAndRead();
    } catch (const DamagedError& damage) {
        const fs::path kept = SetAside();
        ReportError(fmt::format("The preferences are damaged ({}). The file is kept as {}, and the game starts afresh.",
                                damage.what(), kept.string()));
        return OpenAndRead();
    }
}

PreferenceFile::Values PreferenceFile::OpenAndRead() {
    // SQLite would take an empty file for a new database. The game always leaves one page at least, unless the log
    // still holds everything.
    if (IsEmptyFile(path) && !fs::exists(path.string() + "-wal")) throw DamagedError("the file is empty");
    // Must follow the check above: it creates an absent file with zero bytes, which would pass for
    // damage. The open below does not create files and relies on this.
    OpenOwnerOnly(path);  // SQLite gives its log the permissions of this file.
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    // Owned before the check, since SQLite can return a handle that needs closing even when
    // opening fails.
    database.reset(opened);
    Check(result);

    // Until the file is known to be sound, closing must not fold the log into it.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Set before the first read, so that SQLite keeps the log's index in its own memory and there
    // is no third file for SetAside to move.
    Execute("PRAGMA locking_mode = EXCLUSIVE");
    // The statement ends with this block, because the switch to WAL below fails while a read is
    // still open.
    if (const Statement verdict = Prepare("PRAGMA quick_check(1)");
        Check(sqlite3_step(verdict.get())) != SQLITE_ROW || TextAt(verdict.get(), 0) != "ok") {
        throw DamagedError("the integrity check failed");
    }
    Execute(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
        "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
    Values values = ReadRows();
    // Floats that are not a number are stored as NULL, but the game never has nothing else.
    if (values.size() > 1 && std::ranges::all_of(values, [](const auto& entry) {
            // Two entries that are both NaN count as damage; a single NaN, or a NaN beside an int,
            // does not.
            const float* real = std::get_if<float>(&entry.second);
            return real && std::isnan(*real);
        })) {
        throw DamagedError("every value is empty");
    }
    sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // Preparing fails unless the table exists, so this follows its creation.
    replace = Prepare("REPLACE INTO preferences (key, value) VALUES (?, ?)");
    erase = Prepare("DELETE FROM preferences WHERE key = ?");
    return values;
}

PreferenceFile::Values PreferenceFile::ReadRows() {
    Values values;
    const Statement rows = Prepare("SELECT key, value FROM preferences");
    while (Check(sqlite3_step(rows.get())) == SQLITE_ROW) values[TextAt(rows.get(), 0)] = ValueAt(rows.get(), 1);
    return values;
}

fs::path PreferenceFile::SetAside() {
    database.reset();
    std::string kept;
    int number = 0;
    do {
        kept = fmt::format("{}.damaged-{}", path.string(), ++number);
    } while (fs::exists(kept));

    // The log goes first: if the database went first and the second rename failed, the old log
    // would lie beside the next new file. Both keep matching names, so SQLite can still open the
    // kept pair.
    for (const char* suffix : {"-wal", ""}) {
        std::error_code error;
        fs::rename(path.string() + suffix, kept + suffix, error);
        if (error && error != std::errc::no_such_file_or_directory) {
            throw IoError(fmt::format("{} is damaged and cannot be set aside: {}.", path.string(), error.message()));
        }
    }
    return kept;
}

void PreferenceFile::Transact(FunctionRef<void()> writes) {
    try {
        Execute("BEGIN IMMEDIATE");
        writes();
        Execute("COMMIT");
    } catch (...) {
        // The result is ignored: if BEGIN itself failed there is nothing to roll back, and
        // throwing here would replace the first error.
        sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void PreferenceFile::Put(const std::string& key, const Value& value) {
    sqlite3_stmt* statement = std::holds_alternative<std::monostate>(value) ? erase.get() : replace.get();
    // SQLite rejects new bindings on a stepped statement until it is reset. The reset returns the
    // previous step's error again, so its result is not checked.
    sqlite3_reset(statement);
    Check(BindText(statement, 1, key));
    if (const auto* whole = std::get_if<int>(&value)) Check(sqlite3_bind_int(statement, 2, *whole));
    if (const auto* real = std::get_if<float>(&value)) Check(sqlite3_bind_double(statement, 2, *real));
    if (const auto* text = std::get_if<std::string>(&value)) Check(BindText(statement, 2, *text));
    Check(sqlite3_step(statement));
}

void PreferenceFile::Sync() {
    // With synchronous = NORMAL a commit does not wait for the disk. The checkpoint syncs the log,
    // then copies its pages into the database file.
    Check(sqlite3_wal_checkpoint(database.get(), nullptr));
}

PreferenceFile::Statement PreferenceFile::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(database.get(), sql, -1, &statement, nullptr));
    return Statement(statement);
}

void PreferenceFile::Execute(const char* sql) {
    Check(sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr));
}

int PreferenceFile::Check(int result) const {
    // Returned rather than swallowed, so that callers can tell a row from the end of the rows.
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB) throw DamagedError(sqlite3_errstr(result));
    throw IoError(fmt::format("Cannot use {}: {}.", path.string(), sqlite3_errmsg(database.get())));
}

}  // namespace sw
