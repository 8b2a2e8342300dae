#pragma once

#include <string>
#include <string_view>

#include "base/crypto.h"

namespace sw::Halvex {

struct CryptographyUtility {
    /// 32 lower-case hexadecimal digits. Fit only to tell one text from another, never to prove anything.
    static std::string MD5(std::string_view bytes) { return ToHex(Md5(bytes)); }
};

}  // namespace sw::Halvex
