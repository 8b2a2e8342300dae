/*
 * Puts each input through tag stripping, HTML conversion and text layout, where finishing without
 * a crash is most of the test.
 */
#include <cmath>

#include "base/text.h"
#include "engine/render/text.h"
#include "fuzz.h"
#include "rewards/core/util/formatters.h"

namespace sw::fuzz {

void SetUp() {}

void Run(std::string_view input) {
    Require(Utf8Length(StripRichText(input)) <= Utf8Length(input), "stripping tags adds no characters");

    const std::string fromHtml = TindraWeb3SDK::HtmlToRichTextConverter::ConvertToRichText(input);
    TindraWeb3SDK::HtmlToRichTextConverter::SplitDescriptionAndDisclaimer(fromHtml);

    for (const TextStyle& style : {TextStyle{}, TextStyle{.ellipsis = true, .fit = true, .minSize = 8}}) {
        TextLayout layout;
        layout.Set(input, style, {200, 90});
        // One sum covers both sides, since an infinite or NaN width or height makes it non-finite.
        Require(std::isfinite(layout.Size().x + layout.Size().y), "laid-out text has a finite size");
        // The point is the middle of the 200 by 90 box.
        layout.CaretAt(layout.IndexAt({100, 45}));
    }
}

}  // namespace sw::fuzz
