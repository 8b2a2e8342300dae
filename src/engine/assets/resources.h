#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace sw {

class SceneObject;

/// The files packaged with the application, by name: the path below assets/ without its extension.
/// An asset inside an `<Assets>` block is named "file#name".
class Resources {
public:
    /// Null when there is no such resource. A faulty one throws `FormatError` with file and line.
    template <class T>
    static std::shared_ptr<T> Find(const std::string& name) {
        return std::dynamic_pointer_cast<T>(Find(name, TypeOf<T>()));
    }
    /// Also throws when there is none.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        return std::dynamic_pointer_cast<T>(Load(name, TypeOf<T>()));
    }
    static std::shared_ptr<Asset> Find(const std::string& name, const Type& type);
    static std::shared_ptr<Asset> Load(const std::string& name, const Type& type);

    /// The dormant original of a `<Template>` file, to `Copy`. Absent when there is no such file.
    static Ref<SceneObject> FindTemplate(const std::string& name);
    static Ref<SceneObject> LoadTemplate(const std::string& name);

    /// The bytes of a ".json", ".txt", ".bytes" or ".xml" resource.
    static std::optional<std::string> FindText(const std::string& name);

    /// The first file that has one of the extensions. A name that leaves the folder finds nothing.
    static std::optional<std::filesystem::path> FindFile(const std::string& name,
                                                         std::initializer_list<const char*> extensions);
    /// The names of the resources directly in `folder`, sorted.
    static std::vector<std::string> List(const std::string& folder, const char* extension);

    /// Makes assets of `T` from something other than XML. The loader gives null for a name that is not its own.
    template <class T>
    static void AddLoader(std::function<std::shared_ptr<T>(const std::string& name)> loader) {
        AddLoader(TypeOf<T>(), std::move(loader));
    }
    /// A folder that is searched before the packaged one.
    static void AddFolder(std::filesystem::path folder);
    /// At shut-down.
    static void UnloadAll();

private:
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& name)>;
    static void AddLoader(const Type& type, Loader loader);
};

}  // namespace sw
