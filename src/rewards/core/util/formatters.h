#pragma once

#include <string>
#include <string_view>

namespace sw::TindraWeb3SDK {

class NumberFormatter {
public:
    /// 1234.5 with one decimal is "1.2K". The suffix is chosen before rounding, so 999999 is "1000K". NaN and negative
    /// amounts count as 0; a negative precision gives the plain number.
    static std::string GetFormattedFloat(float amount, int precision);
};

class TimeFormatter {
public:
    /// "45 sec", "5 min 30 sec", "1 hr 0 min", "2 days, 3 hr", "1 year, 1 day". NaN counts as 0.
    static std::string FormatTime(float seconds);
};

/// For the HTML of the platform's offer descriptions.
class HtmlToRichTextConverter {
public:
    struct Parts {
        std::string description;
        std::string disclaimer;
    };

    /// List items are numbered. Bold anywhere in the source makes the list items bold, and nothing else.
    static std::string ConvertToRichText(std::string_view html);
    /// At the only "--", or else at the last line break.
    static Parts SplitDescriptionAndDisclaimer(std::string_view convertedText);
};

}  // namespace sw::TindraWeb3SDK
