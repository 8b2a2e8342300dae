#pragma once

#include <string>
#include <string_view>

namespace sw::Sandbox {

/// Reads a line word by word. A missing or wrong word throws `ArgumentError`;
/// `what` names it in the message ("a number of seconds").
class Words {
public:
    explicit Words(std::string_view line);

    bool Empty() const { return rest.empty(); }
    std::string Next(std::string_view what);
    /// No switch has a use for a negative number, so those are refused.
    double NextNumber(std::string_view what);
    int NextInteger(std::string_view what, int least, int most);
    /// All that is left, as it was written.
    std::string Rest();
    void ExpectEnd() const;

private:
    std::string rest;
};

}  // namespace sw::Sandbox
