#include "engine/line_ends.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Every line end as CR LF, one byte at a time; a CR at the very end counts as a line end.
std::string WidenedByteByByte(const std::string& piece) {
    std::string out;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c == '\n' && (i == 0 || piece[i - 1] != '\r')) out += '\r';
        out += c;
        if (c == '\r' && (i + 1 == piece.size() || piece[i + 1] != '\n')) out += '\n';
    }
    return out;
}

std::string Widened(const std::string& piece) {
    // Room for the worst case and a guard past it, so a write beyond the result shows.
    std::vector<char> out(2 * piece.size() + 64, '#');
    const std::size_t size = WidenLineEnds(piece.data(), piece.size(), out.data());
    for (std::size_t i = size; i < out.size(); ++i) {
        if (out[i] != '#') ADD_FAILURE() << "byte " << i << " written past the result of " << size;
    }
    return std::string(out.data(), size);
}

struct PieceCase {
    const char* name;
    std::string piece;
    bool crLfThroughout;
};

void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }

class LineEndPiece : public testing::TestWithParam<PieceCase> {};

TEST_P(LineEndPiece, WidensEveryLineEndAndKnowsWhenNoneNeedsIt) {
    const PieceCase& c = GetParam();
    EXPECT_EQ(Widened(c.piece), WidenedByteByByte(c.piece));
    EXPECT_EQ(IsCrLfThroughout(c.piece.data(), c.piece.size()), c.crLfThroughout);
}

std::string Filled(std::size_t length) { return std::string(length, 'x'); }

// A line end placed so that it meets the edge of a 16-byte lane in the given way.
std::string At(std::size_t at, const std::string& end, std::size_t length = 80) {
    std::string piece = Filled(length);
    return piece.replace(at, end.size(), end);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, LineEndPiece,
    testing::Values(PieceCase{"Empty", "", true}, PieceCase{"NoLineEnd", Filled(100), true},
                    PieceCase{"CrLfLines", "G1 X1\r\nG1 Z0.2 F1\r\n;LAYER:1 with a longer line\r\n", true},
                    PieceCase{"LfLines", "G1 X1\nG1 Z0.2 F1\n;LAYER:1 with a longer line\nM84\n", false},
                    PieceCase{"CrLines", "G1 X1\rG1 Z0.2 F1\r;LAYER:1 with a longer line\rM84\rx", false},
                    // A CR LF pair split by the edge of a lane is one line end.
                    PieceCase{"CrLfAcrossLaneEdge", At(15, "\r\n"), true},
                    PieceCase{"CrLfAcrossSecondLaneEdge", At(31, "\r\n"), true},
                    // A CR alone as a lane's last byte gets its LF at the start of the next lane.
                    PieceCase{"CrAloneAtLaneEnd", At(15, "\r"), false},
                    PieceCase{"LfAloneAtLaneStart", At(16, "\n"), false},
                    PieceCase{"LfAtFirstByte", "\n" + Filled(60), false},
                    PieceCase{"CrAtLastByte", Filled(60) + "\r", false}, PieceCase{"LfThenCr", At(20, "\n\r"), false},
                    PieceCase{"EveryByteALineEnd", std::string(70, '\n'), false},
                    PieceCase{"OnlyCrLfPairs",
                              [] {
                                  std::string s;
                                  for (int i = 0; i < 40; ++i) s += "\r\n";
                                  return s;
                              }(),
                              true},
                    PieceCase{"MixedInOneLane", At(3, "a\r\nb\nc\rd\r\re\n\nf"), false},
                    PieceCase{"NulBytesAreText", std::string("G1\0Z\n\0\r\n\0", 9) + Filled(40), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each kind of line end at every place around the lane edges, near the end of the piece too,
// where the last bytes are done one at a time.
TEST(LineEndPlaces, WidenAtEveryPosition) {
    for (const std::string end : {"\n", "\r", "\r\n", "\n\r", "\r\r", "\n\n"}) {
        for (std::size_t length : {std::size_t{40}, std::size_t{70}}) {
            for (std::size_t at = 0; at + end.size() <= length; ++at) {
                const std::string piece = At(at, end, length);
                EXPECT_EQ(Widened(piece), WidenedByteByByte(piece)) << "at " << at << " of " << length;
                EXPECT_EQ(IsCrLfThroughout(piece.data(), piece.size()), end == "\r\n") << "at " << at;
            }
        }
    }
}

}  // namespace
}  // namespace quorvane
