/*
 * Copies objects field by field through their type descriptions. `CopyFields` passes each readable
 * field to `CopyValue`, which recurses into containers and records and calls `Duplicate` for
 * objects held by pointer. The map from original addresses to copies is shared by the whole run:
 * it redirects references and bound calls and stops a second duplication. A reference met before
 * its target is in the map keeps leading to the original, so pairs have to be made first.
 */
#include "base/deep_copy.h"

#include "base/bound_call.h"

namespace sw {

void DeepCopy::Pair(const Instance& original, const Instance& copy) {
    copies[original.address] = copy;
}

const Instance* DeepCopy::CopyOf(const Instance& original) const {
    const auto entry = copies.find(original.address);
    return entry != copies.end() ? &entry->second : nullptr;
}

Instance DeepCopy::Duplicate(const Instance& original) {
    Instance copy = original.type->Create();
    // Entered before the fields are copied, so that a child pointing back to this object finds the
    // copy instead of duplicating it without end.
    Pair(original, copy);
    CopyFields(original, copy);
    return copy;
}

void DeepCopy::CopyFields(const Instance& from, const Instance& to) {
    for (const Field* field : from.type->Fields()) {
        if (!field->read) continue;
        field->read(from.address, [&](const void* source) {
            field->edit(to.address, [&](void* destination) { CopyValue(*field->type, source, destination); });
        });
    }
}

void DeepCopy::CopyValue(const ValueType& type, const void* from, void* to) {
    switch (type.Kind()) {
        case ValueKind::Optional:
        case ValueKind::List:
            // Sized first so that every `At(to, i)` exists. An optional is handled as a list.
            type.Resize(to, type.Size(from));
            for (std::size_t i = 0; i < type.Size(from); ++i)
                CopyValue(type.Element(), type.At(from, i), type.At(to, i));
            break;
        case ValueKind::Map:
            // Emptied first, so that no old key survives in the destination.
            type.Reset(to);
            for (const std::string& key : type.Keys(from)) {
                CopyValue(type.Element(), type.Entry(const_cast<void*>(from), key), type.Entry(to, key));
            }
            break;
        case ValueKind::Record: CopyFields(type.Target(from), type.Target(to)); break;
        case ValueKind::Pointer:
        case ValueKind::Reference: {
            const Instance target = type.Target(from);
            if (const Instance* copy = CopyOf(target)) {
                type.SetTarget(to, *copy);
            } else if (target && type.Kind() == ValueKind::Pointer && !target.type->HasMark(sharedMark)) {
                type.SetTarget(to, Duplicate(target));
            } else {
                // Null targets, shared classes and references to anything unpaired are assigned as
                // they are.
                type.Assign(to, from);
            }
            break;
        }
        case ValueKind::Event: CopyBoundCalls(type.AsEvent(const_cast<void*>(from)), type.AsEvent(to)); break;
        default: type.Assign(to, from);
    }
}

void DeepCopy::CopyBoundCalls(const EventBase& from, EventBase& to) {
    for (const auto& original : from.BoundCalls()) {
        // A copy by value, since the original event still uses its own description.
        BoundCall call = *original;
        if (const Instance* copy = CopyOf(call.target)) {
            call.target = {copy->address, copy->type};
            // The lifetime has to change along with the target; otherwise the new handler would
            // live and die with the original object.
            call.life = LifeOf(copy->As<Tracked>());
        }
        for (std::size_t i = 0; i < call.fixedArguments.size(); ++i) {
            const ValueType& type = *call.action->parameters[i];
            // The copied call still refers to the original's argument, so it gets storage of its
            // own before the value is copied.
            call.fixedArguments[i] = type.Create();
            CopyValue(type, original->fixedArguments[i].get(), call.fixedArguments[i].get());
        }
        call.AddTo(to);
    }
}

}  // namespace sw
