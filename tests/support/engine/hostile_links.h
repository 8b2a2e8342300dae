#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Links that a hostile server, remote configuration or page sends where a web page belongs.
namespace sw::test {

/// Each holds "http" or "https://" somewhere, as a careless check would want, and none holds a blank, so that the
/// sandbox's switches can answer with any of them.
inline constexpr std::string_view hostileLinks[] = {
    "javascript:alert('http')",
    "JavaScript:alert(1)//https://a.example",
    "javascript:x//https://a.example",
    "vbscript:msgbox('https://a.example')",
    "data:text/html,<a>https://a.example</a>",
    "intent://https://a.example#Intent;scheme=https;end",
    "market://details?id=https.a.example",
    "about:blank#https://a.example",
    "file:///tmp/https://a.example",
    "\thttps://a.example",
    "\x01https://a.example",
    "https:a.example",
    "https:/a.example",
};

/// A web page and a store's own page, which every link may be.
inline constexpr std::string_view webAndStoreLinks[] = {
    "https://a.example/page?q=1",
    "HTTP://A.EXAMPLE",
    "samsungapps://ProductDetail/a.example",
};

/// Gives `open` each of `webAndStoreLinks`, then each of `hostileLinks`, and returns what reached the address
/// opener's handler meanwhile, in order. Nothing is opened for real.
std::vector<std::string> AddressesOpenedFor(const std::function<void(std::string_view link)>& open);

}  // namespace sw::test
