/*
 * Accounts for the memory of pictures in one ledger that all threads share. A reservation grows
 * before a frame is decoded, and `Keep` later turns part of it into an entry that counts for as
 * long as its texture lives. The sum in use is the reserved bytes plus those of the living
 * textures, so moving bytes from one side to the other leaves it unchanged. Whatever a reservation
 * still holds when it is destroyed goes back.
 */
#include "engine/render/picture_budget.h"

#include <mutex>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "base/error.h"
#include "base/immortal.h"
#include "engine/backend/image_codec.h"
#include "engine/render/texture.h"

namespace sw {
namespace {

struct Kept {
    std::weak_ptr<const Texture> texture;
    std::uint64_t bytes = 0;
};

/// Textures are released on any thread, so what they hold is counted when asked, not when they die.
struct Ledger {
    std::mutex lock;
    std::uint64_t reserved = 0;
    std::vector<Kept> kept;

    /// Under `lock`.
    std::uint64_t InUse() {
        // Pruning as part of the sum keeps the list from filling up with entries of dead textures.
        std::erase_if(kept, [](const Kept& entry) { return entry.texture.expired(); });
        std::uint64_t total = reserved;
        for (const Kept& entry : kept) total += entry.bytes;
        return total;
    }
};

Ledger& TheLedger() {
    static Immortal<Ledger> ledger;
    return *ledger;
}

std::uint64_t BytesOf(Size2 size, int bytesPerPixel = 4) {
    return static_cast<std::uint64_t>(std::max(size.x, 0)) * static_cast<std::uint64_t>(std::max(size.y, 0)) *
           static_cast<std::uint64_t>(bytesPerPixel);
}

}  // namespace

PictureBudget::Reservation::Reservation(Reservation&& other) noexcept : bytes(std::exchange(other.bytes, 0)) {}

PictureBudget::Reservation& PictureBudget::Reservation::operator=(Reservation&& other) noexcept {
    if (this != &other) {
        // `released` takes the old bytes, and its destructor returns them to the ledger at the end
        // of this block. Overwriting `bytes` directly would leave them reserved for good.
        Reservation released(std::move(*this));
        bytes = std::exchange(other.bytes, 0);
    }
    return *this;
}

PictureBudget::Reservation::~Reservation() {
    if (bytes == 0) return;
    Ledger& ledger = TheLedger();
    const std::scoped_lock hold(ledger.lock);
    ledger.reserved -= bytes;
}

void PictureBudget::Reservation::Grow(Size2 size, int bytesPerPixel, std::uint64_t besideBytes) {
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > maxSide) {
        throw FormatError(
            fmt::format("A picture of {}x{} is refused: its sides may be 1 to {}.", size.x, size.y, maxSide));
    }
    const std::uint64_t more = BytesOf(size, bytesPerPixel) + besideBytes + frameBytes;
    // At 4 bytes a pixel, 4096 x 1536 is exactly 24 MiB, so the 256 bytes of the frame's record
    // tip it over, while 4096 x 1535 passes.
    if (bytes + more > maxPictureBytes) {
        throw FormatError(fmt::format("A picture of {}x{} is refused: it would take more than {} MiB.", size.x, size.y,
                                      maxPictureBytes >> 20));
    }
    Ledger& ledger = TheLedger();
    // The sum is checked and raised under one lock, or two threads could both take the last free
    // bytes. Each throw comes before either count changes.
    const std::scoped_lock hold(ledger.lock);
    if (ledger.InUse() + more > totalBytes) {
        throw FormatError(fmt::format("A picture of {}x{} is refused: pictures from servers hold {} MiB already.",
                                      size.x, size.y, totalBytes >> 20));
    }
    ledger.reserved += more;
    bytes += more;
}

std::shared_ptr<Texture> PictureBudget::Reservation::Keep(Bitmap pixels) {
    return Keep(std::make_shared<Texture>(std::move(pixels)));
}

std::shared_ptr<Texture> PictureBudget::Reservation::Keep(std::shared_ptr<Texture> texture) {
    // The cap keeps the two unsigned subtractions below from wrapping. A 100 x 50 texture asks for
    // 20000 + 256 bytes, but a frame reserved at 1 byte a pixel has 5256 to give.
    const std::uint64_t moved = std::min(BytesOf(texture->Content().size) + frameBytes, bytes);
    Ledger& ledger = TheLedger();
    const std::scoped_lock hold(ledger.lock);
    ledger.reserved -= moved;
    bytes -= moved;
    ledger.kept.push_back({texture, moved});
    return texture;
}

PictureBudget::Reservation PictureBudget::Reserve(Size2 size) {
    Reservation reservation;
    reservation.Grow(size);
    return reservation;
}

PictureBudget::Reservation PictureBudget::ReserveFile(std::string_view bytes) {
    if (bytes.size() > maxFileBytes) {
        throw FormatError(fmt::format("A picture file of {} bytes is refused: it may have {} MiB.", bytes.size(),
                                      maxFileBytes >> 20));
    }
    return Reserve(ImageCodec::Measure(bytes));
}

std::shared_ptr<Texture> PictureBudget::Decode(std::string_view bytes) {
    // Held before decoding starts; if the decoder throws, the destructor gives the bytes back.
    Reservation reservation = ReserveFile(bytes);
    return reservation.Keep(ImageCodec::Decode(bytes, maxSide));
}

std::uint64_t PictureBudget::BytesInUse() {
    Ledger& ledger = TheLedger();
    const std::scoped_lock hold(ledger.lock);
    return ledger.InUse();
}

}  // namespace sw
