/*
 * Turns untrusted bytes into text for a message by walking them one UTF-8 character at a time.
 * ShownExcerpt runs the loop: CharacterLength decodes the next character or rejects it, and
 * IsControl judges the decoded code. ShownText is the same walk with the limit set to the whole
 * length, so nothing is cut.
 */
#include "engine/shown_text.h"

namespace quorvane {

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 character at the start of `bytes`, or 0 when it is not one
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t CharacterLength(std::string_view bytes, char32_t& code) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    if (lead < 0x80)
        length = 1, code = lead;
    else if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, code = lead & 0x07;
    else
        return 0;
    if (bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!IsContinuation(byte)) return 0;
        code = (code << 6) | (byte & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Leads E0 and F0 can still carry overlong forms: E0 80 80 decodes to 0, below the 0x800 a
    // three-byte character must reach.
    if (code < Smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

}  // namespace

std::string ShownExcerpt(std::string_view bytes, std::size_t limit) {
    std::string shown;
    std::size_t at = 0;
    while (at < bytes.size()) {
        char32_t code = 0;
        const std::size_t length = CharacterLength(bytes.substr(at), code);
        const std::size_t taken = length == 0 ? 1 : length;
        // The limit counts input bytes, not shown ones. With limit 4, "abcé" is five bytes: at 3
        // the "é" needs two, 5 > 4, and the result is "abc...".
        if (at + taken > limit) break;
        if (length == 0)
            shown += ReplacementCharacter;
        else if (IsControl(code))
            shown += '?';
        else
            shown.append(bytes.substr(at, length));
        at += taken;
    }
    if (at < bytes.size()) shown += "...";
    return shown;
}

std::string ShownText(std::string_view bytes) { return ShownExcerpt(bytes, bytes.size()); }

}  // namespace quorvane
