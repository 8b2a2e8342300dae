#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Failures throw `IoError` with the path and the system's reason.
namespace sw {

enum class FileAccess { Default, OwnerOnly };

std::string ReadFile(const std::filesystem::path& path);

/// Writes beside `path`, syncs and renames, so that a crash or a failure leaves the old file or the new one, whole.
/// Creates missing folders, owner-only for an owner-only file.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         FileAccess access = FileAccess::Default);

/// Creates the folder and those above it, unless they exist; with `OwnerOnly`, those it creates are owner-only.
void CreateFolders(const std::filesystem::path& path, FileAccess access = FileAccess::Default);

}  // namespace sw
