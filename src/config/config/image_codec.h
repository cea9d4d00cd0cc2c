// Turns a value list into the device image (as image text) and back, driven
// row by row by the parameter map; knows no parameter by name.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "config/parameter_map.h"
#include "config/value_list.h"

namespace tarvek {

// The working buffer of the codec; the image of this model uses 0x0000-0x161B.
inline constexpr std::size_t kImageBufferSize = 0x4000;
using ImageBuffer = std::array<std::uint8_t, kImageBufferSize>;

// Receives the messages the codec shows the user ("Opcja niezaimplementowana"
// for a row whose kind the codec does not know; the row is skipped).
using CodecMessageSink = std::function<void(const std::string& message)>;

inline constexpr std::string_view kNotImplementedMessage = "Opcja niezaimplementowana";

// Encodes every row of the map in table order and returns the used bytes as
// image text (two upper-case hex digits per byte). A missing name counts as 0
// or empty. Throws ConversionError for an integer kind whose value is not a
// decimal number and for a key (kind 17) with a character that is not a hex
// digit. A counted text longer than its field keeps its first Size - 1 bytes.
std::string EncodeImage(const ValueList& values, const CodecMessageSink& sink = {});

// Decodes an image text and appends one line for every row whose address the
// text reaches, in table order. Never fails on bad data.
void DecodeImage(std::string_view imageText, ValueList& values, const CodecMessageSink& sink = {});

// Stores one row's value from the list into the buffer; returns the number of
// bytes written from the row's address (0 for a row that was skipped).
std::size_t EncodeParameter(ImageBuffer& buffer, const ValueList& values, const TDataRec& row,
                            const CodecMessageSink& sink = {});

// Decodes one row from a whole buffer and appends its line.
void DecodeParameter(const ImageBuffer& buffer, ValueList& values, const TDataRec& row,
                     const CodecMessageSink& sink = {});

// Fills the buffer from the text: floor(length / 2) pairs (an odd last
// character is ignored), at most the buffer size; a pair that is not hex gives
// 0. Returns the number of pairs in the text.
std::size_t ImageTextToBytes(std::string_view text, ImageBuffer& buffer);

// 2 * n upper-case hex digits.
std::string BytesToImageText(std::span<const std::uint8_t> bytes);

}  // namespace tarvek
