#pragma once

// The rules behind a slot panel of the main window, kept free of the toolkit so that they can be
// called and tested without a window. A slot's layer list is passed as its entries in order: entry k
// is the height text of layer index k, unconverted (it may end in a blank).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The text of a single-precision number: rounded to seven significant digits and written in plain
// decimal notation with "." as the point, trailing fraction zeros and a bare point dropped, no "0"
// before the point below 1 (".2", ".05"), "0" for zero (negative zero too), "-" before a negative
// magnitude, no blank. Magnitudes that would need an exponent stay in plain notation, padded with
// zeros: 12345678 reads "12345680" and 0.00001 reads ".00001". Infinities and NaN, which are no
// decimal, read as "inf", "-inf" and "nan".
std::string SingleText(float value);

// The layer height of a loaded slot: the number value of the middle entry (n / 2 of n entries) minus
// that of the entry before it, subtracted in double and brought to the nearest single. nullopt when
// the list holds fewer than two entries, when either entry is no number, or when the result is not
// a finite single.
std::optional<float> SlotLayerHeight(const std::vector<std::string>& entries);

// What a height label shows for a height text; the text goes in unconverted.
std::string HeightCaption(std::string_view heightText);
// What a height label shows while it has no height.
std::string_view EmptyHeightCaption();
// The caption of the label that follows the scroll bar: the entry at the position, or the empty
// caption when the position names no entry (an empty slot, or a range left from an earlier file).
std::string SelectedCaption(const std::vector<std::string>& entries, int position);

// The single nearest the exact decimal value of a text, correctly rounded however long the text.
// nullopt when the text is no number or its magnitude lies beyond the largest single; a value too
// small for a single rounds to zero.
std::optional<float> NearestSingle(std::string_view decimalText);

// Comparisons of the height at which the last confirmed section ended with a height text. The
// single is first brought to the decimal of at most seven significant digits nearest its exact
// value, so a height that became the single compares equal to the text it came from; the two
// decimals are then compared exactly. A text that is no number is neither equal nor above.
bool PreviousEndMatches(float previousEndHeight, std::string_view heightText);
bool RisesAbovePreviousEnd(float previousEndHeight, std::string_view heightText);

// What a From or To check decides for the slot's warning label and its Confirm button.
struct CheckOutcome {
    bool warn = false;
    bool confirmEnabled = false;

    bool operator==(const CheckOutcome&) const = default;
};

// The checks run by the From and To buttons, given the height the last confirmed section ended at
// (exactly 0 before the first section), the slot's list and the texts of its first and last layer
// boxes (empty until their button is first clicked). Confirm is enabled only on a pass while both
// boxes name entries of the list; a box that holds a layer the list does not have makes the section
// unfit, and the check warns.
CheckOutcome StartCheck(float previousEndHeight, const std::vector<std::string>& entries, std::string_view fromText,
                        std::string_view toText);
CheckOutcome EndCheck(float previousEndHeight, const std::vector<std::string>& entries, std::string_view fromText,
                      std::string_view toText);

// The entry a confirmed section appends to the order list: "slot,from-to.", the layer texts copied.
std::string ConfirmEntry(int slot, std::string_view fromText, std::string_view toText);

// The height a confirmed section ends at, as the single that becomes the previous end height:
// nullopt when the last layer box names no entry of the list or the entry has no such single.
std::optional<float> ConfirmHeight(const std::vector<std::string>& entries, std::string_view toText);

// The fixed text shown while the pointer is over a warning: eight lines, each ending in CR LF.
std::string_view SuggestionText();

// Whether a pointer position reported by a warning label of width w and height h lies strictly
// inside it, which is when the suggestion shows.
bool SuggestionVisible(float x, float y, float w, float h);

}  // namespace quorvane
