#include "base/type.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "base/class_name.h"
#include "base/error.h"
#include "base/immortal.h"

namespace sw {
namespace {

// Type tables live for the run, and building them by appending leaves up to twice the room.
template <class T>
void SizeExactly(std::vector<T>& items, std::size_t count) {
    if (items.capacity() == count) return;
    std::vector<T> exact;
    exact.reserve(count);
    std::ranges::move(items, std::back_inserter(exact));
    items = std::move(exact);
}

struct TypeTable {
    std::mutex mutex;
    std::deque<Type> types;
    std::unordered_map<std::type_index, const Type*> finished;
};

TypeTable& Table() {
    static Immortal<TypeTable> table;
    return *table;
}

Field Inherit(const Field& field, void* (*upcast)(void*)) {
    Field inherited = field;
    if (field.read) {
        inherited.read = [&field, upcast](const void* record, Field::Reader reader) {
            field.read(upcast(const_cast<void*>(record)), reader);
        };
    }
    inherited.edit = [&field, upcast](void* record, Field::Editor editor) { field.edit(upcast(record), editor); };
    return inherited;
}

}  // namespace

const std::string* Marks::Find(std::string_view name) const {
    const auto entry = std::ranges::find(entries, name, [](const auto& pair) { return std::string_view(pair.first); });
    return entry != entries.end() ? &entry->second : nullptr;
}

Field& Field::Alias(std::string itsAlias) {
    alias = std::move(itsAlias);
    return *this;
}

Field& Field::Range(float min, float max) {
    range = {min, max};
    return *this;
}

Field& Field::Mark(std::string mark, std::string value) {
    marks.Add(std::move(mark), std::move(value));
    return *this;
}

Type& Type::Begin(const std::type_info& info) {
    TypeTable& table = Table();
    const std::scoped_lock lock(table.mutex);
    Type& type = table.types.emplace_back();
    type.info = &info;
    type.name = ClassName(info);
    type.fullName = FullClassName(info);
    return type;
}

void Type::Rename(std::string newFullName) {
    fullName = std::move(newFullName);
    name = fullName.substr(fullName.rfind('.') + 1);
}

void Type::Finish() {
    const std::size_t ownCount = fields.size();
    std::size_t fieldCount = ownCount;
    std::size_t actionCount = actions.size();
    for (const Base& base : bases) {
        fieldCount += base.type->fields.size();
        actionCount += base.type->actions.size();
    }
    SizeExactly(fields, fieldCount);
    SizeExactly(actions, actionCount);
    baseFirst.reserve(fieldCount);
    std::vector<std::size_t> order;
    for (const auto& [base, upcast] : bases) {
        for (const Field* field : base->baseFirst) order.push_back(fields.size() + (field - base->fields.data()));
        for (const Field& field : base->fields) fields.push_back(Inherit(field, upcast));
        for (const Action& action : base->actions) {
            actions.push_back({action.name, action.parameters, [&action, upcast](void* record, void* const* arguments) {
                                   action.invoke(upcast(record), arguments);
                               }});
        }
    }
    for (std::size_t i = 0; i < ownCount; ++i) order.push_back(i);
    for (std::size_t i : order) baseFirst.push_back(&fields[i]);

    TypeTable& table = Table();
    const std::scoped_lock lock(table.mutex);
    table.finished[*info] = this;
}

const Type* Type::Find(const std::type_info& info) {
    TypeTable& table = Table();
    const std::scoped_lock lock(table.mutex);
    const auto entry = table.finished.find(info);
    return entry != table.finished.end() ? entry->second : nullptr;
}

bool Type::Is(const Type& other) const {
    return this == &other || std::ranges::any_of(bases, [&](const Base& base) { return base.type->Is(other); });
}

void* Type::Cast(void* address, const Type& target) const {
    if (this == &target) return address;
    for (const Base& base : bases) {
        if (void* cast = base.type->Cast(base.upcast(address), target)) return cast;
    }
    return nullptr;
}

const std::string* Type::FindMark(std::string_view mark) const {
    if (const std::string* own = marks.Find(mark)) return own;
    for (const Base& base : bases) {
        if (const std::string* inherited = base.type->FindMark(mark)) return inherited;
    }
    return nullptr;
}

Instance Type::Create() const {
    if (!create) throw InvalidOperationError(fullName + " is abstract or has no default constructor.");
    std::shared_ptr<void> object = create();
    return {object.get(), this, std::move(object)};
}

std::vector<const Field*> Type::Fields(FieldOrder order) const {
    if (order == FieldOrder::BaseFirst) return baseFirst;
    std::vector<const Field*> ownFirst;
    for (const Field& field : fields) ownFirst.push_back(&field);
    return ownFirst;
}

const Field* Type::FindField(std::string_view key) const {
    auto field = std::ranges::find(fields, key, &Field::name);
    if (field == fields.end() && !key.empty()) field = std::ranges::find(fields, key, &Field::alias);
    return field != fields.end() ? &*field : nullptr;
}

}  // namespace sw
