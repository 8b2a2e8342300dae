#include "game_framework/core/data/database.h"

#include <mutex>
#include <set>

#include "engine/log/engine_log.h"
#include "engine/storage/preferences.h"

namespace sw::KVT {
namespace {

constexpr std::string_view testStore = "atest";

std::string EntryName(std::string_view store, std::string_view key) {
    return Format("{0}.{1}", store, key);
}

struct TestRecord {
    static void Describe(TypeBuilder<TestRecord>& type) { type.Field("value", &TestRecord::value); }
    std::string ToString() const { return value; }

    std::string value;
};

template <class T>
void LogRead(std::string_view key, std::string_view kind) {
    Database::ReadAsync<T>(testStore, key, [=](bool, const T& value) {
        if constexpr (std::same_as<T, Json>) {
            EngineLog::Info(Format("ASYNC {0} as {1} = {2}", key, kind, SaveText(value)));
        } else {
            EngineLog::Info(Format("ASYNC {0} as {1} = {2}", key, kind, value));
        }
    });
}

void LogAsNumbers(std::string_view key) {
    LogRead<int>(key, "int");
    LogRead<float>(key, "float");
    LogRead<double>(key, "double");
}

void LogAsObjects(std::string_view key) {
    LogRead<TestRecord>(key, "type");
    LogRead<Json>(key, "json");
}

template <class T>
void WriteAndLog(std::string_view key, const T& value, void (*logOtherKinds)(std::string_view)) {
    Database::WriteAsync(testStore, key, value, [=](bool, const std::string&) {
        LogRead<std::string>(key, "string");
        logOtherKinds(key);
    });
}

}  // namespace

void Database::Describe(TypeBuilder<Database>& type) {
    type.Base<Component>();
    type.Action("Test", &Database::Test);
}

bool Database::Restore(std::string_view store, std::string_view key, FunctionRef<void()> step) {
    return Guarded(step, Unreadable(store, key));
}

void Database::_ReadAsync(std::string_view store, std::string_view key, ReadCallback<std::string> callback,
                          std::string_view defaultValue) {
    std::string text = _Read(store, key, defaultValue);
    if (callback) callback(true, std::move(text));
}

std::string Database::_Read(std::string_view store, std::string_view key, std::string_view defaultValue) {
    return Preferences::GetString(EntryName(store, key), defaultValue);
}

void Database::_WriteAsync(std::string_view store, std::string_view key, std::string_view text,
                           WriteCallback callback) {
    _Write(store, key, text);
    if (callback) callback(true, "success");
}

void Database::_Write(std::string_view store, std::string_view key, std::string_view text) {
    Preferences::SetString(EntryName(store, key), text);
}

void Database::Test() {
    WriteAndLog("stringValue", "100", LogAsNumbers);
    WriteAndLog("intValue", 100, LogAsNumbers);
    WriteAndLog("floatValue", 100.0f, LogAsNumbers);
    WriteAndLog("doubleValue", 100.0, LogAsNumbers);
    WriteAndLog("typeValue", TestRecord{"record"}, LogAsObjects);
    WriteAndLog("jsonValue", Json{{"value", "node"}}, LogAsObjects);
    LogRead<std::string>("missing value", "string");
}

void Database::ReportOnce(std::string_view store, std::string_view key, const std::exception_ptr& error) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    const std::scoped_lock lock(mutex);
    if (reported.insert(EntryName(store, key)).second) ReportException(error);
}

std::string Database::Unreadable(std::string_view store, std::string_view key) {
    return Format("The saved value \"{0}\" cannot be read", EntryName(store, key));
}

}  // namespace sw::KVT
