/*
 * Receives the debug templates' arguments unformatted, so outside debug mode no text is built.
 */
#include "rewards/core/util/debug_log.h"

#include "rewards/core/settings.h"
#include "rewards/core/util/secret_mask.h"

namespace sw::TindraWeb3SDK {

void detail::WriteDebugLine(LogKind kind, std::string_view pattern, FormatArgs args) {
    if (!TindraWeb3Settings::IsDebugMode()) return;
    // Masking comes after formatting so that it covers the argument values too.
    EngineLog::Write({.text = MaskSecrets(FormatList(pattern, args)), .kind = kind});
}

}  // namespace sw::TindraWeb3SDK
