#include "engine/line_ends.h"

// The 16-byte lanes need SSE2, which every x86-64 has; elsewhere (arm64 for one) the loops that
// finish a piece a byte at a time do the whole of it.
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <bit>
#include <cstdint>

namespace quorvane {

#ifdef __SSE2__
namespace {

constexpr std::size_t Lane = 16;

__m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store(char* p, __m128i bytes) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), bytes); }

// One bit per byte of the lane, set where the byte is `c`.
unsigned Matches(__m128i bytes, char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}

// Where a lane's line ends need a byte put in: bit j set means a byte goes in before input byte
// j (j may be 16: after a CR alone at the lane's last byte). A LF alone gets a CR before it, a
// CR alone a LF after it.
struct Insertions {
    unsigned at = 0;
    unsigned loneLineFeeds = 0;
};

// `previousCr` is 1 when the byte before the lane is a CR; the byte after the lane must exist.
Insertions InsertionsIn(const char* lane, unsigned& previousCr) {
    const __m128i bytes = Load(lane);
    const unsigned cr = Matches(bytes, '\r');
    const unsigned lf = Matches(bytes, '\n');
    const unsigned lfNext = Matches(Load(lane + 1), '\n');
    Insertions found;
    found.loneLineFeeds = lf & ~((cr << 1) | previousCr);
    found.at = found.loneLineFeeds | ((cr & ~lfNext) << 1);
    previousCr = cr >> 15;
    return found;
}

char InsertedByte(const Insertions& found, unsigned j) { return ((found.loneLineFeeds >> j) & 1) != 0 ? '\r' : '\n'; }

// Widens one lane. Each put-in byte is followed by a store of the next sixteen input bytes one
// place further on; the stores overlap, and what lands past the lane's own output is written
// again by the next lane.
std::size_t WidenLane(const char* in, const Insertions& found, char* out) {
    Store(out, Load(in));
    std::size_t added = 0;
    for (unsigned rest = found.at; rest != 0; rest &= rest - 1) {
        const auto j = static_cast<unsigned>(std::countr_zero(rest));
        out[j + added] = InsertedByte(found, j);
        ++added;
        Store(out + j + added, Load(in + j));
    }
    return Lane + added;
}

}  // namespace
#endif

bool IsCrLfThroughout(const char* piece, std::size_t length) {
    if (length == 0) return true;
    if (piece[0] == '\n' || piece[length - 1] == '\r') return false;
    // A piece is CR LF throughout when the CRs, moved one place on, are exactly the LFs.
    std::size_t i = 0;
#ifdef __SSE2__
    constexpr std::size_t Group = 4 * Lane;
    for (; i + Group + 1 <= length; i += Group) {
        __m128i odd = _mm_setzero_si128();
        for (std::size_t k = i; k < i + Group; k += Lane) {
            const __m128i cr = _mm_cmpeq_epi8(Load(piece + k), _mm_set1_epi8('\r'));
            const __m128i lf = _mm_cmpeq_epi8(Load(piece + k + 1), _mm_set1_epi8('\n'));
            odd = _mm_or_si128(odd, _mm_xor_si128(cr, lf));
        }
        if (_mm_movemask_epi8(odd) != 0) return false;
    }
#endif
    for (; i + 1 < length; ++i) {
        if ((piece[i] == '\r') != (piece[i + 1] == '\n')) return false;
    }
    return true;
}

std::size_t WidenLineEnds(const char* piece, std::size_t length, char* out) {
    const char* p = piece;
    const char* const end = piece + length;
    char* o = out;
    unsigned previousCr = 0;
#ifdef __SSE2__
    // A lane reads up to 32 bytes ahead and writes up to 16 past its own output, which the
    // following input of at least 16 more bytes is sure to fill.
    while (end - p >= static_cast<std::ptrdiff_t>(2 * Lane)) {
        const Insertions found = InsertionsIn(p, previousCr);
        o += WidenLane(p, found, o);
        p += Lane;
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\n' && previousCr == 0) *o++ = '\r';
        *o++ = *p;
        if (*p == '\r' && (p + 1 == end || p[1] != '\n')) *o++ = '\n';
        previousCr = *p == '\r' ? 1 : 0;
    }
    return static_cast<std::size_t>(o - out);
}

}  // namespace quorvane
