/*
 * Serves files from disk and pictures drawn from packaged SVG files. Both handlers take the
 * requested path through the same check before they join it to a folder.
 */
#include <algorithm>
#include <filesystem>

#include "base/files.h"
#include "base/text.h"
#include "engine/storage/folders.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/pictures.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

namespace fs = std::filesystem;

fs::path PathInside(const Call& call) {
    const std::string text = call.Parameter("path");
    const fs::path path = text;
    // Joining a folder with an absolute path would discard the folder, so absolute paths are
    // refused. The count compares whole path components: "a/../b" is refused, while "a..b.png"
    // passes.
    if (path.is_absolute() || text.contains('\0') || std::ranges::count(path, "..") > 0) {
        throw Refusal(400, "Invalid path");
    }
    return path;
}

bool IsFile(const fs::path& path) {
    // With an error code the test does not throw: a path that cannot be examined counts as no
    // file.
    std::error_code unreadable;
    return fs::is_regular_file(path, unreadable);
}

/// Without a charset: the asset downloader matches these exactly.
std::string ContentTypeOf(const fs::path& path) {
    static const std::map<std::string, std::string> types{
        {".gif", "image/gif"}, {".html", "text/html"},        {".jpeg", "image/jpeg"}, {".jpg", "image/jpeg"},
        {".mp4", "video/mp4"}, {".json", "application/json"}, {".png", "image/png"},   {".txt", "text/plain"}};
    // The extension is lowered first, so "A.PNG" finds ".png".
    const auto found = types.find(ToLower(path.extension().string()));
    return found == types.end() ? "application/octet-stream" : found->second;
}

Reply File(Call& call) {
    const fs::path path = PathInside(call);
    // The order sets priority: a file in filesFolder hides the packaged one with the same path.
    for (const fs::path& folder : {call.servers.filesFolder, Folders::Packaged() / "sandbox" / "files"}) {
        if (IsFile(folder / path)) return {200, ContentTypeOf(path), ReadFile(folder / path)};
    }
    throw Refusal(404, "No such file");
}

Reply Picture(Call& call) {
    const fs::path path = PathInside(call);
    // A request for "icons/sats.png" reads art/icons/sats.svg and converts it on each call.
    const fs::path drawing = (Folders::Packaged() / "art" / path).replace_extension(".svg");
    if (path.extension() != ".png" || !IsFile(drawing)) throw Refusal(404, "No such picture");
    return {200, "image/png", DrawingAsPng(ReadFile(drawing))};
}

}  // namespace

void AddFileRoutes(Servers& servers) {
    servers.routes.AddOpen("GET /files/*path", File);
    servers.routes.AddOpen("GET /pictures/*path", Picture);
}

}  // namespace sw::Sandbox
