/*
 * Packs and unpacks whole gzip buffers in memory through zlib. Both directions lay a stream over
 * the input and call `Step` again and again; each call adds up to 16 KiB to the result. A
 * `StreamEnd` made right after the stream is set up frees zlib's state on return and on a throw
 * alike.
 */
#include "base/gzip.h"

#include <array>
#include <limits>
#include <memory>
#include <new>

#define ZLIB_CONST
#include <zlib.h>

#include "base/error.h"
#include "base/format.h"

namespace sw {
namespace {

// The added 16 makes zlib use a gzip header and trailer instead of its own: 15 + 16 = 31.
constexpr int gzipWindow = MAX_WBITS + 16;
constexpr int memoryLevel = 8;

using StreamEnd = std::unique_ptr<z_stream, int (*)(z_stream*)>;

z_stream StreamOver(std::string_view input) {
    // `avail_in` is a `uInt`, so a longer size would be cut to its low bits.
    if (input.size() > std::numeric_limits<uInt>::max()) throw ArgumentError("The data is too large for gzip.");
    return {.next_in = reinterpret_cast<const Bytef*>(input.data()), .avail_in = static_cast<uInt>(input.size())};
}

/// Appends one buffer's worth of output and returns zlib's status.
int Step(z_stream& stream, int (*process)(z_stream*, int), int flush, std::string& output) {
    std::array<char, 16 * 1024> buffer;
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = buffer.size();
    const int status = process(&stream, flush);
    output.append(buffer.data(), buffer.size() - stream.avail_out);
    return status;
}

}  // namespace

std::string GzipCompress(std::string_view bytes) {
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzipWindow, memoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    const StreamEnd end(&stream, deflateEnd);
    std::string compressed;
    // All the input is there from the start, hence `Z_FINISH` in each call. `Z_OK` means that the
    // buffer filled up before the end.
    while (Step(stream, deflate, Z_FINISH, compressed) == Z_OK) {
    }
    return compressed;
}

std::string GzipDecompress(std::string_view compressed, std::size_t maxBytes) {
    z_stream stream = StreamOver(compressed);
    if (inflateInit2(&stream, gzipWindow) != Z_OK) throw std::bad_alloc();
    const StreamEnd end(&stream, inflateEnd);
    std::string bytes;
    while (true) {
        const int status = Step(stream, inflate, Z_NO_FLUSH, bytes);
        // Checked after each step, so the result outgrows the limit by at most one buffer. The
        // size counts all members together.
        if (bytes.size() > maxBytes) throw FormatError(Format("The gzip data holds more than {0:N0} bytes.", maxBytes));
        if (status == Z_OK) continue;
        // Input that stops short ends here too, since zlib reports `Z_BUF_ERROR` once it can make
        // no progress.
        if (status != Z_STREAM_END) throw FormatError("The gzip data is damaged or incomplete.");
        if (stream.avail_in == 0) return bytes;
        inflateReset(&stream);  // A gzip file may hold several members in a row.
    }
}

}  // namespace sw
