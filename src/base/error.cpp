/*
 * Turns exceptions into text and sends messages to the installed sink, or to standard error while
 * there is none.
 */
#include "base/error.h"

#include <atomic>

#include <fmt/core.h>

namespace sw {
namespace {

std::atomic<ErrorSink> errorSink = nullptr;

}  // namespace

std::string MessageOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        // Rethrowing is the standard way to see what an `exception_ptr` holds.
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "Unknown error";
    }
}

void SetErrorSink(ErrorSink sink) {
    errorSink = sink;
}

void ReportError(std::string_view message) {
    // Read once, so that the test and the call use the same sink even if another thread replaces
    // it.
    if (const ErrorSink sink = errorSink) {
        sink(message);
    } else {
        fmt::print(stderr, "{}\n", message);
    }
}

void ReportException(const std::exception_ptr& error, std::string_view where) {
    ReportError(where.empty() ? MessageOf(error) : fmt::format("{}: {}", where, MessageOf(error)));
}

}  // namespace sw
