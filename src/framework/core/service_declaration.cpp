/*
 * Keeps one declaration per type in a single table and answers questions about it.
 * `DescribeService` fills the table through `Begin`, and the chained setters then edit the stored
 * entry in place, since `Begin` returns a reference to it. `Of` looks only at the type's own
 * entry, while `IdentityOf` also searches the others. Dependencies given by name stay unresolved
 * until `Resolve` is called.
 */
#include "framework/core/service_declaration.h"

#include <typeindex>

#include "base/format.h"
#include "base/immortal.h"
#include "base/ordered_map.h"
#include "framework/config/framework_nodes.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex {
namespace {

OrderedMap<const std::type_info*, ServiceDeclaration>& Declarations() {
    static Immortal<OrderedMap<const std::type_info*, ServiceDeclaration>> declarations;
    return *declarations;
}

ServiceReferences Named(const std::vector<std::string>& typeNames) {
    ServiceReferences references;
    for (const std::string& name : typeNames) references.push_back({.name = name});
    return references;
}

// Goes through the declarations in the table's order and takes the first identifying type that
// `type.Is` accepts. A declared type for which `Find` gives null is skipped.
const Type* IdentityAmongBases(const Type& type) {
    for (const auto& [info, declaration] : Declarations()) {
        const Type* candidate = declaration.isIdentifying ? Type::Find(*info) : nullptr;
        if (candidate && type.Is(*candidate)) return candidate;
    }
    return nullptr;
}

}  // namespace

const Type& ServiceReference::Resolve() const {
    if (type) return type();
    const Type* named = ReflectionUtility::GetTypeIncludingFormerNames(name);
    if (!named) throw ArgumentError(Format("A service depends on '{0}', and there is no such type.", name));
    return *named;
}

ServiceDeclaration& ServiceDeclaration::Requires(const std::vector<std::string>& typeNames) {
    requiredServices = Named(typeNames);
    return *this;
}

ServiceDeclaration& ServiceDeclaration::After(const std::vector<std::string>& typeNames) {
    initializeAfterServices = Named(typeNames);
    return *this;
}

ServiceDeclaration& ServiceDeclaration::RequiredModules(const std::vector<std::string>& typeNames) {
    // A list that `Requires` has set is kept, even an empty one, because the test is on the
    // optional and not on its contents.
    return requiredServices ? *this : Requires(typeNames);
}

ServiceDeclaration& ServiceDeclaration::InitializeAfterModules(const std::vector<std::string>& typeNames) {
    return initializeAfterServices ? *this : After(typeNames);
}

ServiceDeclaration& ServiceDeclaration::Identifying() {
    isIdentifying = true;
    return *this;
}

ServiceDeclaration& ServiceDeclaration::TypeKey(std::string_view key, std::string defaultType) {
    serviceTypeKey = {Format("{0}/{1}", ServicesFacadeConfigNode::coreServicesConfigPath, key), std::move(defaultType)};
    return *this;
}

ServiceDeclaration& ServiceDeclaration::FailsTheStart(bool fails) {
    failCoreInitializationOnServiceInitializationFail = fails;
    return *this;
}

ServiceDeclaration& ServiceDeclaration::Obsolete() {
    isObsolete = true;
    return *this;
}

const ServiceDeclaration& ServiceDeclaration::Of(const Type& type) {
    static const ServiceDeclaration none;
    // An undeclared type gets the shared empty declaration; `find` is used so that asking adds no
    // entry.
    const auto entry = Declarations().find(&type.Info());
    return entry != Declarations().end() ? entry->second : none;
}

const Type& ServiceDeclaration::IdentityOf(const Type& service) {
    // The interfaces named in `DescribeService` come first, in the order given there; the whole
    // table is searched only when none of them is identifying.
    for (const Type* base : Of(service).bases) {
        if (Of(*base).isIdentifying) return *base;
    }
    const Type* inherited = IdentityAmongBases(service);
    return inherited ? *inherited : service;
}

ServiceDeclaration& ServiceDeclaration::Begin(const std::type_info& type, std::vector<const Type*> bases) {
    ServiceDeclaration& declaration = Declarations()[&type];
    declaration.bases = std::move(bases);
    return declaration;
}

}  // namespace sw::Halvex
