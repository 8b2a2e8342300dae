#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/deep_copy.h"
#include "base/ref.h"

namespace sw {

/// Data that scenes share, held by `std::shared_ptr`. Copying an object shares its assets. A loaded asset is cached
/// for the run, so changes to it are seen by all and are not stored.
class Asset : public Tracked, public std::enable_shared_from_this<Asset> {
public:
    static void Describe(TypeBuilder<Asset>& type);

    /// Runs once the fields are filled, after a load, `CreateAsset` or `CopyAsset`.
    virtual void OnEnabled() {}

    /// Unless the file gives one, the last part of the resource name.
    std::string name;

protected:
    /// Rises with each call, across all assets of the run, so that a revision also tells one asset from another that
    /// took its place in memory.
    static std::uint64_t NextRevision();
};

template <class T>
std::shared_ptr<T> CreateAsset() {
    TypeOf<T>();
    auto asset = std::make_shared<T>();
    static_cast<Asset&>(*asset).OnEnabled();
    return asset;
}

/// Of the same dynamic class, with the described fields duplicated and other assets shared.
template <class T>
std::shared_ptr<T> CopyAsset(const T& original) {
    std::shared_ptr<T> copy = Clone(original);
    static_cast<Asset&>(*copy).OnEnabled();
    return copy;
}

}  // namespace sw
