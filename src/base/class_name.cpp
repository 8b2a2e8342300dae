/*
 * Turns a compiler's type name into a readable dotted one, and shortens that to the bare class
 * name.
 */
#include "base/class_name.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace sw {

std::string FullClassName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = demangled ? demangled.get() : type.name();
    const auto replace = [&name](std::string_view from, std::string_view to) {
        for (auto at = name.find(from); at != std::string::npos; at = name.find(from, at)) {
            name.replace(at, from.size(), to);
        }
    };
    // Prefixes go before the separators become dots: "sw::Game::Item" turns into "Game.Item".
    replace("(anonymous namespace)::", "");
    replace("sw::", "");
    replace("::", ".");
    return name;
}

std::string ClassName(const std::type_info& type) {
    std::string name = FullClassName(type);
    // Template arguments are cut first since they may contain dots: "Game.Box<Game.Item>" gives
    // "Box". Without a dot, `npos + 1` wraps to 0 and keeps the whole name.
    name = name.substr(0, name.find_first_of("<*"));
    return name.substr(name.rfind('.') + 1);
}

}  // namespace sw
