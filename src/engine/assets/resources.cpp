/*
 * Finds assets, templates and texts by name in a list of folders and keeps the loaded assets and
 * templates in one shared `Library`. `Find` tries the cache, then the loaders, then XML, and
 * `Load` turns a null result into an error. Assets and templates are entered in the cache before
 * their fields are filled, so references in a circle end at the entry, and a failure takes the
 * entry out again. `FindFile` decides which folder and extension win.
 */
#include "engine/assets/resources.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include <fmt/core.h>

#include "base/files.h"
#include "base/immortal.h"
#include "base/type_registry.h"
#include "engine/assets/field_reader.h"
#include "engine/assets/scene_file.h"
#include "engine/scene/scene.h"
#include "engine/storage/folders.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// `assets` is a multimap because one name may stand for assets of several types. `folders` and
// `loaders` are tried from front to back.
struct Library {
    std::vector<fs::path> folders{Folders::Packaged()};
    std::vector<std::pair<const Type*, std::function<std::shared_ptr<Asset>(const std::string&)>>> loaders;
    std::multimap<std::string, std::shared_ptr<Asset>> assets;
    std::map<std::string, Ref<SceneObject>> templates;
    std::map<std::string, std::shared_ptr<const XmlNode>> assetBlocks;
};

// Built at the first call, so `AddLoader` and `AddFolder` need no set-up before them.
Library& TheLibrary() {
    static Immortal<Library> library;
    return *library;
}

// "ui/main#Title" gives "Title" and "ui/main" gives "main". With no separator `npos + 1` is 0,
// which keeps the whole name.
std::string LastPart(const std::string& name) {
    return name.substr(name.find_last_of("/#") + 1);
}

// Descends only through `<Assets>` elements and takes the first match in file order. The result
// points into `node`, whose tree must outlive it.
const XmlNode* FindAssetNode(const XmlNode& node, std::string_view name) {
    for (const XmlNode& child : node.children) {
        if (node.name == "Assets" && child.Find("name") && *child.Find("name") == name) return &child;
        if (const XmlNode* found = child.name == "Assets" ? FindAssetNode(child, name) : nullptr) return found;
    }
    return nullptr;
}

// The `<Assets>` blocks of a file, where its assets are found by name. Kept for the run, since those are asked for one
// at a time; the rest of a scene or template file is wanted only by its build.
const XmlNode& AssetBlocksOf(const std::string& file) {
    // If `LoadXml` throws, the entry stays null and the next call tries again.
    std::shared_ptr<const XmlNode>& kept = TheLibrary().assetBlocks[file];
    if (kept) return *kept;
    auto root = LoadXml(file);
    if (root->name == "Assets") return *(kept = std::move(root));
    // Keeps the place and name of the root but not its attributes or text. The blocks are copied,
    // since others may share the loaded tree.
    XmlNode blocks{*root, root->name};
    std::ranges::copy_if(root->children, std::back_inserter(blocks.children),
                         [](const XmlNode& child) { return child.name == "Assets"; });
    kept = std::make_shared<const XmlNode>(std::move(blocks));
    return *kept;
}

std::shared_ptr<Asset> LoadFromXml(const std::string& name, const Type& wanted) {
    const std::size_t hash = name.find('#');
    const std::string file = name.substr(0, hash);
    if (!Resources::FindFile(file, {".xml"})) return nullptr;
    // Holds the tree that `node` points into until the asset is filled. For a "file#name" the
    // library's `assetBlocks` does that.
    std::shared_ptr<const XmlNode> whole;
    const XmlNode* node = nullptr;
    if (hash == std::string::npos) {
        whole = LoadXml(file);
        node = whole.get();
    } else {
        node = FindAssetNode(AssetBlocksOf(file), name.substr(hash + 1));
    }
    if (!node) return nullptr;

    const Instance instance =
        node->Locate([&] { return TypeRegistry::Global().Resolve(node->name, &wanted).Create(); });
    const auto asset = instance.AsShared<Asset>();
    if (!asset) node->Fail(node->name + " is no asset.");
    asset->name = LastPart(name);
    // Cached before it is filled, so that assets may refer to each other.
    const auto entry = TheLibrary().assets.emplace(name, asset);
    try {
        FieldReader().Fill(instance, *node);
        node->Locate([&] { asset->OnEnabled(); });
    } catch (...) {
        // The iterator stays valid however many assets `Fill` has added meanwhile, so just this
        // one goes and others of the same name stay. `OnEnabled` is inside the `try` too, so an
        // asset that fails there is not kept either.
        TheLibrary().assets.erase(entry);
        throw;
    }
    return asset;
}

}  // namespace

std::shared_ptr<Asset> Resources::Find(const std::string& name, const Type& type) {
    Library& library = TheLibrary();
    for (auto [entry, end] = library.assets.equal_range(name); entry != end; ++entry) {
        // Compares the asset's actual class, so asking for a base class also finds a cached asset
        // of a derived one.
        if (InstanceOf(entry->second).type->Is(type)) return entry->second;
    }
    for (const auto& [made, loader] : library.loaders) {
        // A loader is asked if what it makes is a `type`. Its null means that the next loader, and
        // in the end XML, gets a try. Null results are not cached.
        if (const auto asset = made->Is(type) ? loader(name) : nullptr) {
            if (asset->name.empty()) asset->name = LastPart(name);
            return library.assets.emplace(name, asset)->second;
        }
    }
    return LoadFromXml(name, type);
}

std::shared_ptr<Asset> Resources::Load(const std::string& name, const Type& type) {
    auto asset = Find(name, type);
    if (!asset) throw FormatError(fmt::format("There is no {} named '{}'.", type.Name(), name));
    return asset;
}

Ref<SceneObject> Resources::FindTemplate(const std::string& name) {
    // A reference into a map stays valid while nested calls add other templates. `BuildTemplate`
    // sets it before it reads fields, so a nested call for the same name returns the unfinished
    // original instead of building again.
    Ref<SceneObject>& original = TheLibrary().templates[name];
    if (!original && FindFile(name, {".xml"})) {
        const Workbench bench;
        try {
            BuildTemplate(name, bench.Root(), original);
        } catch (...) {
            // Otherwise the next call would return the half-built template.
            original = nullptr;
            throw;
        }
        // Must happen while `bench`, under which the template was built, still exists.
        original->MoveToScene(Scenes::Dormant());
    }
    return original;
}

Ref<SceneObject> Resources::LoadTemplate(const std::string& name) {
    const Ref<SceneObject> original = FindTemplate(name);
    if (!original) throw FormatError(fmt::format("There is no template named '{}'.", name));
    return original;
}

std::optional<std::string> Resources::FindText(const std::string& name) {
    const auto file = FindFile(name, {".json", ".txt", ".bytes", ".xml"});
    return file ? std::optional(ReadFile(*file)) : std::nullopt;
}

std::optional<fs::path> Resources::FindFile(const std::string& name, std::initializer_list<const char*> extensions) {
    const fs::path relative = fs::path(name).lexically_normal();
    // Tested after normalizing: "a/../b" becomes "b" and passes, while "a/../../b" becomes "../b"
    // and is refused. The test for empty comes first, since an empty path has no first part to
    // look at.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
    // The folder counts before the extension: a ".txt" in an earlier folder beats a ".json" in a
    // later one.
    for (const fs::path& folder : TheLibrary().folders) {
        for (const char* extension : extensions) {
            // `+=` appends to the file name, so "level.1" becomes "level.1.xml";
            // `replace_extension` would drop the ".1".
            fs::path file = (folder / relative) += extension;
            std::error_code ignored;
            if (fs::is_regular_file(file, ignored)) return file;
        }
    }
    return std::nullopt;
}

std::vector<std::string> Resources::List(const std::string& folder, const char* extension) {
    // The set sorts the names and merges those that occur in several folders.
    std::set<std::string> names;
    for (const fs::path& root : TheLibrary().folders) {
        std::error_code absent;
        for (const auto& entry : fs::directory_iterator(root / folder, absent)) {
            if (entry.path().extension() == extension) names.insert(folder + "/" + entry.path().stem().string());
        }
    }
    return {names.begin(), names.end()};
}

void Resources::AddLoader(const Type& type, Loader loader) {
    TheLibrary().loaders.emplace_back(&type, std::move(loader));
}

void Resources::AddFolder(fs::path folder) {
    // The folder added last is searched first. What is already cached stays as it is, so folders
    // have to be added before the first load.
    TheLibrary().folders.insert(TheLibrary().folders.begin(), std::move(folder));
}

void Resources::UnloadAll() {
    // Folders, loaders and `assetBlocks` stay. An asset that someone still holds lives on.
    TheLibrary().assets.clear();
    TheLibrary().templates.clear();
}

}  // namespace sw
